#pragma once
// Help texts: numbered topics of the help file, shown in the text window,
// in the text editor (when the user prefers) or, in their short form, as a
// hint bubble next to the mouse.
//
// The help file is a text file of lines. A topic starts at a header line:
// "#" and four characters that read as a whole number (the topic number);
// its caption is the 18 characters from the header's seventh on. The
// topic's lines follow up to the next line starting with "#", 400 lines or
// the end of the file; each is cut to 100 characters. A line's first
// character may be a prefix: "!" highlighted, "%" fixed pitch, "|" closing
// line (it ends a hint), "&" picture ("&name width height"), "$" include
// ("$" and a topic number 1..9998, replaced by that topic's lines).
#include <string>
#include <vector>

#include "dialogs/panels.h"

namespace pelo {

inline constexpr const char* kHelpFileName = "V4IRAD.TXT";
inline constexpr const char* kHelpFallbackFileName = "V4Iradde.txt";
inline constexpr const char* kHelpEditorFileName = "V4IRAD.TMP";
inline constexpr int kHelpTopicLines = 400;
inline constexpr int kHelpLineSlots = 401;
inline constexpr std::size_t kHelpLineLength = 100;
inline constexpr const char* kHelpNotFound = "Help not found!";

// The lines of one topic with its header line.
struct HelpLines {
  bool found = false;
  std::string header;
  std::vector<std::string> lines;
};

// The topic number of a header line, or -1 when the line is no header.
int HelpHeaderNumber(const std::string& line);
// Reads one topic from a help file; found stays false when the file cannot
// be read or holds no such header.
HelpLines ReadHelpTopic(const std::string& fileName, int topic);
// The topic as ShowHelpText shows it: from the help file, else from the
// fallback, else the one line "Help not found!"; include lines replaced.
HelpLines LookUpHelpTopic(int topic);
// The 18 characters from the header's seventh on.
std::string HelpCaption(const std::string& header);
// A picture line's name and size; 256 by 80 without a size.
struct HelpPicture {
  std::string name;
  int width = 256, height = 80;
  // The text lines the picture takes.
  int Lines() const { return (height + 13) / 14; }
};
HelpPicture ParseHelpPicture(const std::string& line);

// Bit 0 of byte 102 of settings section 0: topics go to the text editor.
bool HelpInEditorOption();
// Writes the topic as the editor shows it (caption, then the lines without
// prefixes, picture lines left out); false when the file cannot be written.
bool WriteHelpEditorFile(const std::string& fileName, const HelpLines& topic);

// Shows a topic in the text window, or in the text editor with the help
// option set (CommandNumber is 0 afterwards).
void ShowHelpText(int topic);
void ShowHelpTopic(int topic);
// Shows the topic when show is set and then puts MouseX to 0.
void ShowHelpIfRequested(int topic, bool show = true);
void ShowHelpTopicNow(int topic);
// The help of CommandNumber; start-up places it in HelpHook.
void ShowHelpForCurrentCommand();

// The hint bubble of a topic near the mouse (CrossX, CrossY), held in
// panel; true when one was drawn. The panel's rows are 0 when none was.
bool ShowHelpHint(int topic, Panel& panel);
// Closes a hint bubble that ShowHelpHint opened.
void ClosePanel(Panel& panel);

}  // namespace pelo
