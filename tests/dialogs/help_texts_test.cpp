/*
 * Checks the help texts from the reading of the help file to their display. ReadHelpTopic finds a
 * topic by its header line, LookUpHelpTopic adds included topics and the fallback file, and the
 * result goes to the text window, to an editor file or to a hint bubble near the mouse. The window
 * tests build the shared content first, then ask for the layout or paint, and free the content at
 * the end. Small help files written to a temporary folder exercise the rules of the format, while
 * the last two tests run over the shipped files.
 */
#include "dialogs/help_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dialogs/help_window.h"
#include "dialogs/picture_state.h"
#include "platform/bitmap_library.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/program_folder.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/help_window_capture.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/text_editor_capture.h"

namespace pelo {
namespace {

using test::HeadlessScreen;
using test::HelpWindowCapture;
using test::InputScript;
using test::TempProgramFolder;
using test::TextEditorCapture;
using test::writeFileBytes;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Sets or clears the help option (bit 0 of the selection flags of section
// 0) and puts the section back when it ends.
class HelpOption {
 public:
  // Loads the settings image only if none is there and remembers it, because the destructor may
  // free only what this object allocated.
  explicit HelpOption(bool inEditor) : allocated_(!ParImageLoaded()) {
    if (allocated_) ParImageAllocate();
    saved_ = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    ParGeneralOptions changed = saved_;
    changed.SelectionFlags = static_cast<std::uint8_t>(inEditor ? (changed.SelectionFlags | 1)
                                                                : (changed.SelectionFlags & ~1));
    ParPutRecord(kParGeneralSection, changed);
  }
  ~HelpOption() {
    // The section has to go back before the image that holds it is freed.
    ParPutRecord(kParGeneralSection, saved_);
    if (allocated_) ParImageFree();
  }

 private:
  bool allocated_;
  ParGeneralOptions saved_{};
};

TEST(HelpTexts, HeadersReadFourCharactersAsTheTopicNumber) {
  struct Case {
    const char* line;
    int number;
  };
  // The number is read from up to four characters after the "#". "#42 x" gives "42 x", which is
  // not a number, so the result is -1, while the short "#42" still gives 42.
  const Case cases[] = {{"#0042 Caption", 42}, {"#42", 42},   {"#42 x", -1}, {"#0042", 42},
                        {"#abcd", -1},         {"x0042", -1}, {"#", -1},     {"#9999 Ende", 9999}};
  for (const Case& c : cases) EXPECT_EQ(HelpHeaderNumber(c.line), c.number) << c.line;
}

TEST(HelpTexts, PictureLinesGiveNameAndSize) {
  struct Case {
    const char* line;
    const char* name;
    int width, height, lines;
  };
  // Without two readable numbers both sizes fall back to 256 by 80, even if the first one is good,
  // as in "&Bild 97". A height above 4096 is cut to it. Lines() counts rows of 14 pixels, rounded
  // up: 60 pixels take 5 rows, 4096 take 293.
  const Case cases[] = {{"&Bild 97 60", "Bild", 97, 60, 5},
                        {"&Bild", "Bild", 256, 80, 6},
                        {"&Bild 97", "Bild", 256, 80, 6},
                        {"&Bild x y", "Bild", 256, 80, 6},
                        {"&Bild 99999999999 5", "Bild", 256, 80, 6},
                        {"&Bild 100 99999", "Bild", 100, 4096, 293}};
  for (const Case& c : cases) {
    const HelpPicture p = ParseHelpPicture(c.line);
    EXPECT_EQ(p.name, c.name) << c.line;
    EXPECT_EQ(p.width, c.width) << c.line;
    EXPECT_EQ(p.height, c.height) << c.line;
    EXPECT_EQ(p.Lines(), c.lines) << c.line;
  }
}

TEST(HelpTexts, ATopicRunsToTheNextHeaderOrFourHundredLines) {
  TempProgramFolder folder;
  std::vector<std::string> file = {
      "#42 x", "not this", "#0042 Zweiundvierzig", "!eins", "zwei", "#0043 Next", "drei"};
  std::vector<std::string> big = {"#0450 Lang"};
  for (int i = 0; i < 450; ++i) big.push_back("Zeile " + std::to_string(i));
  const std::string longLine(130, 'x');
  // The header "#42 x" does not count for topic 42, so the search passes it and stops at "#0042".
  // The 450 lines of the long topic exceed the limit of 400.
  writeFileBytes(folder.path() / "V4IRAD.TXT", Lines(file) + Lines(big) + "#42\r\n" + longLine);
  HelpLines t = ReadHelpTopic("V4IRAD.TXT", 42);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(t.header, "#0042 Zweiundvierzig");
  EXPECT_EQ(t.lines, (std::vector<std::string>{"!eins", "zwei"}));
  EXPECT_EQ(HelpCaption(t.header), "Zweiundvierzig");
  t = ReadHelpTopic("V4IRAD.TXT", 450);
  ASSERT_EQ(t.lines.size(), 400u);
  EXPECT_EQ(t.lines.back(), "Zeile 399");
  EXPECT_FALSE(ReadHelpTopic("V4IRAD.TXT", 7).found);
  // The topic behind "#42" alone, the last of the file: its line is cut to 100.
  file[2] = "#0041 Anders";
  // With "#0042" renamed, "#42" is the one header left that matches, and its line has to be read
  // although the file ends without a line end.
  writeFileBytes(folder.path() / "V4IRAD.TXT", Lines(file) + "#42\r\n" + longLine);
  t = ReadHelpTopic("V4IRAD.TXT", 42);
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_EQ(t.lines[0], std::string(100, 'x'));
}

TEST(HelpTexts, IncludesFallbackAndNotFound) {
  TempProgramFolder folder;
  // Only "$0007" names a topic that exists, and its two lines take the place of the include line.
  // The other three, with number 0, a missing topic and letters, add nothing to the result.
  writeFileBytes(folder.path() / "V4IRAD.TXT",
                 Lines({"#0005 Fuenf", "vorher", "$0007", "$0000", "$9999", "$abcd", "nachher",
                        "#0007 Sieben", "sieben a", "sieben b"}));
  EXPECT_EQ(LookUpHelpTopic(5).lines,
            (std::vector<std::string>{"vorher", "sieben a", "sieben b", "nachher"}));
  // A topic the help file lacks comes from the second language copy.
  writeFileBytes(folder.path() / "V4Iradde.txt", Lines({"#0006 Sechs", "aus der Kopie"}));
  EXPECT_EQ(LookUpHelpTopic(6).lines, (std::vector<std::string>{"aus der Kopie"}));
  std::filesystem::remove(folder.path() / "V4IRAD.TXT");
  EXPECT_EQ(LookUpHelpTopic(6).lines, (std::vector<std::string>{"aus der Kopie"}));
  std::filesystem::remove(folder.path() / "V4Iradde.txt");
  const HelpLines none = LookUpHelpTopic(6);
  EXPECT_EQ(none.lines, (std::vector<std::string>{"Help not found!"}));
  EXPECT_EQ(HelpCaption(none.header), "");
}

TEST(HelpTexts, TheTextWindowShowsTheTopicAndScrollsALongOne) {
  TempProgramFolder folder;
  HeadlessScreen screen(800, 600);
  std::vector<std::string> topic = {"#0012 Kurz", "!Titel", "%fest", "|Ende"};
  std::vector<std::string> longTopic = {"#0013 Lang"};
  for (int i = 0; i < 80; ++i) longTopic.push_back("Zeile " + std::to_string(i));
  writeFileBytes(folder.path() / "V4IRAD.TXT", Lines(topic) + Lines(longTopic));
  // With the bit cleared the topic goes to the window and not to the editor.
  HelpOption window(false);
  {
    HelpWindowCapture help;
    ShowHelpTopic(12);
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0].caption, "'Kurz'");
    EXPECT_EQ(help.shown[0].lines, (std::vector<std::string>{"!Titel", "%fest", "|Ende"}));
  }
  TextWindowBuildContent("#0012 Kurz", 3, {"!Titel", "%fest", "|Ende"});
  TextWindowLayout shortLayout;
  ASSERT_TRUE(TextWindowGetLayout(shortLayout));
  EXPECT_EQ(shortLayout.scrollRange, 0);
  // The height is 27 for the first line and 14 for each further one, so three lines give 2 * 14 +
  // 27 = 55.
  EXPECT_EQ(shortLayout.clientHeight, 2 * 14 + 27);
  TextWindowFreeContent();
  EXPECT_FALSE(TextWindowGetLayout(shortLayout));

  // 80 lines do not fit 600 pixels: the window scrolls and is 18 wider.
  std::vector<std::string> lines(longTopic.begin() + 1, longTopic.end());
  TextWindowBuildContent("#0013 Lang", 80, lines);
  TextWindowLayout layout;
  ASSERT_TRUE(TextWindowGetLayout(layout));
  // 600 / 14 is 42 in whole numbers, less 4 gives 38, so the window is 38 * 14 + 27 = 559 high
  // over a scroll range of 80 * 14 + 27 = 1147.
  const int limit = 600 / 14 - 4;
  EXPECT_EQ(layout.clientHeight, limit * 14 + 27);
  EXPECT_EQ(layout.scrollRange, 80 * 14 + 27);
  // Counted from -1: limit + 1 lines still fit, one more scrolls.
  lines.resize(limit + 2);
  // 38 + 2 = 40 lines would need 39 * 14 + 27 = 573 and scroll; 39 lines need exactly 559 and fit.
  TextWindowBuildContent("#0013 Lang", limit + 2, lines);
  TextWindowLayout fewer;
  TextWindowGetLayout(fewer);
  lines.resize(limit + 1);
  TextWindowBuildContent("#0013 Lang", limit + 1, lines);
  TextWindowLayout fits;
  TextWindowGetLayout(fits);
  EXPECT_EQ(fits.scrollRange, 0);
  EXPECT_EQ(fewer.clientWidth, fits.clientWidth + 18);
  TextWindowFreeContent();
}

TEST(HelpTexts, TheLogoStaysOutOfTheWayOfTheText) {
  TempProgramFolder folder;
  HeadlessScreen screen(800, 600);
  // Static because the lambda below captures nothing and still has to count. It is set to 0 apart
  // from the definition, so that a repeated run starts afresh.
  static int logos;
  logos = 0;
  const PictureServiceSlots saved = PictureServices;
  PictureServices.extractLibraryPicture = [](const std::string&, const std::string& name,
                                             const std::string&) {
    logos += name == "_TARVEXG.GIF";
    return false;
  };
  // A wide first line and short ones below it leave the lower right corner
  // free for the logo.
  std::vector<std::string> lines = {"Eine lange erste Zeile, die das Fenster breit macht"};
  for (int i = 0; i < 9; ++i) lines.push_back("kurz");
  TextWindowBuildContent("#0001 Logo", static_cast<int>(lines.size()), lines);
  TextWindowPaint();
  EXPECT_EQ(logos, 1);
  // A last line as wide as the window would be written across it.
  lines.back() = lines.front();
  logos = 0;
  TextWindowBuildContent("#0001 Logo", static_cast<int>(lines.size()), lines);
  TextWindowPaint();
  EXPECT_EQ(logos, 0);
  TextWindowFreeContent();
  PictureServices = saved;
}

TEST(HelpTexts, TheWheelScrollsTheTextWindowAndARightClickClosesIt) {
  TempProgramFolder folder;
  HeadlessScreen screen(800, 600);
  std::vector<std::string> lines;
  for (int i = 0; i < 80; ++i) lines.push_back("Zeile " + std::to_string(i));
  TextWindowBuildContent("#0013 Lang", 80, lines);
  TDFenster window;
  TextWindowLayout layout;
  ASSERT_TRUE(TextWindowGetLayout(layout));
  window.ClientHeight = layout.clientHeight;
  window.ClientWidth = layout.clientWidth;
  window.Left = window.Top = 0;
  window.ScrollRange = layout.scrollRange;
  window.Panel1.SetBounds(0, 0, layout.clientWidth, layout.clientHeight);
  window.PaintBox1.SetBounds(0, 0, layout.clientWidth, layout.clientHeight);
  const FormRect box = window.PaintBox1.ScreenRect();
  const ColorRef yellow = MakeRgb(255, 255, 180);
  InputScript script(screen);
  std::vector<int> positions;
  // Queues one notch of the wheel as a script step that runs while the window is open. delta is
  // captured by value because this call has returned by then.
  auto wheel = [&](int delta) {
    script.then([&screen, &box, delta] {
      screen.window().QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(box.CentreX(), box.CentreY()));
      // The wheel distance is a signed value in the upper 16 bits, so -120 is sent as 0xFF88.
      screen.window().QueueMessage(WM_MOUSEWHEEL, static_cast<std::uintptr_t>(delta & 0xFFFF) << 16,
                                   MakeLParam(box.CentreX(), box.CentreY()));
    });
    // The idle step lets the queued messages be handled before the position is noted.
    script.idle().then([&] { positions.push_back(window.ScrollPosition); });
  };
  script.then([&] { EXPECT_EQ(screen.pixel(box.x1 + 2, box.y1 + 2), yellow); });
  // Keys other than Esc do nothing in the text window.
  script.keys({'a', kEnter}).idle().then([&] { EXPECT_TRUE(window.Showing()); });
  wheel(-120);
  wheel(-120);
  wheel(120);
  wheel(120);
  script.click(box.CentreX(), box.CentreY(), 4);
  window.ShowModal();
  // A notch moves the text by 8, and the two notches back end at 0.
  EXPECT_EQ(positions, (std::vector<int>{8, 16, 8, 0}));
  // No overrun means that the click closed the window, and not the Esc the script sends when it
  // runs dry.
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(KeyBuffer.count, 0);
  TextWindowFreeContent();
}

// Esc closes the text window, as the help texts tell the user.
TEST(HelpTexts, EscClosesTheTextWindow) {
  TempProgramFolder folder;
  HeadlessScreen screen(800, 600);
  TextWindowBuildContent("#0013 Kurz", 1,
                         {"Esc schlie\xDF"
                          "t"});
  TDFenster window;
  TextWindowLayout layout;
  ASSERT_TRUE(TextWindowGetLayout(layout));
  window.ClientHeight = layout.clientHeight;
  window.ClientWidth = layout.clientWidth;
  InputScript script(screen);
  script.idle().keys({kEsc});
  EXPECT_EQ(window.ShowModal(), kMrCancel);
  EXPECT_EQ(KeyBuffer.count, 0);
  TextWindowFreeContent();
}

TEST(HelpTexts, TheHelpOptionOpensTheTopicInTheEditor) {
  TempProgramFolder folder;
  // The temporary file goes to the program folder, so this has to point at the test's folder
  // before the topic is shown.
  ProgramFolder = folder.dir();
  writeFileBytes(folder.path() / "V4IRAD.TXT", Lines({"#0021 Einundzwanzig", "!Hervor", "%Fest",
                                                      "&bild 10 20", "normal", "|Schluss"}));
  HelpOption editor(true);
  TextEditorCapture edited;
  HelpWindowCapture help;
  CommandNumber = 21;
  ShowHelpForCurrentCommand();
  EXPECT_EQ(CommandNumber, 0);
  EXPECT_TRUE(help.shown.empty());
  ASSERT_EQ(edited.files.size(), 1u);
  EXPECT_EQ(edited.files[0], folder.dir() + "V4IRAD.TMP");
  // The file starts with the caption, the markers "!", "%" and "|" are cut from their lines, and
  // the picture line is left out.
  EXPECT_EQ(test::readFileBytes(folder.path() / "V4IRAD.TMP"),
            "Einundzwanzig\r\nHervor\r\nFest\r\nnormal\r\nSchluss\r\n");
}

TEST(HelpHints, AHintShowsTheLinesBeforeTheClosingLine) {
  TempProgramFolder folder;
  HeadlessScreen screen(800, 600);
  ViewRect = {1, 0, 51, 600, 560};
  writeFileBytes(
      folder.path() / "V4IRAD.TXT",
      Lines({"#0030 Hinweis", "Kurzer Hinweis", "|Ende des Hinweises", "mehr", "noch mehr",
             "#0031 Bar", "|nur Schluss", "mehr", "#0032 Eine", "eine Zeile", "#0033 Leer"}));
  struct Case {
    int topic;
    bool shown;
  };
  // Topic 30 has text before its "|" line and gives a hint. Topic 31 starts with that line, 32 has
  // none, 33 has no lines and 34 is not in the file, so none of these opens a panel.
  const Case cases[] = {{30, true}, {31, false}, {32, false}, {33, false}, {34, false}};
  for (const Case& c : cases) {
    CrossX = 400;
    CrossY = 100;
    Panel panel;
    EXPECT_EQ(ShowHelpHint(c.topic, panel), c.shown) << c.topic;
    EXPECT_EQ(panel.rows > 0, c.shown) << c.topic;
    if (c.shown) {
      EXPECT_GT(panel.y1, CrossY) << "below the mouse";
      EXPECT_EQ(screen.pixel(panel.x1 + 4, panel.y1 + 4), MakeRgb(255, 255, 180));
    }
    ClosePanel(panel);
    EXPECT_EQ(panel.rows, 0);
  }
  // Near the bottom of the view the bubble opens above the mouse.
  CrossY = 540;
  Panel panel;
  ASSERT_TRUE(ShowHelpHint(30, panel));
  EXPECT_LT(panel.y1 + 20, CrossY);
  ClosePanel(panel);
}

// Every command of the menu text file has a hint in the shipped help file.
TEST(HelpHints, EveryMenuCommandHasAHoverHint) {
  TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TXT"));
  ASSERT_TRUE(folder.copyFromProgramDir("V4Irad.TXT"));
  HeadlessScreen screen(1024, 768);
  ViewRect = {1, 0, 51, 848, 740};
  const std::string menus = test::readFileBytes(folder.path() / "PELO.TXT");
  ASSERT_EQ(menus.size() % 42, 0u);
  // 7907 is checked whether or not the menu file names it; the set keeps a number that several
  // entries share only once.
  std::set<int> numbers = {7907};
  for (std::size_t at = 0; at + 42 <= menus.size(); at += 42) {
    // A menu record is 42 bytes long and has the command number in the 4 characters from offset
    // 36. Text without a number gives 0 there and is skipped.
    const int n = std::atoi(menus.substr(at + 36, 4).c_str());
    if (n > 0) numbers.insert(n);
  }
  ASSERT_GT(numbers.size(), 100u);
  std::vector<int> missing;
  for (int n : numbers) {
    CrossX = 500;
    CrossY = 300;
    Panel panel;
    if (!ShowHelpHint(n, panel)) missing.push_back(n);
    ClosePanel(panel);
  }
  std::string list;
  for (int n : missing) list += std::to_string(n) + " ";
  EXPECT_TRUE(missing.empty()) << "no hint for " << list;
  // The fixed topics of the program.
  for (int n : {6002, 7802, 7905, 7907, 7913}) {
    const HelpLines t = ReadHelpTopic("V4Irad.TXT", n);
    EXPECT_TRUE(t.found && !t.lines.empty()) << n;
  }
}

// The pictures that the "&" lines of the shipped help name are in the
// bitmap library.
TEST(HelpTexts, ThePicturesOfTheHelpFileAreInTheLibrary) {
  TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("V4Irad.TXT"));
  ASSERT_TRUE(folder.copyFromProgramDir("Resourc1.DLL"));
  ASSERT_TRUE(LoadBitmapLibraryFile((folder.path() / "Resourc1.DLL").string()));
  const std::string help = test::readFileBytes(folder.path() / "V4Irad.TXT");
  int pictures = 0;
  for (std::size_t at = 0; at < help.size();) {
    const std::size_t end = help.find("\r\n", at);
    // Without a further line end, end is npos and the length is huge; substr cuts it to the rest
    // of the text, and the next statement ends the loop.
    const std::string line = help.substr(at, end - at);
    at = end == std::string::npos ? help.size() : end + 2;
    if (line.empty() || line[0] != '&') continue;
    ++pictures;
    const HelpPicture p = ParseHelpPicture(line);
    // The bitmap belongs to the caller, who deletes it below before the library is freed.
    HostBitmap* bitmap = LoadBitmapByName(p.name);
    EXPECT_NE(bitmap, nullptr) << line;
    if (bitmap) {
      EXPECT_EQ(bitmap->width, p.width) << line;
      EXPECT_EQ(bitmap->height, p.height) << line;
    }
    delete bitmap;
  }
  FreeBitmapLibrary();
  // Guards against a run that finds no picture lines and so checks nothing.
  EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace pelo
