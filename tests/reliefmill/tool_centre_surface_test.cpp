/*
 * Checks the cutter profile, the kernel built from it and the sweep that turns a relief surface
 * into the surface of tool centres. A CutterShape goes through BuildToolKernel, and
 * SweepToolKernel then applies the kernel to a source grid and writes a second grid of the same
 * size. Small grids have results that can be worked out by hand, while a random grid with gaps
 * compares the fast sweep with the plain reference.
 */
#include "reliefmill/tool_centre_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pelo {
namespace {

// Owns the cells and exposes them through view, whose row pointers lead into cells. Resizing cells
// would leave them dangling, and a copied Grid would have a view of the original's cells.
struct Grid {
  int rows, cols;
  std::vector<std::int16_t> cells;
  HeightRows view;
  Grid(int r, int c, std::int16_t fill)
      : rows(r), cols(c), cells(static_cast<std::size_t>(r) * c, fill) {
    view.rows = r;
    view.columns = c;
    for (int i = 0; i < r; ++i) view.row.push_back(cells.data() + static_cast<std::size_t>(i) * c);
  }
  // Row first, then column, without a range check.
  std::int16_t& at(int i, int j) { return cells[static_cast<std::size_t>(i) * cols + j]; }
};

TEST(CutterProfile, ShapesAndReach) {
  CutterShape ball{0, 0, 1, 1};
  EXPECT_DOUBLE_EQ(CutterProfileHeight(ball, 0), 0);
  EXPECT_NEAR(CutterProfileHeight(ball, 1), 1, 1e-12);
  // At 0.6 of a unit radius the ball has risen by 1 - 0.8 = 0.2.
  EXPECT_NEAR(CutterProfileHeight(ball, 0.6), 1 - std::sqrt(1 - 0.36), 1e-12);
  // -1 means that the radius lies outside the cutter, so it must not be read as a height.
  EXPECT_EQ(CutterProfileHeight(ball, 1.01), -1);
  CutterShape flat{2, 0, 0, 2};
  EXPECT_EQ(CutterProfileHeight(flat, 1.9), 0);
  EXPECT_EQ(CutterProfileHeight(flat, 2.1), -1);
  CutterShape cone{0.1f, 45, 0, 3};
  // Radius 1.1 is 1.0 outside the tip radius of 0.1, and at 45 degrees the flank rises by the same
  // 1.0. CutterReach is the inverse and leads back to 1.1.
  EXPECT_NEAR(CutterProfileHeight(cone, 1.1), 1.0, 1e-6);
  EXPECT_NEAR(CutterReach(cone, 1.0), 1.1, 1e-6);
  EXPECT_NEAR(CutterReach(cone, 100.0), 3.0, 1e-6);  // capped at the shank
  EXPECT_NEAR(CutterReach(ball, 0.5), std::sqrt(1 - 0.25), 1e-12);
  // A bull-nose: flat bottom, corner arc, then the flank.
  CutterShape bull{1, 30, 0.5f, 3};
  double a = CutterProfileHeight(bull, 1.2), b = CutterProfileHeight(bull, 2.5);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
}

TEST(ToolCentreSurface, PassCountOfBallCutters) {
  const double step = 0.1;
  auto passes = [&](float r, float tip = 0, float angle = 0) {
    return ToolCentrePassCount(2, CutterShape{tip, angle, r, r}, step);
  };
  EXPECT_EQ(passes(3.0f), 2);   // 30 x step
  EXPECT_EQ(passes(0.7f), 1);   // 7 x step
  EXPECT_EQ(passes(10.0f), 4);  // 100 x step
  // A tip radius or a flank angle rules out extra passes, even at 100 x step.
  EXPECT_EQ(passes(10.0f, 0.5f), 1);
  EXPECT_EQ(passes(10.0f, 0, 10), 1);
  EXPECT_EQ(ToolCentrePassCount(5, CutterShape{0, 0, 10, 10}, step), 1);
}

TEST(ToolCentreSurface, FlatCutterOverOneRaisedCellGivesADisc) {
  Grid src(41, 41, 0), dst(41, 41, 0);
  src.at(20, 20) = 1000;
  ToolKernel kernel;
  ASSERT_TRUE(BuildToolKernel(CutterShape{1.0f, 0, 0, 1.0f}, 0.1, 0.1, 0.01, 41, 41, kernel));
  // 1.0 / 0.1 gives 10 cells on each side plus the centre cell.
  EXPECT_EQ(kernel.countX, 21);
  ASSERT_TRUE(SweepToolKernel(2, kernel, src.view, dst.view, 0, 0));
  for (int i = 0; i < 41; ++i)
    for (int j = 0; j < 41; ++j) {
      // The small allowance keeps cells exactly on the rim inside despite rounding, such as offset
      // (6, 8), which is 10 steps away.
      double d = std::hypot(i - 20, j - 20) * 0.1;
      EXPECT_EQ(dst.at(i, j), d <= 1.0 + 1e-9 ? 1000 : 0) << i << "," << j;
    }

  // The kernel is wider than this grid, so it overhangs the edges everywhere; a level surface must
  // still come out unchanged.
  Grid flat(12, 9, 250), out(12, 9, 0);
  ASSERT_TRUE(SweepToolKernel(2, kernel, flat.view, out.view, 250, 0));
  EXPECT_EQ(out.cells, flat.cells);
}

TEST(ToolCentreSurface, GapsNeverPullTheSurfaceDown) {
  Grid src(5, 7, kReliefMissing), dst(5, 7, 0);
  src.at(2, 1) = 100;
  src.at(2, 2) = -500;  // the lowest present height
  ToolKernel kernel;
  // A ball whose entries reach far below the lowest height.
  ASSERT_TRUE(BuildToolKernel(CutterShape{0, 0, 0.3f, 0.3f}, 0.1, 0.1, 0.0001, 5, 7, kernel));
  for (int mode : {0, 1, 2}) {
    ASSERT_TRUE(SweepToolKernel(mode, kernel, src.view, dst.view, -500, 0));
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 7; ++j) {
        std::int16_t h = dst.at(i, j);
        if (h != kReliefMissing) {
          EXPECT_GE(h, -500) << mode << ": " << i << "," << j;
        }
      }
    EXPECT_EQ(dst.at(2, 1), 100);
    // From the -500 one cell away the ball gives about -672, from the 100 two cells away about
    // -664. The higher one wins and is then raised to the lowest height, -500.
    EXPECT_EQ(dst.at(2, 3), -500) << mode;            // gap beside present cells: filled, clamped
    EXPECT_EQ(dst.at(2, 6), kReliefMissing) << mode;  // nothing in reach
  }
}

TEST(ToolCentreSurface, FastSweepEqualsTheReferenceBitForBit) {
  std::mt19937 rng(12345);
  const int rows = 37, cols = 53;
  Grid src(rows, cols, 0);
  std::uniform_int_distribution<int> height(-3000, 3000), gap(0, 9);
  // About one cell in ten becomes a gap.
  for (auto& c : src.cells)
    c = gap(rng) == 0 ? kReliefMissing : static_cast<std::int16_t>(height(rng));
  std::int16_t lowest = 32767;
  for (auto c : src.cells)
    if (c != kReliefMissing) lowest = std::min(lowest, c);

  const CutterShape cutters[] = {
      {0, 0, 0.8f, 0.8f},      // ball
      {0.6f, 0, 0, 0.6f},      // flat: constant kernel rows
      {0.05f, 30, 0, 1.2f},    // cone
      {0.3f, 20, 0.2f, 0.9f},  // bull-nose
  };
  for (const CutterShape& c : cutters) {
    ToolKernel kernel;
    // The unequal steps make the kernel differ between x and y.
    ASSERT_TRUE(BuildToolKernel(c, 0.1, 0.12, 0.001, rows, cols, kernel));
    for (int mode : {0, 1, 2, 3}) {
      Grid ref(rows, cols, 0);
      SweepToolKernelReference(mode, kernel, src.view, ref.view, lowest);
      // The result must not depend on how the work is divided among threads.
      for (unsigned threads : {1u, 3u, 0u}) {
        Grid fast(rows, cols, 0);
        ASSERT_TRUE(SweepToolKernel(mode, kernel, src.view, fast.view, lowest, threads));
        EXPECT_EQ(fast.cells, ref.cells) << "cutter " << c.FrS << "/" << c.FWi << "/" << c.FrK
                                         << " mode " << mode << " threads " << threads;
      }
    }
  }
}

TEST(ToolCentreSurface, PollCanStopTheSweep) {
  Grid src(200, 10, 0), dst(200, 10, 0);
  ToolKernel kernel;
  ASSERT_TRUE(BuildToolKernel(CutterShape{0.2f, 0, 0, 0.2f}, 0.1, 0.1, 0.01, 200, 10, kernel));
  // The poll answers true on its second call; the sweep must then return false and not poll again.
  int calls = 0;
  EXPECT_FALSE(
      SweepToolKernel(2, kernel, src.view, dst.view, 0, 1, [&](int) { return ++calls == 2; }));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace pelo
