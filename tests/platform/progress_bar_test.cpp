/*
 * Draws the progress bar and text cells on a headless screen and checks single pixels or whole
 * snapshots. The fixture lays out the views and switches the bar on, since the progress calls draw
 * nothing while ProgressEnabled is 0. ProgressStart sets the total, then steps and ticks move
 * ProgressBarEnd, which is shared global state and must be read after the call under test.
 */
#include "platform/progress_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"

namespace pelo {
namespace {

using test::Drawn;
using test::HeadlessScreen;

class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseViewLayout();
    ProgressEnabled = 1;
  }
  void TearDown() override { ProgressEnabled = 0; }
  std::vector<std::uint32_t> Snapshot() { return screen.window().Screen().Pixels(); }
  int BarLeft() const { return ScreenMaxX - 175; }
  int BarRow() const { return SidePanelRect.top + 10; }

  HeadlessScreen screen;
};

// A total of 0 is stored as 1, so a single step of 1 already fills the bar.
TEST_F(ProgressBarTest, NoTotalAndStepOneGiveAFullBarAndHundredPercent) {
  ProgressStart(0);
  EXPECT_EQ(ProgressTotal, 1);
  ProgressStep(1);
  EXPECT_EQ(ProgressBarEnd, ScreenMaxX);
  EXPECT_EQ(screen.pixel(BarLeft() + 5, BarRow()), Drawn(12));
  EXPECT_EQ(screen.pixel(ScreenMaxX - 5, BarRow()), Drawn(12));
  // The black percentage text sits around the middle of the bar.
  int text = 0;
  // The bar is 175 pixels wide with its middle near 87, so offsets 60 to 114 enclose the text.
  for (int x = BarLeft() + 60; x < BarLeft() + 115; ++x)
    for (int y = SidePanelRect.top; y <= SidePanelRect.top + 16; ++y)
      text += screen.pixel(x, y) == MakeRgb(0, 0, 0);
  EXPECT_GT(text, 10);
}

TEST_F(ProgressBarTest, HalfWayFillsHalfAndLeavesTheRestFace) {
  ProgressStart(200);
  ProgressStep(100);
  EXPECT_EQ(ProgressBarEnd, BarLeft() + 88);  // 87.5 rounds to even
  EXPECT_EQ(screen.pixel(BarLeft() + 20, BarRow()), Drawn(12));
  EXPECT_EQ(screen.pixel(BarLeft() + 150, BarRow()), Drawn(260));
}

TEST_F(ProgressBarTest, AStepThatDoesNotLengthenTheBarDrawsNothing) {
  // With 175 pixels for 1000 units, 400 gives 70.0 and 401 gives 70.175, which both round to pixel
  // 70.
  ProgressStart(1000);
  ProgressStep(400);
  const auto before = Snapshot();
  ProgressStep(400);
  ProgressStep(401);  // still the same pixel
  ProgressUpdate(400);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ProgressBarTest, TickMovesTheMarkerOnceEveryTotalCalls) {
  ProgressStart(3);
  const int end = ProgressBarEnd;
  const auto before = Snapshot();
  ProgressTick();
  ProgressTick();
  EXPECT_EQ(ProgressBarEnd, end);
  EXPECT_EQ(Snapshot(), before);
  ProgressTick();
  EXPECT_EQ(ProgressBarEnd, end + 1);
  // The snapshot is a flat list of rows, so a pixel's index is row times width plus x.
  EXPECT_NE(screen.pixel(end + 1, BarRow()),
            before[BarRow() * screen.window().ClientWidth() + end + 1]);
}

TEST_F(ProgressBarTest, NothingIsDrawnWhileDisabled) {
  ProgressEnabled = 0;
  const auto before = Snapshot();
  ProgressStart(10);
  ProgressStep(10);
  ProgressTick();
  ProgressClear();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ProgressBarTest, TextCellBackgroundOfCode260IsTheCellGrey) {
  struct Case {
    ColorCode back;
    bool inverse;
    ColorRef expected;
  } cases[] = {
      {260, false, MakeRgb(192, 192, 200)},
      {12, false, Drawn(12)},
      // Inverse swaps: the text colour becomes the background.
      {261, true, MakeRgb(0, 0, 0)},
  };
  for (const Case& c : cases) {
    TextCellOut(2, 3, "  ", c.back, kColorBlack, c.inverse);
    // Cells are 8 by 16 pixels: column 2 starts at x 16, two blanks end at x 31, and row 3 covers
    // y 48 to 63. Blanks leave just the background to be seen.
    EXPECT_EQ(screen.pixel(16, 16 * 3 + 4), c.expected) << c.back;
    EXPECT_EQ(screen.pixel(31, 16 * 3 + 15), c.expected) << c.back;
  }
  // Cleared here so that the 1 read at the end cannot be left over from the cells drawn above.
  MovePending = 0;
  const auto before = Snapshot();
  TextCellOut(2, 3, "", 12, kColorBlack, false);
  EXPECT_EQ(Snapshot(), before);
  TextCellOut(2, 3, "a", 12, kColorBlack, false);
  EXPECT_EQ(MovePending, 1);
}

TEST_F(ProgressBarTest, CellGlyphsUnderscoreAndEmptyControlCharacters) {
  SetColor(kColorBlack);
  const auto before = Snapshot();
  DrawCellString(100, 200, "\x02");
  EXPECT_EQ(Snapshot(), before);
  DrawCellString(100, 200, "_");
  for (int x = 100; x <= 110; ++x)
    EXPECT_EQ(screen.pixel(x, 208) == MakeRgb(0, 0, 0), x >= 101 && x <= 108) << x;
  // Character 24 (arrow up): its top row is the single bit 16.
  DrawCellString(200, 200, "\x18");
  // The leftmost pixel is bit 128, so bit 16 is the fourth one, at x 203.
  for (int x = 200; x < 208; ++x)
    EXPECT_EQ(screen.pixel(x, 200) == MakeRgb(12, 12, 12), x == 203) << x;
}

TEST(TrimRightTest, RemovesTrailingBlanksOnly) {
  std::string s = "  ab  ";
  TrimRight(s);
  EXPECT_EQ(s, "  ab");
  s = "   ";
  TrimRight(s);
  EXPECT_EQ(s, "");
}

}  // namespace
}  // namespace pelo
