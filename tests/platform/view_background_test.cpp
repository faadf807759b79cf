/*
 * Checks what is drawn behind the tool paths: rulers, legend, sheet, frame and grid. The first
 * tests check the ruler and margin arithmetic by numbers alone; the fixture then draws on a
 * headless screen and reads pixels back. SetWorldWindow has to come before drawing and before At,
 * because both depend on the current mapping from millimetres to pixels. Settings such as
 * FrameSettings and ViewOptions are globals shared by all tests, so several tests put them back at
 * the end.
 */
#include "platform/view_background.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/drawing.h"
#include "platform/path_drawing.h"
#include "platform/pen_colors.h"
#include "platform/session_state.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::Drawn;
using test::HeadlessScreen;
using test::Rec;

TEST(RulerStepTest, OneTwoFiveStepsAndTheirDecimals) {
  struct Case {
    double scale, step;
    int decimals;
  } cases[] = {
      {0.37, 200, 0}, {3770, 0.05, 2}, {1, 50, 0},      {4, 20, 0},
      {50, 1, 0},     {200, 0.5, 1},   {0.001, 1e5, 0},  // b above 10000 uses 120 pixels
  };
  for (const Case& c : cases) {
    double step;
    int decimals;
    RulerStep(c.scale, step, decimals);
    // The tolerance grows with the step, so 0.05 and 100000 are held to the same relative
    // accuracy.
    EXPECT_NEAR(step, c.step, c.step * 1e-9) << c.scale;
    EXPECT_EQ(decimals, c.decimals) << c.scale;
  }
}

TEST(RulerLabelTest, AbsoluteValueWithoutTrailingZeros) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{-2.5, 2, "2.5"}, {200, 0, "200"}, {0.05, 2, "0.05"}, {3, 1, "3"}, {-0, 0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(RulerLabel(c.value, c.decimals), c.text) << c.value;
}

TEST(FrameMarginsTest, PercentagesAndSizesSharedWithinTheSheet) {
  // The sheet is 100 mm wide and 50 mm high, so 10 percent means 10 mm at the left or right but 5
  // mm at the top or bottom.
  WorkArea = {{0, 0, 0}, {0, 100, 50}};
  struct Case {
    float left, bottom, right, top;
    float l, b, r, t;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},
      {60, 10, 60, 10, 49.5f, 5, 49.5f, 5},  // 120 % of the width shared as 99 mm
      {-5, -2, 10, 0, 5, 2, 10, 0},          // 0 and below: the negated size in mm
  };
  for (const Case& c : cases) {
    // The order is flags, then left and bottom, then an unused-looking 0 in this table's calls,
    // then right and top; positive margins are percentages and negative ones millimetres.
    FrameSettings = {0, c.left, c.bottom, 0, c.right, c.top};
    float l, b, r, t;
    FrameMargins(l, b, r, t);
    EXPECT_FLOAT_EQ(l, c.l);
    EXPECT_FLOAT_EQ(b, c.b);
    EXPECT_FLOAT_EQ(r, c.r);
    EXPECT_FLOAT_EQ(t, c.t);
  }
  FrameSettings = {};
}

class ViewBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override { test::UseViewLayout(); }
  std::vector<std::uint32_t> Snapshot() { return screen.window().Screen().Pixels(); }
  // Takes world millimetres and reads the pixel they map to, so the checks can name places on the
  // sheet whatever the window is.
  ColorRef At(float x, float y) {
    std::int32_t sx, sy;
    WorldToScreen32(x, y, sx, sy);
    return screen.pixel(sx, sy);
  }

  test::TempProgramFolder folder;
  HeadlessScreen screen;
};

TEST_F(ViewBackgroundTest, WorkAreaOutsideTheViewDrawsNothing) {
  // The window spans 200 to 300 in both directions, beyond the sheet, so not a single pixel may
  // change.
  SetWorldWindow(PathBounds2D{{0, 0, 200}, {0, 100, 300}});
  const auto before = Snapshot();
  DrawWorkArea();
  EXPECT_EQ(Snapshot(), before);
  SetWorldWindow(PathBounds2D{{0, 0, 0}, {0, 100, 100}});
  DrawWorkArea();
  EXPECT_EQ(At(50, 50), ColorCodeToRGB(511));
}

TEST_F(ViewBackgroundTest, LegendStopsAtTheLastBoxAboveTheViewBottom) {
  PenMaxIndex = 49;
  ViewRect.bottom = 200;
  SetWorldWindow(PathBounds2D{{0, 0, 0}, {0, 100, 100}});
  // Boxes from y = 51 in steps of 20: the box from 171 to 191 is the last
  // with y + 20 below 200.
  EXPECT_EQ(screen.pixel(10, 51 + 6 * 20 + 3), Drawn(PenColorIndex(6)));
  // The next box would run from 191 to 211, past the view bottom at 200, so its place still shows
  // the panel colour.
  EXPECT_EQ(screen.pixel(10, 191 + 3), MakeRgb(220, 220, 255));
  // Hiding a layer shows only after ClearView has drawn the legend again; the mark is in column 3,
  // left of the pixel used for the pen colour.
  LayerVisible[2] = 0;
  ClearView();
  EXPECT_EQ(screen.pixel(3, 51 + 2 * 20 + 3), Drawn(15));
}

TEST_F(ViewBackgroundTest, FrameFlagsAboveSevenActAsSeven) {
  SetWorldWindow(PathBounds2D{{0, -10, -10}, {0, 110, 110}});
  FrameSettings = {7, 10, 10, 0, 10, 10};
  DrawWorkAreaFrame(true);
  const auto seven = Snapshot();
  ClearView();
  // Taken as bits, 9 is 8 + 1, and masking it with 7 would leave only 1. The picture must instead
  // equal the one for 7. ClearView comes first so that the earlier frame cannot make the two
  // pictures match.
  FrameSettings.flags = 9;
  DrawWorkAreaFrame(true);
  EXPECT_EQ(Snapshot(), seven);
  EXPECT_EQ(At(0, 100), Drawn(4));  // the outline
  EXPECT_EQ(At(0, 0), Drawn(14));   // the origin mark over it
}

TEST_F(ViewBackgroundTest, RulersShowTheirTicksAndZeroInColourOne) {
  SetWorldWindow(PathBounds2D{{0, -10, -10}, {0, 110, 110}});
  std::int32_t sx, sy;
  WorldToScreen32(0, 0, sx, sy);
  // The pixel 3 above the view lies on a tick of the top ruler, and the one 3 to the left on a
  // tick of the side ruler. Only the tick at zero has colour 1; the ones at 20 mm are black.
  EXPECT_EQ(screen.pixel(sx, ViewRect.top - 3), Drawn(1));
  EXPECT_EQ(screen.pixel(ViewRect.left - 3, sy), Drawn(1));
  WorldToScreen32(20, 20, sx, sy);  // 20 mm steps at about 3.2 pixels per mm
  EXPECT_EQ(screen.pixel(sx, ViewRect.top - 3), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(ViewRect.left - 3, sy), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(ViewRect.left + 40, ViewRect.top - 12), MakeRgb(180, 200, 230));
}

TEST_F(ViewBackgroundTest, FrameFileIsDrawnDashedOnRequestInTheDrawingModes) {
  SetWorldWindow(PathBounds2D{{0, -10, -10}, {0, 110, 110}});
  test::writeFileBytes("RAHMEN.TMP",
                       test::PathFileBytes({Rec(kPathMove, 10, 50), Rec(kPathDraw, 90, 50)}));
  auto line = [&] {
    int frame = 0, dashes = 0;
    // Samples the line at every millimetre from 11 to 89, which leaves out its end points. The
    // comparisons add 0 or 1, so the two sums count frame pixels and dash pixels.
    for (int x = 11; x < 90; ++x) {
      frame += At(static_cast<float>(x), 50) == Drawn(4);
      dashes += At(static_cast<float>(x), 50) == Drawn(WorkAreaColor);
    }
    return std::pair{frame, dashes};
  };
  struct Case {
    std::uint8_t options;
    std::uint16_t mode;
    bool drawn;
  } cases[] = {{64, 0, true}, {64, 3, true}, {64, 1, false}, {0, 0, false}};
  for (const Case& c : cases) {
    ViewOptions = c.options;
    WorkMode = c.mode;
    // Wipes the line of the previous case, which would otherwise be counted again in a case that
    // should draw nothing.
    ClearView();
    DrawWorkAreaFrame(false);
    const auto [frame, dashes] = line();
    // A dashed line must show both colours more than ten times among the 79 samples; a solid line
    // in either colour fails.
    EXPECT_EQ(frame > 10 && dashes > 10, c.drawn) << int(c.options) << " " << c.mode;
  }
  ViewOptions = 0;
  WorkMode = 0;
}

// The whole background with a square drawn over it, written as a picture
// for a look by eye; the checks pin the places of its parts.
TEST_F(ViewBackgroundTest, ScreenshotOfASquareOverTheFramedWorkArea) {
  GridStepX = GridStepY = 10;
  FrameSettings = {7, 10, 10, 0, 10, 10};
  GridLinesShown = 1;
  SetWorldWindow(PathBounds2D{{0, -10, -10}, {0, 110, 110}});
  DrawGridDots();
  DrawWorkAreaFrame(true);
  test::writeFileBytes("SQUARE.TMP",
                       test::PathFileBytes({Rec(kPathPen, 1, 0), Rec(kPathMove, 20, 20),
                                            Rec(kPathDraw, 80, 20), Rec(kPathDraw, 80, 80),
                                            Rec(kPathDraw, 20, 80), Rec(kPathDraw, 20, 20)}));
  // The square is drawn last, so its edges cover the grid and the sheet where they meet.
  DrawPathFile("SQUARE.TMP", kRopCopyPen, 12, 0);
  GridLinesShown = 0;
  // The picture is written only if the variable names a folder; the checks below run either way.
  if (const char* dir = std::getenv("PELO_SCREENSHOT_DIR"))
    screen.window().WritePicture(std::string(dir) + "/view_background.bmp");

  EXPECT_EQ(At(50, 20), Drawn(PenColorIndex(1)));  // the square
  EXPECT_EQ(At(20, 50), Drawn(PenColorIndex(1)));
  EXPECT_EQ(At(40, 60), ColorCodeToRGB(511));  // the sheet inside it
  EXPECT_EQ(At(105, 50), ViewFillRGB);         // the view outside the sheet
  EXPECT_EQ(At(100, 50), Drawn(4));            // the sheet's outline
  EXPECT_EQ(screen.pixel(ViewRect.left - 7, ViewRect.top + 100), MakeRgb(180, 200, 230));
  EXPECT_EQ(screen.pixel(10, LegendRect.top + 20 + 3), Drawn(PenColorIndex(1)));
  EXPECT_EQ(screen.pixel(ViewRect.right, ViewRect.top + 100), Drawn(8));
}

}  // namespace
}  // namespace pelo
