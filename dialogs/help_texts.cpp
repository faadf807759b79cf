#include "dialogs/help_texts.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/help_window.h"
#include "dialogs/picture_drawing.h"
#include "dialogs/text_editor.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

constexpr int kLineStep = 14;

bool ReadsAsNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

char Prefix(const std::string& line) {
  return line.empty() ? '\0' : line[0];
}

int HintTextWidth(const std::string& line) {
  return TextWidthUI(line);
}

}  // namespace

int HelpHeaderNumber(const std::string& line) {
  if (Prefix(line) != '#') return -1;
  int n = 0;
  return ReadsAsNumber(line.substr(1, 4), n) ? n : -1;
}

HelpLines ReadHelpTopic(const std::string& fileName, int topic) {
  HelpLines out;
  TextFile f;
  FileAssign(f, fileName);
  if (!FileResetText(f)) return out;
  std::string line;
  while (!SysEof(f)) {
    FileReadLn(f, line, kHelpLineLength);
    if (HelpHeaderNumber(line) == topic) {
      out.found = true;
      out.header = line;
      break;
    }
  }
  while (out.found && !SysEof(f) && static_cast<int>(out.lines.size()) < kHelpTopicLines) {
    FileReadLn(f, line, kHelpLineLength);
    if (Prefix(line) == '#') break;
    out.lines.push_back(line);
  }
  FileClose(f);
  return out;
}

HelpLines LookUpHelpTopic(int topic) {
  HelpLines t;
  if (FileExistsPlain(kHelpFileName)) t = ReadHelpTopic(kHelpFileName, topic);
  if ((!t.found || t.lines.empty()) && FileExistsPlain(kHelpFallbackFileName))
    t = ReadHelpTopic(kHelpFallbackFileName, topic);
  if (!t.found || t.lines.empty()) {
    t.header.clear();
    t.lines = {kHelpNotFound};
  }
  const bool includes = std::any_of(t.lines.begin(), t.lines.end(),
                                    [](const std::string& l) { return Prefix(l) == '$'; });
  if (!includes) return t;
  std::vector<std::string> rebuilt;
  for (const std::string& line : t.lines) {
    if (static_cast<int>(rebuilt.size()) >= kHelpLineSlots) break;
    if (Prefix(line) != '$') {
      rebuilt.push_back(line);
      continue;
    }
    int n = 0;
    if (!ReadsAsNumber(line.substr(1, 4), n) || n < 1 || n > 9998) continue;
    const HelpLines part = ReadHelpTopic(kHelpFileName, n);
    if (!part.found) continue;
    for (const std::string& l : part.lines) {
      if (static_cast<int>(rebuilt.size()) >= kHelpLineSlots) break;
      rebuilt.push_back(l);
    }
  }
  t.lines = std::move(rebuilt);
  return t;
}

std::string HelpCaption(const std::string& header) {
  return header.size() > 6 ? header.substr(6, 18) : std::string();
}

HelpPicture ParseHelpPicture(const std::string& line) {
  HelpPicture p;
  const std::string rest = line.size() > 1 ? line.substr(1) : std::string();
  const std::size_t blank = rest.find(' ');
  p.name = rest.substr(0, blank);
  if (blank == std::string::npos) return p;
  const std::string size = rest.substr(blank + 1);
  const std::size_t second = size.find(' ');
  int w = 0, h = 0;
  if (second != std::string::npos && ReadsAsNumber(size.substr(0, second), w) &&
      ReadsAsNumber(size.substr(second + 1), h)) {
    // A picture larger than any screen is a fault of the file.
    p.width = std::clamp(w, 0, 4096);
    p.height = std::clamp(h, 0, 4096);
  }
  return p;
}

bool HelpInEditorOption() {
  return (ParGetRecord<ParGeneralOptions>(kParGeneralSection).SelectionFlags & 1) != 0;
}

bool WriteHelpEditorFile(const std::string& fileName, const HelpLines& topic) {
  TextFile f;
  FileAssign(f, fileName);
  FileRewriteText(f);
  if (!f.isOpen()) return false;
  SysWriteLn(f, HelpCaption(topic.header));
  for (const std::string& line : topic.lines) {
    const char p = Prefix(line);
    if (p == '&') continue;
    SysWriteLn(f, p == '!' || p == '%' || p == '|' ? line.substr(1) : line);
  }
  FileClose(f);
  return IOResult() == 0;
}

void ShowHelpText(int topic) {
  HideCursor();
  const HelpLines t = LookUpHelpTopic(topic);
  if (HelpInEditorOption()) {
    const std::string name = ProgramFolder + kHelpEditorFileName;
    if (WriteHelpEditorFile(name, t)) EditTextFile(name, 75, 0);
    CommandNumber = 0;
    return;
  }
  TextWindowBuildContent(t.header, static_cast<int>(t.lines.size()), t.lines);
  ShowTextWindow();
  TextWindowFreeContent();
}

void ShowHelpTopic(int topic) {
  ShowHelpText(topic);
}

void ShowHelpIfRequested(int topic, bool show) {
  if (!show) return;
  ShowHelpText(topic);
  MouseX = 0;
}

void ShowHelpTopicNow(int topic) {
  ShowHelpIfRequested(topic, true);
}

void ShowHelpForCurrentCommand() {
  ShowHelpIfRequested(CommandNumber, true);
}

bool ShowHelpHint(int topic, Panel& panel) {
  panel.rows = 0;
  if (!FileExistsPlain(kHelpFileName)) return false;
  const HelpLines t = ReadHelpTopic(kHelpFileName, topic);
  if (!t.found || t.lines.empty()) return false;
  HideCursor();
  std::string quoted = HelpCaption(t.header);
  while (!quoted.empty() && quoted.back() == ' ') quoted.pop_back();
  int width = std::max(208, TextWidthUI("'" + quoted + "'") + 48);
  int count = -1;
  for (const std::string& line : t.lines) {
    const char p = Prefix(line);
    if (p == '&') continue;
    ++count;
    if (p == '|' || line.empty()) break;
    if (p == '%')
      width = std::max(width, 8 * static_cast<int>(line.size() - 1));
    else
      width = std::max(width, HintTextWidth(line));
  }
  // A topic that opens with its closing line has no hint.
  if (count <= 0) return false;
  if (static_cast<int>(t.lines.size()) > count + 1) ++count;

  const int visible = std::min({count, ScreenMaxY / kLineStep - 4, 40});
  width = std::min(width, ScreenMaxX - 8);
  const int boxWidth = width + 16;
  const int left = std::max(0, CrossX - boxWidth);
  const int height = visible * kLineStep + 13;
  int top = CrossY + 32;
  if (top + height > ViewRect.bottom) top = CrossY - height - 32;
  top = std::max(0, top);
  panel.x1 = static_cast<std::int16_t>(left);
  panel.x2 = static_cast<std::int16_t>(left + boxWidth);
  panel.y1 = static_cast<std::int16_t>(top);
  panel.rows = static_cast<std::uint16_t>(visible + 1);
  PanelOpen(panel);
  const int x2 = panel.x2, y2 = top + height;
  DrawTooltipBox(panel.x1, top, x2, y2);
  if (x2 - panel.x1 > 107 && height > 70)
    DrawLibraryPictureInBox(panel.x1, top, x2, y2, "_TarvexG.BMP", 1, 97, 60, -1);

  SetTextJustify(0, 2);
  int y = top + 8, shown = 0;
  bool endedEarly = false;
  std::size_t i = 0;
  for (; i < t.lines.size() && shown < visible; ++i) {
    const std::string& line = t.lines[i];
    const char p = Prefix(line);
    if (p == '&') continue;
    if (p == '|' || line.empty()) {
      endedEarly = true;
      ++i;
      break;
    }
    if (p == '!') {
      SetColor(12);
      TextOutSmall(left + 8, y, line.substr(1));
    } else if (p == '%') {
      SetColor(kColorBlack);
      TextOutStd(left + 8, y, line.substr(1));
    } else {
      SetColor(kColorBlack);
      TextOutSmall(left + 8, y, line);
    }
    y += kLineStep;
    ++shown;
  }
  if (endedEarly && t.lines.size() >= i + 2) {
    SetColor(12);
    TextOutSmallSized(left + 8, y + 4, GetMessageText(3111, -39), 6, 12);
  }
  return true;
}

void ClosePanel(Panel& panel) {
  if (panel.rows > 0) PanelClose(panel);
  panel.rows = 0;
}

}  // namespace pelo
