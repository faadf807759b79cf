/*
 * Drives the tool library dialog with scripted clicks and keys to test its preset panel and its
 * right-click copy menu. Each test queues all its input first, then run() opens the dialog, and
 * the tool table is checked after F1 has closed it. FillToolCopyMenu is also called directly, to
 * find where an entry lies and to see which entries are enabled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "dialogs/selection_list.h"
#include "platform/message_texts.h"
#include "tests/toolpath/tool_dialog_fixture.h"
#include "toolpath/ui/tool_presets_panel.h"

namespace pelo {
namespace {

using test::kEnter;
using test::kScanF1;
using test::kScanPgDn;

class ToolCopyMenuTest : public test::ToolDialogTest {
 protected:
  // The defaults describe a dialog on its first page with the full table in use. The clipboard is
  // left empty, so the paste entry is disabled here.
  ToolDialogState state(int current, int top = 0, int highest = 199, int page = 0) {
    ToolDialogState s;
    s.tools = &table;
    s.current = current;
    s.top = top;
    s.highest = highest;
    s.page = page;
    return s;
  }
  // The middle of entry n of the menu that a right click at (x, y) on an
  // area opens while tool `current` is current.
  std::pair<int, int> entry(int current, int area, int x, int y, int n) {
    ToolDialogState s = state(current);
    SelectionList list;
    int selector = 0;
    EXPECT_TRUE(FillToolCopyMenu(list, s, area, x, y, selector));
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    // Entries are counted from 1 as in the menu, the areas from 0.
    const ClickArea& a = l.entryAreas[static_cast<std::size_t>(n - 1)];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // A right click on an area of the dialog and a click on entry n.
  void menu(int current, int area, int x, int y, int n) {
    const auto [ex, ey] = entry(current, area, x, y, n);
    script.click(x, y, 4).click(ex, ey);
  }
  // Built just as the fixture fills the table, so it equals a tool that has not been touched.
  ToolRecord fresh(int i) {
    ToolRecord t{};
    InitToolRecord(t, static_cast<std::int16_t>(PenColorIndex(i)));
    return t;
  }
  // Comparing the bytes catches a change in any field, not just the ones a test names.
  static bool Same(const ToolRecord& a, const ToolRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

TEST_F(ToolCopyMenuTest, APresetFillsTheToolAndKeepsItsColour) {
  const std::int16_t colour = table.tools[0].ToolColor;
  // The presets themselves have colour 0, so a tool of colour 0 could not show that its colour was
  // kept.
  ASSERT_NE(colour, 0);
  const PresetBox b = ToolPresetBox(4, 2);
  // The first click opens the preset panel, the second picks the cutter in row 4, column 2.
  script.click(kButtonX, ButtonY(4)).click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  script.extended(kScanF1);
  EXPECT_TRUE(run(0));
  const ToolRecord& t = table.tools[0];
  EXPECT_EQ(+t.BallRadius, 0.5f);
  EXPECT_EQ(+t.FlankAngle, 20.0f);
  EXPECT_EQ(+t.ShankRadius, 2.0f);
  EXPECT_EQ(+t.FeedXY, 1.0f);
  EXPECT_EQ(+t.PlungeFeed, 0.8f);
  EXPECT_EQ(+t.SpindleSpeed, 40000.0f);
  EXPECT_EQ(+t.ChangeStation, 1);
  EXPECT_EQ(+t.ToolColor, colour);
  EXPECT_EQ(t.Name.str(), GetMessageText(2894, -40));

  // The cancel button leaves the tool alone.
  const ToolRecord before = table.tools[0];
  script.click(kButtonX, ButtonY(4)).click(631 - 15, 9 + 15).extended(kScanF1);
  EXPECT_TRUE(run(0));
  EXPECT_TRUE(Same(table.tools[0], before));
}

TEST_F(ToolCopyMenuTest, PasteTakesOnlyTheCopiedFieldWhereverItIsClicked) {
  table.tools[0].FeedXY = 4.5f;
  table.tools[0].Name.set("Quelle");
  // Entry 1 copies the feed of tool 0, then page down makes tool 1 current.
  menu(0, 16, kDetailX, FieldY(16), 1);
  script.extended(kScanPgDn);
  // The paste is clicked on the name row, yet the feed must arrive and the name must stay empty.
  // The field is remembered by the copy, not taken from the place of the paste.
  menu(1, 9, kDetailX, FieldY(9), 2);
  script.extended(kScanF1);
  EXPECT_TRUE(run(0));
  ToolRecord expected = fresh(1);
  expected.FeedXY = 4.5f;
  EXPECT_TRUE(Same(table.tools[1], expected));
}

TEST_F(ToolCopyMenuTest, PasteIsDisabledWhileTheClipboardIsEmpty) {
  table.tools[0].FeedXY = 4.5f;
  const ToolTable before = table;
  menu(0, 16, kDetailX, FieldY(16), 2);
  script.extended(kScanF1);
  EXPECT_TRUE(run(0));
  EXPECT_EQ(std::memcmp(&table, &before, sizeof table), 0);

  ToolDialogState s = state(0);
  SelectionList list;
  int selector = 0;
  ASSERT_TRUE(FillToolCopyMenu(list, s, 16, 100, 100, selector));
  EXPECT_EQ(selector, 16);
  // Index 1 is the paste entry. Its colour differs from that of the copy entry as long as there is
  // nothing to paste.
  const std::uint8_t disabled = list.colours[1];
  EXPECT_NE(disabled, list.colours[0]);
  s.clipboard = table.tools[0];
  // Fills the same list again, so the old entries have to be replaced: if new ones were appended,
  // index 1 would still have the disabled colour.
  FillToolCopyMenu(list, s, 16, 100, 100, selector);
  EXPECT_EQ(list.colours[1], list.colours[0]);
  // Areas without a value open no menu; the step rows only on their pages.
  EXPECT_FALSE(FillToolCopyMenu(list, s, kAreaPresets, 100, 100, selector));
  EXPECT_FALSE(FillToolCopyMenu(list, s, 21, 100, 100, selector));
  s.page = 2;
  EXPECT_TRUE(FillToolCopyMenu(list, s, 21, 100, 100, selector));
}

TEST_F(ToolCopyMenuTest, TheWholeToolToAllToolsKeepsTheirColours) {
  table.tools[0].Name.set("Alle");
  table.tools[0].TipRadius = 1.5f;
  // A right click on a list row stands for the whole tool, and entry 3 copies it to the others.
  menu(0, kAreaFirstListRow, kDetailX, ListY(0), 3);
  script.extended(kScanF1);
  EXPECT_TRUE(run(0));
  int changed = 0;
  for (int i = 1; i < kToolCount; ++i) {
    changed += table.tools[i].Name.str() == "Alle" && table.tools[i].TipRadius == 1.5f;
    EXPECT_EQ(+table.tools[i].ToolColor, PenColorIndex(i)) << i;
  }
  // All 200 tools except the source.
  EXPECT_EQ(changed, 199);
}

TEST_F(ToolCopyMenuTest, AListedCopyStopsAtAWrongNumber) {
  table.tools[0].FeedXY = 4.5f;
  const ToolTable before = table;
  menu(0, 16, kDetailX, FieldY(16), 4);
  // 1 is a valid number and 250 is not. Tool 1 must stay unchanged too, so nothing may be copied
  // before the whole list has been read.
  script.text("1,250").keys({kEnter});
  script.extended(kScanF1);
  EXPECT_TRUE(run(0));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.texts()[0], "Fehler in der Zahleneingabe!");
  EXPECT_EQ(boxes.texts()[1], GetMessageText(3640, -40) + "!");
  EXPECT_EQ(std::memcmp(&table, &before, sizeof table), 0);

  // The highest index is one of the tools a list can name.
  boxes.boxes.clear();
  menu(0, 16, kDetailX, FieldY(16), 4);
  script.text("3, 198-199").keys({kEnter});
  script.extended(kScanF1);
  EXPECT_TRUE(run(0));
  EXPECT_TRUE(boxes.boxes.empty());
  for (int i : {3, 198, 199}) EXPECT_EQ(+table.tools[i].FeedXY, 4.5f) << i;
  // Tool 4 is not listed and keeps the default feed.
  EXPECT_EQ(+table.tools[4].FeedXY, 2.0f);
}

}  // namespace
}  // namespace pelo
