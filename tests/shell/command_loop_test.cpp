// The chooser and the journal on the headless host, with a side menu of two
// items in the side-menu tables.
#include <gtest/gtest.h>

#include <string>

#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "shell/command_loop.h"
#include "shell/command_table.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"
#include "shell/startup.h"
#include "shell/startup_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/help_window_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// The search goes on one character behind each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Gives each test the same screen layout, menu and empty journal. The folder and the screen are
// members, so both exist before SetUp runs and ScreenMaxX and ScreenMaxY can be used there.
class ChooserTest : public testing::Test {
 protected:
  void SetUp() override {
    // The journal starts as an empty file, so an empty Log() means that the chooser wrote no line.
    test::writeFileBytes(folder.path() / "MENUREC.TXT", "");
    WorkTop = 51;
    SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
    // The view ends one pixel left of the side panel: with ScreenMaxX at 1023 the panel starts at
    // 847 and the view's right edge is 846.
    ViewRect = {0, 0, WorkTop, static_cast<std::int16_t>(SidePanelX - 1), ScreenMaxY};
    SidePanelRect = {1, SidePanelX, WorkTop, ScreenMaxX, ScreenMaxY};
    // Two side-menu items, the second disabled, in the side menu only.
    MenuMode = 1;
    ScreenBuilt = 0;
    SideMenu = {};
    SideMenu.texts[0] = "Grafik neu";
    SideMenu.hotkeys[0] = 'G';
    SideMenu.commands[0] = 1102;
    SideMenu.texts[1] = "Gesperrt";
    SideMenu.hotkeys[1] = 'X';
    SideMenu.commands[1] = 1092;
    SideMenu.enabled = {1, 0};
    SideMenu.itemCount = 1;
    CommandNumber = 0;
    WorkMode = 1;
    // With a value other than 0 the plus key leaves the chooser running; the test that sets 0
    // shows the opposite.
    MenuStateFlags = 4;
  }
  void TearDown() override { SideMenu = {}; }
  // The time is in milliseconds of the screen's clock, so the order of the keys follows from it.
  void Char(char c, std::uint64_t at) { screen.window().QueueMessageAt(at, WM_CHAR, c); }
  std::string Log() const { return test::readFileBytes(folder.path() / "MENUREC.TXT"); }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{1024, 768};
};

// The plus at 10 ms must be passed over for the key at 20 ms to count. The small g also shows that
// the hotkey 'G' is matched without regard to case.
TEST_F(ChooserTest, AHotkeyChoosesItsItemAndPlusKeepsTheChooserRunning) {
  Char('+', 10);
  Char('g', 20);
  RunMenuUntilCommand();
  EXPECT_EQ(CommandNumber, 1102);
  EXPECT_EQ(Count(Log(), "#1102 : "), 1);
}

TEST_F(ChooserTest, ADisabledItemGivesNoCommandAndNoJournalLine) {
  Char('x', 10);
  RunMenuUntilCommand();
  EXPECT_EQ(CommandNumber, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(ChooserTest, WithNoMenuFlagsPlusEndsTheChooserWithoutACommand) {
  MenuStateFlags = 0;
  Char('+', 10);
  RunMenuUntilCommand();
  EXPECT_EQ(CommandNumber, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(ChooserTest, InHelpModeTheNextChoiceIsNotTaken) {
  test::HelpWindowCapture help;
  // VK_F1 + 8 is F9, and 67 is its scan code. After it the first g only opens the help and the
  // second one is taken as the choice.
  screen.window().QueueMessageAt(10, WM_KEYDOWN, VK_F1 + 8,
                                 MakeKeyLParam(1, 67, false, false, false, false));
  Char('g', 20);
  Char('g', 30);
  RunMenuUntilCommand();
  EXPECT_EQ(CommandNumber, 1102);
  // The command number alone would be the same for either g; the clock tells that the one at 30 ms
  // was needed.
  EXPECT_GE(screen.clock().NowMs(), 30u) << "the first choice only showed its help";
  EXPECT_EQ(Count(Log(), "#1102 : "), 1);
  EXPECT_EQ(help.shown.size(), 1u);
}

// A menu text line: caption, hotkey letter, the number in columns 37 to 40.
std::string MenuLine(const std::string& caption, const std::string& number) {
  std::string line = caption;
  // Shorter captions are filled with blanks and longer ones cut, so the number starts in column 37
  // in either case.
  line.resize(36, ' ');
  return line + number + "\r\n";
}

TEST(LogChosenCommandTest, FixedTextsMenuTextsAndNumbersLeftOut) {
  test::TempProgramFolder folder;
  test::writeFileBytes(folder.path() / "MENUREC.TXT", "");
  test::writeFileBytes(folder.path() / "PELO.TXT", MenuLine("Relief laden          ", "1751") +
                                                       MenuLine("Kein Eintrag", "abcd") +
                                                       MenuLine("Dahinter", "4711"));
  SysAssign(MenuTextFileRec, "PELO.TXT");
  // Mode 0 opens the menu texts for reading only; 2, for reading and writing, is put back at once
  // because FileMode applies to later opens as well.
  FileMode = 0;
  SysReset(MenuTextFileRec, 1);
  FileMode = 2;
  struct Case {
    std::uint16_t number;
    const char* text;  // nullptr: no line
  } cases[] = {
      {0, nullptr},
      {7926, nullptr},
      {1306, "Fr\x84serSpur"},
      {1751, "Relief laden"},
      {4711, ""},  // behind a line that is no number
      {1092, "CAD-Parameter"},
  };
  for (const Case& c : cases) {
    // The journal grows from case to case, so only what was added behind the old length is looked
    // at.
    const std::string before = test::readFileBytes(folder.path() / "MENUREC.TXT");
    CommandNumber = c.number;
    LogChosenCommand();
    const std::string added =
        test::readFileBytes(folder.path() / "MENUREC.TXT").substr(before.size());
    if (!c.text) {
      EXPECT_EQ(added, "") << c.number;
      continue;
    }
    // Without a text a line still has 29 + 1 + 2 = 32 characters: the front part, a blank and the
    // line end. A shorter one would make substr(29) throw or compare the wrong part.
    ASSERT_GE(added.size(), 32u) << c.number;
    // The first 8 characters hold the number, as in "#1751 : "; the 21 behind them are not
    // compared.
    EXPECT_EQ(added.substr(0, 8), EventLogLine(c.number, "").substr(0, 8));
    EXPECT_EQ(added.substr(29), std::string(" ") + c.text + "\r\n") << c.number;
  }
  SysClose(MenuTextFileRec);
}

TEST(CommandTableTest, RowsAreAddedAndReplacedByNumber) {
  // The counter is static so that the lambdas can reach it without a capture.
  static int runs;
  runs = 0;
  EXPECT_FALSE(DispatchCommand(4242));
  RegisterCommand(4242, [] { runs += 1; });
  EXPECT_TRUE(DispatchCommand(4242));
  RegisterCommand(4242, [] { runs += 10; });
  EXPECT_TRUE(DispatchCommand(4242));
  // The first row added 1 and its replacement 10. A second row beside the old one would give 12 if
  // both ran, and an ignored replacement 2.
  EXPECT_EQ(runs, 11);
  RegisterMainLoopCommands();
  EXPECT_NE(FindCommand(1102), nullptr);
  EXPECT_EQ(FindCommand(7926), nullptr) << "the layer button's number has no row";
}

}  // namespace
}  // namespace pelo
