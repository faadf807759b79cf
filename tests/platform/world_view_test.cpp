/*
 * Checks how world coordinates map to pixels and what the world drawing calls put on the screen.
 * Most tests take a snapshot of the whole screen, draw, and count the pixels that differ, so a
 * stray pixel fails as surely as a lacking one. The pen position, a pending move and the last
 * operation are kept in globals between calls: WorldMoveTo sets the start, and each line begins
 * where the one before it ended. The fixture's scale of one pixel per unit lets lengths in world
 * units be read as pixel counts.
 */
#include "platform/world_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "platform/drawing.h"
#include "platform/path_drawing.h"
#include "tests/platform/view_test_support.h"

namespace pelo {
namespace {

using test::Drawn;
using test::HeadlessScreen;

class WorldViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without rulers and legend the view covers x 21 to 463 and y 51 to 479.
    test::UseViewLayout(false, false);
    // A box of size 0 gives the window 0..40 by 0..30 at one pixel per unit.
    SetWorldWindow(PathBounds2D{{0, 5, 5}, {0, 5, 5}});
    SetDrawMode(kRopCopyPen, 12);
  }
  std::vector<std::uint32_t> Snapshot() { return screen.window().Screen().Pixels(); }
  // A pixel drawn again in the colour it already had does not count as changed.
  int Changed(const std::vector<std::uint32_t>& before) {
    const auto now = Snapshot();
    int n = 0;
    for (std::size_t i = 0; i < now.size(); ++i) n += now[i] != before[i];
    return n;
  }
  // Looks for colour code 12, the pen colour set in SetUp.
  bool Red(float x, float y) {
    std::int32_t sx, sy;
    WorldToScreen32(x, y, sx, sy);
    return screen.pixel(sx, sy) == Drawn(12);
  }

  HeadlessScreen screen;
};

// The window starts at 0, 0 and is not centred on the fixture's point 5, 5.
TEST_F(WorldViewTest, EmptyFitBoxShowsFortyByThirtyAtScaleOne) {
  EXPECT_EQ(WorldMinX, 0);
  EXPECT_EQ(WorldMinY, 0);
  EXPECT_EQ(WorldMaxX, 40);
  EXPECT_EQ(WorldMaxY, 30);
  EXPECT_EQ(ScaleX, 1);
  EXPECT_EQ(ScaleY, 1);
}

TEST_F(WorldViewTest, FittedBoxLiesInsideTheViewWithItsMargin) {
  SetWorldWindow(PathBounds2D{{0, 0, 0}, {0, 100, 100}});
  const int h = ViewRect.bottom - ViewRect.top;
  // The view is 428 pixels high. Less a margin of 4 at top and bottom that leaves 420 for 100
  // units, a scale of 4.2. The height decides, as the width of 442 has room to spare.
  EXPECT_FLOAT_EQ(ScaleY, (h - 8) / 100.0f);
  EXPECT_EQ(ScaleX, ScaleY);
  std::int16_t sx, sy;
  WorldToScreen(0, 0, sx, sy);
  EXPECT_EQ(sx, ViewRect.left + 4);
  EXPECT_EQ(sy, ViewRect.bottom - 4);
  WorldToScreen(100, 100, sx, sy);
  // Only y is checked at this corner: the spare width lies to the right of the box, so x does not
  // end at the margin.
  EXPECT_EQ(sy, ViewRect.top + 4);
  float x, y;
  ScreenToWorld(ViewRect.left + 4, ViewRect.bottom - 4, x, y);
  EXPECT_NEAR(x, 0, 1e-4);
  EXPECT_NEAR(y, 0, 1e-4);
  EXPECT_EQ(+LastFitRect.max.x, 100);
}

TEST_F(WorldViewTest, TinyViewFallsBackToTheUnitWindow) {
  // Of 9 pixels the two margins of 4 leave just 1, too little to fit a box into.
  ViewRect.right = static_cast<std::int16_t>(ViewRect.left + 9);
  SetWorldWindow(PathBounds2D{{0, 0, 0}, {0, 100, 100}});
  EXPECT_EQ(WorldMaxX, 1);
  EXPECT_EQ(WorldMaxY, 1);
  EXPECT_EQ(ScaleX, 1);
}

// The limit is 32000, not the 32767 of the type. Screen y grows downwards, so a far negative world
// y gives +32000. The 32-bit function clamps in the same way.
TEST_F(WorldViewTest, FarPointsClampToTheSixteenBitRange) {
  struct Case {
    float x, y;
    std::int32_t sx, sy;
  } cases[] = {
      {-1e7f, 5, -32000, ViewRect.bottom - 5},
      {1e7f, 5, 32000, ViewRect.bottom - 5},
      {5, -1e7f, ViewRect.left + 5, 32000},
      {5, 1e7f, ViewRect.left + 5, -32000},
  };
  for (const Case& c : cases) {
    std::int16_t sx, sy;
    WorldToScreen(c.x, c.y, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.x << " " << c.y;
    EXPECT_EQ(sy, c.sy) << c.x << " " << c.y;
    std::int32_t sx32, sy32;
    WorldToScreen32(c.x, c.y, sx32, sy32);
    EXPECT_EQ(sx32, c.sx);
    EXPECT_EQ(sy32, c.sy);
  }
}

TEST_F(WorldViewTest, LineOutsideMovesOnlyAndTheNextStartsAtItsEntryPoint) {
  WorldMoveTo(-20, 10);
  const auto before = Snapshot();
  // Nothing is drawn, yet the pen has to move to -5, because the next line starts there.
  WorldLineTo(-5, 10);
  EXPECT_EQ(Changed(before), 0);
  EXPECT_EQ(PendingX, -5);
  EXPECT_EQ(LastWorldOp, 10);
  WorldLineTo(10, 10);
  // From the window's left edge x = 0 to 10, the end left out.
  EXPECT_EQ(Changed(before), 10);
  EXPECT_TRUE(Red(0, 10));
  EXPECT_TRUE(Red(9, 10));
}

TEST_F(WorldViewTest, LineBackIntoTheWindowStartsAtItsOwnEntryPoint) {
  WorldMoveTo(30, 5);
  WorldLineTo(60, 5);  // drawn up to the right edge x = 40
  EXPECT_TRUE(Red(35, 5));
  WorldLineTo(60, 20);  // wholly outside
  const auto before = Snapshot();
  WorldLineTo(30, 20);
  EXPECT_TRUE(Red(35, 20));
  // Nothing joins the old edge point (40, 5) to the new entry (40, 20).
  EXPECT_FALSE(Red(40, 12));
  // The line runs from the edge at x = 40 down to 31; the pixel at its end, 30, is left out.
  EXPECT_EQ(Changed(before), 10);
}

// Lines given together put the pixels and leave the pen where lines given
// one by one do, for runs inside the window, over its edges, through NaN
// and in XOR mode.
TEST_F(WorldViewTest, LinesGivenTogetherDrawAsLinesGivenOneByOne) {
  // The fixed seed repeats the same points, so a failure can be run again.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coord(-15, 55);
  std::vector<WorldXY> points;
  // Scaling puts these points at x -1 to 41 and y -1 to 27: most lines stay inside the window and
  // a few just cross its edge. The 100 points after them reach up to 15 units outside.
  for (int i = 0; i < 400; ++i)
    points.push_back({coord(random) * 0.6f + 8, coord(random) * 0.4f + 5});
  for (int i = 0; i < 100; ++i) points.push_back({coord(random), coord(random)});
  // The valid point after the NaN shows whether both ways of drawing recover alike.
  points.push_back({std::nanf(""), 3});
  points.push_back({10, 10});
  for (int rop : {kRopCopyPen, kRopXorPen}) {
    auto draw = [&](bool together) {
      // Both runs need the same white ground, above all in XOR mode, where the result depends on
      // what was there before.
      screen.window().Screen().Fill(0x00FFFFFF);
      SetDrawMode(rop, 12);
      WorldMoveTo(-3, 4);
      if (together)
        WorldLinesTo(points.data(), points.size());
      else
        for (const WorldXY& p : points) WorldLineTo(p.x, p.y);
      WorldLineTo(20, 20);  // starts where the pen was left
      return std::make_tuple(Snapshot(), PendingX, PendingY, +MovePending, +LastWorldOp);
    };
    EXPECT_EQ(draw(true), draw(false)) << rop;
  }
}

// Only the first segment after a move can be a point. The same call repeated is an ordinary line
// of length 0, which draws nothing.
TEST_F(WorldViewTest, ZeroLengthFirstSegmentIsAPointMarker) {
  PointMarkMode = 1;
  WorldMoveTo(20, 15);
  WorldLineToOrPoint(20, 15);
  EXPECT_EQ(LastWorldOp, 10);
  // Marker 7: a cross of +-3 pixels and an octagon around it.
  EXPECT_TRUE(Red(17, 15));
  EXPECT_TRUE(Red(20, 17));
  const auto before = Snapshot();
  WorldLineToOrPoint(20, 15);  // now a line of length 0
  EXPECT_EQ(Changed(before), 0);
  EXPECT_EQ(LastWorldOp, 10);

  PointMarkMode = 0;
  // The move makes the next segment a first one again, so what keeps the marker away is
  // PointMarkMode 0.
  WorldMoveTo(10, 10);
  const auto unmarked = Snapshot();
  WorldLineToOrPoint(10, 10);
  EXPECT_EQ(Changed(unmarked), 0);
}

TEST_F(WorldViewTest, MarkersAreDrawnOnlyInsideTheView) {
  const int y = (ViewRect.top + ViewRect.bottom) / 2;
  auto before = Snapshot();
  DrawMarkerAtScreen(9, ViewRect.right + 1, y);
  EXPECT_EQ(Changed(before), 0);
  // The right edge itself still belongs to the view; one pixel further does not.
  DrawMarkerAtScreen(9, ViewRect.right, y);
  EXPECT_GT(Changed(before), 0);
  before = Snapshot();
  // Marker number 16 draws nothing, even well inside the view.
  DrawMarkerAtScreen(16, ViewRect.left + 50, y);
  EXPECT_EQ(Changed(before), 0);
  // The filled squares cover 7 by 7 and 9 by 9 pixels.
  DrawMarkerAtScreen(9, ViewRect.left + 50, y);
  EXPECT_EQ(Changed(before), 49);
  DrawMarkerAtScreen(12, ViewRect.left + 100, y);
  // Counted from the same snapshot, so the 81 new pixels add to the 49 already there.
  EXPECT_EQ(Changed(before), 49 + 81);
}

TEST_F(WorldViewTest, GridDotsNeedMoreThanFourPixelsPerStep) {
  // Four pixels per unit.
  const float units = (ViewRect.bottom - ViewRect.top - 8) / 4.0f;
  SetWorldWindow(PathBounds2D{{0, 0, 0}, {0, 50, units}});
  ASSERT_FLOAT_EQ(ScaleY, 4);
  GridStepX = GridStepY = 1;
  auto before = Snapshot();
  DrawGridDots();
  EXPECT_EQ(GridShown, 0);
  EXPECT_EQ(Changed(before), 0);
  GridStepX = GridStepY = 2;
  DrawGridDots();
  EXPECT_EQ(GridShown, 1);
  std::int32_t sx, sy;
  WorldToScreen32(10, 10, sx, sy);
  EXPECT_EQ(screen.pixel(sx, sy), MakeRgb(8, 8, 8));
  // A grid dot is a single pixel wide.
  EXPECT_NE(screen.pixel(sx + 1, sy), MakeRgb(8, 8, 8));
}

TEST_F(WorldViewTest, LabelSitsRightOfItsPointOrLeftAtTheEdge) {
  // Returns the leftmost and rightmost columns the label changed. Pixels are stored row by row, so
  // the index modulo the width is the column.
  auto labelBox = [&](float x, float y) {
    const auto before = Snapshot();
    DrawWorldLabel("AB", kColorBlack, x, y);
    const auto now = Snapshot();
    int minX = 1 << 30, maxX = -1;
    const int w = screen.window().ClientWidth();
    for (std::size_t i = 0; i < now.size(); ++i)
      if (now[i] != before[i]) {
        minX = std::min(minX, static_cast<int>(i % w));
        maxX = std::max(maxX, static_cast<int>(i % w));
      }
    return std::pair{minX, maxX};
  };
  std::int32_t sx, sy;
  WorldToScreen32(10, 10, sx, sy);
  EXPECT_EQ(labelBox(10, 10).first, sx + 3);
  // Near the right edge the label goes to the left of its point.
  float edgeX, edgeY;
  ScreenToWorld(ViewRect.right - 2, sy, edgeX, edgeY);
  WorldToScreen32(edgeX, edgeY, sx, sy);
  EXPECT_LT(labelBox(edgeX, edgeY).second, sx);
}

}  // namespace
}  // namespace pelo
