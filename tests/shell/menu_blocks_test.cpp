/*
 * Builds small menu files and checks how one block of lines turns into the side menu, a popup, the
 * menu bar or the icon panel. Blocks are counted from 0 and hold 26 lines, blank ones filling the
 * rest. The readers put their results in globals such as SideMenu, MenuBar and PanelSlots, while
 * PrepareMenuPopup returns its entries. The panel tests need the tables from EnsureMenuTables and
 * a start value in PanelNextSlot before they add a block.
 */
#include "shell/menu_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/drawing.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"
#include "tests/shell/menu_fixture.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::MenuFileBlocks;
using test::MenuFileLine;

class MenuBlocksTest : public ::testing::Test {
 protected:
  // Closes the menu file and frees the tables, so that the next test reads its own file and not
  // the blocks of this one.
  void TearDown() override {
    CloseMenuTextFile();
    FreeMenuTables();
  }
  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
};

TEST_F(MenuBlocksTest, CaptionWidthsOfSideMenuPopupAndBar) {
  // Longer than the 15 characters the bar keeps, yet short enough for the side menu and the popup
  // to show it whole.
  const std::string eighteen = "Achtzehn Zeichen!!";  // 18 characters
  ASSERT_EQ(eighteen.size(), 18u);
  test::WriteMenuFile(folder,
                      MenuFileBlocks({{MenuFileLine(eighteen + "   danach", 'a', 9902),
                                       MenuFileLine("Zwei", 'z', 9903)},
                                      {MenuFileLine(eighteen, 'x', 3011), MenuFileLine("", ' ', 0),
                                       MenuFileLine("Drei", 'd', 68)}}));
  SideMenuLoad(1);
  EXPECT_EQ(SideMenu.texts[0], eighteen);
  EXPECT_EQ(SideMenu.commands[0], 3011);
  // The file holds a small x; hotkeys are kept as capitals.
  EXPECT_EQ(SideMenu.hotkeys[0], 'X');
  EXPECT_EQ(SideMenu.texts[1], "");
  // The index of the last item, not a count: three lines, the blank one included, give 2.
  EXPECT_EQ(SideMenu.itemCount, 2);
  EXPECT_EQ(SideMenu.block, 1);

  const MenuPopupEntries popup = PrepareMenuPopup(1);
  EXPECT_EQ(popup.captions[0], eighteen);
  EXPECT_EQ(popup.iconNames[0], "OEFFNEN");
  EXPECT_EQ(popup.captions[1], "\x01");  // separator before the last entry
  EXPECT_EQ(popup.iconNames[2], "KOPIEREN");
  EXPECT_EQ(popup.captions[3], "");  // nothing after the last entry

  MenuBarReadBlock(0);
  EXPECT_EQ(MenuBar.captions[0], eighteen.substr(0, 15));
  EXPECT_EQ(MenuBar.headers[0].hotkey, 'A');
  EXPECT_EQ(+MenuBar.headers[0].x, 0);
  const std::string first = eighteen.substr(0, 15) + "  ";
  // The number of characters of bar text before this header: 15 of the cut caption and 2 spaces
  // make 17. Its x is the pixel width of the same 17 characters.
  EXPECT_EQ(MenuBar.headers[1].barLength, first.size());
  EXPECT_EQ(+MenuBar.headers[1].x, TextWidthTahoma(first));
  EXPECT_EQ(MenuBar.text, first + "Zwei");
  EXPECT_EQ(MenuBar.RightEnd(), TextWidthTahoma(first + "Zwei  "));
}

TEST_F(MenuBlocksTest, BlankBlockGivesEmptyMenus) {
  test::WriteMenuFile(folder, MenuFileBlocks({{MenuFileLine("X", 'x', 1)}, {}}));
  SideMenuLoad(1);
  // With the last index as its value, 0 can also mean one item, so the empty text below is needed
  // to tell a blank block. No menu at all gives kNoItem instead.
  EXPECT_EQ(SideMenu.itemCount, 0);
  EXPECT_EQ(SideMenu.texts[0], "");
  const MenuPopupEntries popup = PrepareMenuPopup(1);
  for (const std::string& caption : popup.captions) EXPECT_EQ(caption, "");
  // A block past the end of the file reads as blank lines too.
  SideMenuLoad(7);
  EXPECT_EQ(SideMenu.itemCount, 0);
  // A block of 0 or less is no menu at all.
  SideMenuLoad(-1);
  EXPECT_EQ(SideMenu.itemCount, kNoItem);
}

TEST_F(MenuBlocksTest, PanelGroupsFromKeyColumnAndEmptyLines) {
  test::WriteMenuFile(folder, MenuFileBlocks({{
                                  MenuFileLine("Eins", 'e', 3011),
                                  MenuFileLine("Versteckt", '0', 3113),
                                  MenuFileLine("", ' ', 0),  // break: an empty slot
                                  MenuFileLine("", ' ', 0),  // a second empty line adds nothing
                                  MenuFileLine("Zwei", '2', 68),  // new row first
                                  MenuFileLine("", ' ', 0),
                              }}));
  EnsureMenuTables();
  PanelNextSlot = 7;
  PanelAddMenuBlock(0);
  // The hidden line with key 0 takes no slot, so the break follows directly in slot 8.
  EXPECT_EQ(PanelSlots[7].caption, "Eins");
  EXPECT_EQ(PanelSlots[7].iconName, "OEFFNEN");
  EXPECT_EQ(PanelSlots[8].caption, "");  // the break
  EXPECT_EQ(PanelSlots[8].command, 0);
  // Slot 9 would be next, but key 2 starts a new row. Rows have six slots, 7 to 12 and then 13 to
  // 18, so the caption lands in 13. The trailing break takes 14 and leaves 15 as the next slot.
  EXPECT_EQ(PanelSlots[13].caption, "Zwei");
  EXPECT_EQ(PanelSlots[13].command, -68);  // selection mark from the icon table
  EXPECT_EQ(PanelNextSlot, 15);            // the trailing empty line is a break
}

TEST_F(MenuBlocksTest, PanelStopsAtItsLastSlotAndSkipsTheReliefHeaders) {
  std::vector<std::string> full;
  for (int i = 0; i < 26; ++i) full.push_back(MenuFileLine("S" + std::to_string(i), 's', 20));
  std::vector<std::vector<std::string>> blocks(45);
  blocks[0] = full;
  blocks[44] = {MenuFileLine("Datei", 'd', 9945), MenuFileLine("Edit", 'e', 9946),
                MenuFileLine("Auto", 'a', 9947), MenuFileLine("VTR", 'v', 9948)};
  test::WriteMenuFile(folder, MenuFileBlocks(blocks));
  EnsureMenuTables();
  PanelNextSlot = 7;
  // Five blocks of 26 lines ask for 130 slots where 114 are left, so the last block is cut off
  // partway.
  for (int i = 0; i < 5; ++i) PanelAddMenuBlock(0);
  EXPECT_EQ(PanelNextSlot, 121);
  EXPECT_EQ(PanelSlots[120].caption, "S9");  // 114 slots from 7: 4 blocks and 10 lines
  PanelAddSlot("zuviel", 1, "");
  // A slot added to a full panel is dropped and the index stays one past the last slot.
  EXPECT_EQ(PanelNextSlot, 121);

  PanelNextSlot = 7;
  PanelAddMenuBlock(44);
  EXPECT_EQ(PanelSlots[7].command, 9945);
  // The lines with 9946 and 9947 take no slots, so 9948 moves up right behind 9945.
  EXPECT_EQ(PanelSlots[8].command, 9948);
}

}  // namespace
}  // namespace pelo
