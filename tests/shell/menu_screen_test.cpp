#include "shell/menu_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogs/view_toolbar.h"
#include "host/headless_window.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"
#include "shell/toolbar_buttons.h"
#include "tests/shell/menu_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/vector_clipboard.h"

namespace pelo {
namespace {

using test::MenuFileBlocks;
using test::MenuFileLine;

// The screen as start-up lays it out: side panel right of the view, its
// lower part for the icon panel.
void LayOutScreen(std::uint8_t menuMode) {
  WorkTop = 51;
  SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
  MenuBarRect = {1, 0, 0, ScreenMaxX, 24};
  SidePanelRect = {1, SidePanelX, WorkTop, ScreenMaxX,
                   static_cast<std::int16_t>(std::min(WorkTop + 478, int{ScreenMaxY}))};
  int top = ScreenMaxY - 672, bottom;
  if (SidePanelRect.top + 16 >= top) top = SidePanelRect.top + 17;
  if (SidePanelRect.bottom < top) {
    top = SidePanelRect.bottom;
    bottom = 672 + SidePanelRect.bottom;
  } else {
    bottom = ScreenMaxY;
  }
  if (menuMode == 2) top = SidePanelRect.top + 16, bottom = ScreenMaxY;
  SidePanelLowerRect = {1, SidePanelX, static_cast<std::int16_t>(top), ScreenMaxX,
                        static_cast<std::int16_t>(bottom)};
}

void SetHintDelay(std::int16_t tenths) {
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.HintDelay = tenths;
  ParPutRecord(kParViewSection, view);
}

class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ASSERT_TRUE(folder.copyFromProgramDir(kMessageTextFileName));
    CloseMessageTextFile();
    OpenMessageTextFile();
    CommandNumber = 0;
    CommandChosen = false;
    LoopStarted = 0;
    SelectionActive = false;
    MenuStateFlags = 7;
    ScreenBuilt = 1;
    GridShown = 0;
    MenuModuleInit();
    SideMenu = {};
    IconPanel = {};
  }
  void TearDown() override {
    CloseMenuTextFile();
    CloseMessageTextFile();
    FreeMenuTables();
    ParImageFree();
  }
  void UseMode(std::uint8_t mode) {
    MenuMode = mode;
    LayOutScreen(mode);
    PanelLayoutInit();
  }
  // One pass of the chooser over side menu and panel with the cursor at
  // (x, y) and the given buttons.
  bool TrackAt(int x, int y, std::uint8_t buttons) {
    CrossX = static_cast<std::int16_t>(x);
    CrossY = static_cast<std::int16_t>(y);
    MouseButtons = buttons;
    return SideMenuAndPanelTrack();
  }
  test::TempProgramFolder folder;
  test::HeadlessScreen screen{1024, 768};
};

TEST_F(MenuScreenTest, HotkeyChoosesItsItemAsAClickWould) {
  test::WriteMenuFile(folder, MenuFileBlocks({{},
                                              {
                                                  MenuFileLine("Oeffnen", 'o', 3011),
                                                  MenuFileLine("", ' ', 0),
                                                  MenuFileLine("Speichern", 's', 3113),
                                                  MenuFileLine("Export", 'e', 9927),
                                              }}));
  UseMode(1);
  MenuSwitchTo(1);
  SetSideMenuItemEnabled(2, 0);
  struct Case {
    std::uint8_t key;
    std::uint8_t buttons;
    int number;
    bool chosen;
  } cases[] = {
      {'O', 2, 3011, true}, {'E', 2, 9927, true}, {'S', 2, 0, true},  // a disabled item gives 0
      {'E', 1, 3191, true},  // the middle button takes the variant of 9927
      {'O', 1, 0, false},    // other commands do not take the middle button
  };
  for (const Case& c : cases) {
    CommandNumber = 1;
    CommandChosen = false;
    std::int16_t x = 0, y = 0;
    ASSERT_TRUE(FindMenuHotkey(c.key, x, y)) << c.key;
    EXPECT_TRUE(TrackAt(x, y, c.buttons));
    EXPECT_EQ(CommandChosen, c.chosen) << c.key;
    if (c.chosen) {
      EXPECT_EQ(CommandNumber, c.number) << c.key;
    }
  }
  std::int16_t x, y;
  EXPECT_FALSE(FindMenuHotkey('Q', x, y));
}

TEST_F(MenuScreenTest, HoverHintWaitsForTheDelayOfTheSettings) {
  ManualClock& clock = screen.clock();
  for (std::int16_t delay : {0, 10}) {
    SetHintDelay(delay);
    HintTimerReset();
    HoverHint(2, 3011);
    clock.Advance(999);
    HoverHint(2, 3011);
    EXPECT_FALSE(HoverHintNow.shown) << delay;
    clock.Advance(1);
    HoverHint(2, 3011);
    EXPECT_EQ(HoverHintNow.shown, delay == 10) << delay;
    clock.Advance(60000);
    HoverHint(2, 3011);
    EXPECT_EQ(HoverHintNow.shown, delay == 10) << delay;
    // Another item restarts the clock.
    HoverHint(2, 3113);
    EXPECT_FALSE(HoverHintNow.shown);
  }
}

TEST_F(MenuScreenTest, MenuModesDecideWhatTheCursorReaches) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  CloseMenuTextFile();
  OpenMenuTextFile();
  // Side menu only: the lower area never activates the panel.
  UseMode(1);
  MenuSwitchTo(45);
  EXPECT_FALSE(TrackAt(SidePanelX + 40, ScreenMaxY - 5, 0));
  EXPECT_EQ(IconPanel.active, 0);
  // Icons only, screen built: the side menu's place belongs to the panel.
  UseMode(2);
  MenuSwitchTo(45);
  const int y = SidePanelRect.top + 17 + 17 * 0 + 5;
  EXPECT_TRUE(TrackAt(SidePanelX + 40, y, 0));
  EXPECT_EQ(IconPanel.active, 1);
  EXPECT_EQ(SideMenu.hovered, kNoItem);
}

// A screen that works through its side menu alone (the machine set-up
// screen) gets every entry drawn and every click and hotkey in every menu
// mode: the icon panel takes none of them.
TEST_F(MenuScreenTest, ASideMenuOnlyScreenAnswersInEveryMode) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  CloseMenuTextFile();
  OpenMenuTextFile();
  for (const std::uint8_t mode : {1, 2, 3}) {
    SCOPED_TRACE(int{mode});
    UseMode(mode);
    MenuSwitchTo(45);  // the relief menu the screen is opened from
    SideMenuOnly = 1;
    MenuSwitchTo(27);
    ASSERT_EQ(SideMenu.itemCount, 20) << "the 21 entries of the screen";
    EXPECT_EQ(SideMenu.commands[20], 9950);
    for (const std::uint8_t key : {'F', 'Z'}) {
      CommandNumber = 1;
      CommandChosen = false;
      std::int16_t x = 0, y = 0;
      ASSERT_TRUE(FindMenuHotkey(key, x, y));
      // The entry under the cursor is drawn: its place is no longer the
      // panel's background.
      EXPECT_NE(screen.pixel(x + 4, y), MakeRgb(192, 192, 255));
      EXPECT_TRUE(TrackAt(x, y, 2));
      EXPECT_TRUE(CommandChosen);
      EXPECT_EQ(CommandNumber, key == 'F' ? 3224 : 9950);
      EXPECT_EQ(IconPanel.active, 0);
    }
    SideMenuOnly = 0;
  }
}

TEST_F(MenuScreenTest, TabsBuildTheirGroupsAndTheExitHasItsOwnSlot) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  CloseMenuTextFile();
  OpenMenuTextFile();
  UseMode(2);
  LoopStarted = 1;
  MenuSwitchTo(45);
  ASSERT_NE(PanelSlots, nullptr);
  const ScreenRect tab1 = IconPanel.rects[1];
  // The first tab builds the file group while the loop runs: no command.
  CommandChosen = false;
  CommandNumber = 0;
  EXPECT_TRUE(TrackAt(tab1.left + 5, tab1.top + 5, 2));
  EXPECT_FALSE(CommandChosen);
  EXPECT_EQ(IconPanel.group, 3);
  EXPECT_EQ(IconPanel.activeTab, 1);
  int exitSlot = 0;
  for (int s = 7; s <= kPanelSlots; ++s) {
    if (PanelSlots[s].command == 9998) exitSlot = s;
  }
  ASSERT_GT(exitSlot, 0);
  EXPECT_FALSE(PanelSlots[exitSlot].caption.empty());
  // Its own slot ends the program when the user clicks it.
  const ScreenRect r = IconPanel.rects[exitSlot];
  EXPECT_TRUE(TrackAt(r.left + 5, r.top + 5, 2));
  EXPECT_TRUE(CommandChosen);
  EXPECT_EQ(CommandNumber, 9998);

  // The fourth tab builds the relief group and chooses 9944.
  CommandChosen = false;
  const ScreenRect tab4 = IconPanel.rects[4];
  EXPECT_TRUE(TrackAt(tab4.left + 5, tab4.top + 5, 2));
  EXPECT_EQ(IconPanel.group, 44);
  EXPECT_TRUE(CommandChosen);
  EXPECT_EQ(CommandNumber, 9944);
}

TEST_F(MenuScreenTest, ReliefGroupHasTitledRowsWhenTallAndSeparatorsOtherwise) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  CloseMenuTextFile();
  OpenMenuTextFile();
  // Icons only on a tall side panel: each block under its title row.
  UseMode(2);
  PanelBuild(45, false);
  EXPECT_EQ(IconPanel.group, 44);
  EXPECT_EQ(IconPanel.activeTab, 4);
  EXPECT_EQ(IconPanel.title, "[" + GetMessageText(697, -21) + "]");
  // The title of the row of slots 7 to 12 stands over the line below it.
  EXPECT_EQ(IconPanel.markers[3], 4);
  EXPECT_EQ(IconPanel.groupTitles[3], GetMessageText(3937, -19));
  for (int s = 7; s <= 12; ++s) EXPECT_EQ(PanelSlots[s].command, 0) << s;
  EXPECT_EQ(PanelSlots[13].command, 1751);
  int titled = 0;
  for (std::uint8_t m : IconPanel.markers) titled += m == 4;
  EXPECT_EQ(titled, 3);
  // Both menus: the blocks one after the other, separated by lines.
  UseMode(3);
  PanelBuild(45, false);
  EXPECT_EQ(PanelSlots[7].command, 1751);
  int lines = 0;
  for (std::uint8_t m : IconPanel.markers) {
    EXPECT_NE(m, 4);
    lines += m == 1;
  }
  EXPECT_EQ(lines, 2);
}

TEST_F(MenuScreenTest, SelectionCommandsAreInactiveWithoutASelection) {
  test::WriteMenuFile(folder, MenuFileBlocks({{}, {}, {MenuFileLine("Kopieren", 'k', 68)}}));
  UseMode(2);
  MenuStateFlags = 4;
  EnsureMenuTables();
  PanelBuild(99, false);  // any other group shows block 2
  ASSERT_EQ(PanelSlots[7].command, -68);
  const ScreenRect r = IconPanel.rects[7];
  EXPECT_TRUE(TrackAt(r.left + 5, r.top + 5, 2));
  EXPECT_FALSE(CommandChosen);
  SelectionActive = true;
  EXPECT_TRUE(TrackAt(r.left + 5, r.top + 5, 2));
  EXPECT_TRUE(CommandChosen);
  EXPECT_EQ(CommandNumber, 68);
}

TEST_F(MenuScreenTest, WideBarTextLeavesNoRoomForIconsOrLogo) {
  std::vector<std::string> bar;
  for (int i = 0; i < 7; ++i) bar.push_back(MenuFileLine("WWWWWWWWWWWWWWW", 'w', 9902));
  test::WriteMenuFile(folder, MenuFileBlocks({bar, {MenuFileLine("Kurz", 'k', 9902)}}));
  UseMode(1);
  ScreenMaxX = 799;  // a narrow screen, so that a full bar text is too wide
  MenuBarLoad(0);
  ASSERT_GE(TextWidthTahoma(MenuBar.text) + 8, ScreenMaxX - 33);
  EXPECT_EQ(MenuStatusIcons & 0x1E, 0);
  EXPECT_EQ(LogoX, 0);
  MenuBarLoad(1);
  EXPECT_EQ(MenuStatusIcons & 0x1E, 0x1E);
  EXPECT_GT(LogoX, 0);
  EXPECT_EQ(MenuBarRightEdge, ScreenMaxX - 102);
}

TEST_F(MenuScreenTest, SideMenuDrawsItemsAndHighlightsTheHoveredOne) {
  test::WriteMenuFile(folder, MenuFileBlocks({{},
                                              {
                                                  MenuFileLine("Eins", 'e', 3011),
                                                  MenuFileLine("", ' ', 0),
                                                  MenuFileLine("Drei:12", 'd', 3113),
                                              }}));
  UseMode(1);
  MenuSwitchTo(1);
  const int x = SidePanelX + 150;
  auto itemY = [](int i) { return SidePanelRect.top + 17 + 17 * i + 3; };
  EXPECT_EQ(screen.pixel(x, itemY(0)), ColorCodeToRGB(kColorFace));
  const ColorRef line = PixelToColorRef(MainDrawContext()->Resolve(ColorCodeToRGB(8)));
  EXPECT_EQ(screen.pixel(x, itemY(1) + 6), line);  // separator line
  EXPECT_TRUE(TrackAt(SidePanelX + 40, itemY(2), 0));
  EXPECT_EQ(SideMenu.hovered, 2);
  EXPECT_EQ(screen.pixel(x - 60, itemY(2)), ColorCodeToRGB(kColorBlack));
  EXPECT_EQ(screen.pixel(x, itemY(0)), ColorCodeToRGB(kColorFace));
  SetSideMenuItemValue(2, "345");
  EXPECT_EQ(SideMenu.texts[2], "Drei:345");
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST_F(MenuScreenTest, ButtonHintWaitsForTheHintDelayAndGoesWithTheCursor) {
  UseMode(3);
  DrawToolbar();
  const ClickArea help = ButtonBarRects.help;
  // A pixel inside the hint panel, which starts right of and below the button.
  const int hx = help.x2 + 6, hy = help.y2 + 8;
  for (std::int16_t delay : {10, 0}) {
    SCOPED_TRACE(delay);
    SetHintDelay(delay);
    FillBoxRGB(help.x2 + 1, help.y2 + 1, ScreenMaxX, help.y2 + 40, MakeRgb(0, 0, 0));
    CrossX = static_cast<std::int16_t>(help.x1 + 3);
    CrossY = static_cast<std::int16_t>(help.y1 + 3);
    ButtonHintsTrack();
    screen.clock().Advance(999);
    ButtonHintsTrack();
    EXPECT_EQ(screen.pixel(hx, hy), MakeRgb(0, 0, 0)) << "not before the delay";
    screen.clock().Advance(1);
    ButtonHintsTrack();
    EXPECT_EQ(screen.pixel(hx, hy) != MakeRgb(0, 0, 0), delay > 0);
    screen.clock().Advance(5000);
    CrossX = static_cast<std::int16_t>(help.x1 - 30);
    CrossY = 400;
    ButtonHintsTrack();
    EXPECT_EQ(screen.pixel(hx, hy), MakeRgb(0, 0, 0)) << "the background comes back";
  }
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST_F(MenuScreenTest, PressedToolbarButtonsAreReleasedAtTheNextChooserStart) {
  UseMode(3);
  DrawToolbar();
  const auto bar = [&] {
    std::vector<ColorRef> pixels;
    for (int y = 26; y <= 51; ++y)
      for (int x = 0; x <= ScreenMaxX; ++x) pixels.push_back(screen.pixel(x, y));
    return pixels;
  };
  const std::vector<ColorRef> released = bar();
  DrawNamedButton("SPEICHE", true);  // not shown by this layout
  DrawViewButton(5, true);           // an empty area
  EXPECT_EQ(bar(), released);
  DrawNamedButton("KHilfe1", true);
  DrawNamedButton("GRAFIKNEU", true);
  DrawViewButton(3, true);
  EXPECT_NE(bar(), released);
  ReleaseToolbarButtons();
  EXPECT_EQ(bar(), released) << "the marker of the help button included";
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST_F(MenuScreenTest, TheBarsTextBackgroundLeavesTheLogoWhole) {
  ASSERT_TRUE(
      LoadBitmapLibraryFile(std::string(std::getenv("PELO_PROGRAM_DIR")) + kBitmapLibraryName));
  MenuModuleInit();
  test::WriteMenuFile(folder, MenuFileBlocks({{MenuFileLine("Datei", 'd', 9902)}}));
  UseMode(1);
  MenuBarLoad(0);
  ASSERT_GT(LogoX, 0);
  int logoPixelsInTheBand = 0;
  for (int y = 0; y <= 16; ++y)
    for (int x = LogoX; x < LogoX + 119; ++x)
      logoPixelsInTheBand += screen.pixel(x, y) != MakeRgb(220, 220, 255);
  EXPECT_GT(logoPixelsInTheBand, 50);
  FreeBitmapLibrary();
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// A quick click (press and release within one pump) on a menu header opens
// its drop-down: also the header already highlighted, and another header
// while a drop-down is open.
TEST_F(MenuScreenTest, AQuickClickOnAHeaderOpensItsDropDown) {
  test::WriteMenuFile(
      folder, MenuFileBlocks({{MenuFileLine("Eins", 'e', 9901), MenuFileLine("Zwei", 'z', 9902)},
                              {MenuFileLine("Erstes", 'r', 3011)},
                              {MenuFileLine("Zweites", 'w', 3113)}}));
  UseMode(2);
  MenuBarLoad(0);
  MenuSwitchTo(1);
  test::InputScript script{screen};
  const int x1 = MenuBar.headers[0].x + 10, x2 = MenuBar.headers[1].x + 10;
  ASSERT_LT(x1, MenuBar.headers[1].x);
  const auto quickClick = [](int x, int y) {
    return [x, y] {
      HeadlessWindow& w = static_cast<HeadlessWindow&>(*MainWindow);
      w.QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(x, y));
      w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
      w.QueueMessage(WM_LBUTTONUP, 0, MakeLParam(x, y));
    };
  };
  // The drop-downs shown, by the header highlighted while each waits.
  std::vector<int> shown;
  const auto note = [&] { shown.push_back(MenuBar.highlighted); };
  const auto press = [&](int x) {
    CrossX = static_cast<std::int16_t>(x);
    CrossY = 8;
    MouseButtons = 2;
    CommandChosen = false;
    return MenuBarTrack();
  };

  // Header 1, then a quick click on header 2 while its drop-down is open.
  script.then(note).then(quickClick(x2, 8)).then(note).keys({kEsc});
  EXPECT_TRUE(press(x1));
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  EXPECT_EQ(MenuBar.highlighted, 2);

  // Header 2 again, though it is highlighted.
  shown.clear();
  script.then(note).keys({kEsc});
  EXPECT_TRUE(press(x2));
  EXPECT_EQ(shown, (std::vector<int>{2}));
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
