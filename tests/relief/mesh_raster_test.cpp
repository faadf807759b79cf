/*
 * Checks how triangles become a grid of 16-bit heights, from the single cell up to a whole mesh
 * file. The first tests call the cell, span, outline and rotation functions directly on small
 * grids made in memory. The MeshFileTest cases write corners to VekAR2.TMP and let the file-driven
 * functions read them back, so the record layout, the scan and the stored relief are checked
 * together. ErrorState and ReliefWorkerThreads are shared by the whole process, so tests that
 * change them put them back.
 */
#include "relief/mesh_raster.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/error_state.h"
#include "platform/quiet_files.h"
#include "relief/relief_header.h"
#include "relief/relief_slot_state.h"
#include "relief/stl_reader.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::TempProgramFolder;

// An empty grid of rows x columns cells of 1 mm from the origin, z step 0.01.
ReliefGrid EmptyGrid(int rows, int columns) {
  ReliefGrid grid;
  grid.header = test::HeaderFor(rows, columns, 1.0f, 0.01f);
  // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return void.
  EXPECT_TRUE(ReliefGridAllocRows(grid));
  ReliefGridFill(grid, kReliefNoHeight);
  // The range starts inverted, so that the first height above -32767 already raises rawMax.
  grid.header.rawMin = 32767;
  grid.header.rawMax = -32767;
  return grid;
}

PathRecord P(float x, float y, float z) {
  return PathRecord{kPathDraw3D, x, y, z};
}

// Changes the grid in place, so several calls on one grid lay their triangles over each other.
void Rasterise(ReliefGrid& grid, PathRecord a, PathRecord b, PathRecord c) {
  const PathRecord corners[3] = {a, b, c};
  RasteriseTriangle(grid, corners, false);
}

TEST(MeshRasterTest, AHorizontalTriangleOverTheGridGivesOneFlatHeight) {
  ReliefGrid grid = EmptyGrid(10, 12);
  // The long side runs along x + y = 40, well outside a grid of 12 by 10 mm, so no cell stays
  // empty. 5 mm at a z step of 0.01 gives 500.
  Rasterise(grid, P(-20, -20, 5), P(60, -20, 5), P(-20, 60, 5));
  for (const auto& row : grid.rows)
    for (std::int16_t cell : row) ASSERT_EQ(cell, 500);
}

TEST(MeshRasterTest, OfTwoOverlappingTrianglesTheHigherWinsInEitherOrder) {
  // Both orders are needed: with the low triangle last, a plain overwrite would leave 100 and not
  // 200.
  for (bool lowFirst : {true, false}) {
    SCOPED_TRACE(lowFirst);
    ReliefGrid grid = EmptyGrid(8, 8);
    const auto low = [&] { Rasterise(grid, P(-5, -5, 1), P(30, -5, 1), P(-5, 30, 1)); };
    const auto high = [&] { Rasterise(grid, P(-5, -5, 2), P(30, -5, 2), P(-5, 30, 2)); };
    if (lowFirst)
      low(), high();
    else
      high(), low();
    EXPECT_EQ(grid.rows[3][3], 200);
    EXPECT_EQ(grid.header.rawMax, 200);
  }
}

TEST(MeshRasterTest, AScanLineThroughACornerIsMovedDownATwentiethOfAStep) {
  ReliefGrid grid = EmptyGrid(10, 10);
  float start, end;
  // The start returned here is used again as the height of the apex below, so line and corner meet
  // exactly, with no rounding between them.
  MeshScanRange(grid.header, 2.0f, 5.0f, 0.2f, start, end);
  EXPECT_FLOAT_EQ(start, 5.2f);
  // The apex lies exactly on the scan line of row 5.
  const PathRecord outline[4] = {P(0, 0, 0), P(8, 0, 0), P(4, start, 4), P(0, 0, 0)};
  // The outline repeats its first point as the fourth to close the triangle, and the buffer holds
  // just the two crossings expected.
  ScanCrossing cross[2];
  ASSERT_EQ(ScanOutlineCrossings(outline, 4, start, 1.0f, cross, 2), 2);
  // With start at 5.2 the line drops to 5.15 and t is about 0.990. The flanks are then cut near x
  // = 3.96 and 4.04, two separate points, where the apex itself would give x = 4 for both.
  const float lowered = start - 1.0f / 20.0f;
  const float t = lowered / start;  // along both flanks from the base
  EXPECT_FLOAT_EQ(std::min(cross[0].x, cross[1].x), 4 * t);
  EXPECT_FLOAT_EQ(std::max(cross[0].x, cross[1].x), 8 - 4 * t);
  // A line through no corner is taken as it is.
  ASSERT_EQ(ScanOutlineCrossings(outline, 4, 2.6f, 1.0f, cross, 2), 2);
  // 2.6 is half the height of the apex, so the left flank is cut halfway, at x = 2.
  EXPECT_FLOAT_EQ(std::min(cross[0].x, cross[1].x), 4 * 2.6f / start);
}

TEST(MeshRasterTest, SpanWriterCases) {
  constexpr std::int16_t E = kReliefNoHeight;
  // Cell n has its centre at x = n mm, and the ends of a span round to the first and last cell.
  // From 1.2 to 3.6 that is cells 1 to 4: cell 2 gets 1 + 0.8 / 2.4 = 1.333, stored as 133, while
  // cells 1 and 4 have their centres outside and take 100 and 200.
  struct Case {
    const char* name;
    float xSmall, zSmall, xLarge, zLarge;
    std::vector<std::int16_t> row;  // 6 cells of 1 mm
  } cases[] = {
      {"shorter than a cell: one cell, the left z", 2.1f, 7, 2.3f, 9, {E, E, 700, E, E, E}},
      {"interpolated at the centres", 1, 1, 4, 4, {E, 100, 200, 300, 400, E}},
      {"centres inside the span", 0.6f, 1, 3.4f, 2, {E, 114, 150, 186, E, E}},
      {"end centres outside take the end z", 1.2f, 1, 3.6f, 2, {E, 100, 133, 175, 200, E}},
      {"cut to the grid", -10, 0, 20, 30, {1000, 1100, 1200, 1300, 1400, 1500}},
      {"wholly right of the grid", 7, 1, 9, 1, {E, E, E, E, E, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReliefGrid grid = EmptyGrid(1, 6);
    int row = 0;
    ReliefGridSelectRow(grid, row, 0);
    WriteReliefSpan(grid, c.xSmall, c.zSmall, c.xLarge, c.zLarge, -1);
    EXPECT_EQ(grid.rows[0], c.row);
  }
}

TEST(MeshRasterTest, CellWriterSaturatesAtBothEnds) {
  ReliefGrid grid = EmptyGrid(1, 3);
  int row = 0;
  // WriteReliefCell is given a column and a height but no row, so the row has to be selected
  // first.
  ReliefGridSelectRow(grid, row, 0);
  // -1e6 mm is -1e8 steps. Converting such a float to 16 bits is undefined in C++, so the limit
  // has to apply before the conversion. The lower limit is -32766, one above the no-height mark,
  // so that a very deep cell still counts as filled.
  WriteReliefCell(grid, 0, -1e6f);
  WriteReliefCell(grid, 1, 1e6f);
  WriteReliefCell(grid, 2, -327.67f);  // exactly the no-height mark
  EXPECT_EQ(grid.rows[0], (std::vector<std::int16_t>{-32766, 32767, -32766}));
}

TEST(MeshRasterTest, WithAllAnglesZeroThePointsStayBitForBit) {
  // Floats near 1e7 are 1 apart, so taking the centre off 0.1 and adding it again would give 0.
  // The exact comparison holds only if zero angles skip that arithmetic.
  const PathRecord centre{0, 1e7f, -3.3f, 0.1f};
  float x = 0.1f, y = 1e-7f, z = -123.456f;
  RotatePointXYZ(x, y, z, centre, 0, 0, 0);
  EXPECT_EQ(x, 0.1f);
  EXPECT_EQ(y, 1e-7f);
  EXPECT_EQ(z, -123.456f);
}

TEST(MeshRasterTest, AnglesTurnInTheirPlanesInOrder) {
  const PathRecord centre{0, 1, 1, 1};
  const float quarter = static_cast<float>(M_PI / 2);
  struct Case {
    float a1, a2, a3, x, y, z;
  } cases[] = {
      {quarter, 0, 0, 1, 2, 1},  // x-y: (1,0) about the centre goes to (0,1)
      {0, quarter, 0, 2, 1, 1},  // y-z: x stays
      {0, 0, quarter, 1, 1, 2},  // x-z: (1,0) goes to (0,1)
      {quarter, quarter, 0, 1, 1, 2},
  };
  // The point starts 1 mm from the centre along x. In the last case the x-y turn moves that offset
  // to y and the y-z turn then moves it to z. In the opposite order the y-z turn would change
  // nothing and the point would end at (1, 2, 1).
  for (const Case& c : cases) {
    float x = 2, y = 1, z = 1;
    RotatePointXYZ(x, y, z, centre, c.a1, c.a2, c.a3);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
    EXPECT_NEAR(z, c.z, 1e-6);
  }
  float x = 2, y = 1, z = 1;
  // This variant takes two angles. Two quarter turns carry the offset from x into z, as in the
  // last case above.
  RotatePoint3D(x, y, z, centre, quarter, quarter);
  EXPECT_NEAR(z, 2, 1e-6);
}

TEST(MeshRasterTest, MedianSmoothingAlongAndAcrossTheRows) {
  ReliefGrid grid = EmptyGrid(3, 4);
  grid.rows = {{0, 9, 0, 0}, {5, 5, 90, 5}, {1, 2, 3, 4}};
  SmoothReliefGrid(grid);
  // Row 0 along the row; row 1 the median of row 0 smoothed, its own
  // median and row 2 as it was; the edges stay.
  EXPECT_EQ(grid.rows[0], (std::vector<std::int16_t>{0, 0, 0, 0}));
  // Column 1: the median of 5, 5, 90 is 5, then that of 0, 5, 2 is 2. Column 2: again 5, then the
  // median of 0, 5, 3 is 3.
  EXPECT_EQ(grid.rows[1], (std::vector<std::int16_t>{5, 2, 3, 5}));
  EXPECT_EQ(grid.rows[2], (std::vector<std::int16_t>{1, 2, 3, 4}));
  // With an error pending the smoothing must leave the grid alone, so the 9 survives.
  ErrorState = 1;
  grid.rows[0] = {0, 9, 0, 0};
  SmoothReliefGrid(grid);
  EXPECT_EQ(grid.rows[0][1], 9);
  ErrorState = 0;
}

TEST(MeshRasterTest, LargestUnusedCrossingTiesGoToTheLaterOne) {
  const std::vector<float> xs = {3, 7, 7, 1};
  EXPECT_EQ(TakeLargestUnusedCrossing(xs, {false, false, false, false}), 2u);
  EXPECT_EQ(TakeLargestUnusedCrossing(xs, {false, true, true, false}), 0u);
  // The length of the list means that no crossing is left, so a caller has to test the result
  // before using it as an index.
  EXPECT_EQ(TakeLargestUnusedCrossing(xs, {true, true, true, true}), 4u);
}

TEST(MeshRasterTest, PathCrossingsStartANewContourAtEveryMove) {
  const std::vector<PathRecord> path = {
      {kPathMove, 0, 0, 0}, {kPathDraw, 4, 0, 0}, {kPathDraw, 4, 4, 0}, {kPathDraw, 0, 4, 0},
      {kPathDraw, 0, 0, 0}, {kPathMove, 6, 1, 0}, {kPathDraw, 8, 1, 0}, {kPathDraw, 8, 3, 0},
      {kPathDraw, 6, 3, 0}, {kPathDraw, 6, 1, 0}};
  std::vector<float> xs;
  // At y = 2 the first square is cut at x = 4 and 0, the second at 8 and 6. Sorting keeps the test
  // independent of the order found.
  EXPECT_EQ(ScanPathCrossings(path.data(), static_cast<int>(path.size()), 2, 1, xs), 4);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{0, 4, 6, 8}));
}

TEST(MeshRasterTest, ExtentsToRasterIndicesCountRowsFromTheTop) {
  const ReliefHeader header = test::HeaderFor(10, 20, 0.5f);
  struct Case {
    PathBounds2D box;
    RasterIndexBox expected;
  } cases[] = {
      {{{1, 1, 1}, {5, 4, 3}}, {2, 8, 4, 8}},
      {{{1, -5, -5}, {5, 50, 50}}, {0, 19, 0, 9}},
  };
  // In the first case x runs from 1 to 4 and y from 1 to 3. With a step of 0.5 that gives columns
  // 2 to 8, and rows 10 - 6 = 4 for the largest y and 10 - 2 = 8 for the smallest. The second box
  // is cut to the grid.
  for (const Case& c : cases) {
    RasterIndexBox got;
    ExtentsToRasterIndices(header, c.box, got);
    EXPECT_EQ(got.firstColumn, c.expected.firstColumn);
    EXPECT_EQ(got.lastColumn, c.expected.lastColumn);
    EXPECT_EQ(got.rowOfMaxY, c.expected.rowOfMaxY);
    EXPECT_EQ(got.rowOfMinY, c.expected.rowOfMinY);
  }
  // Starts at 1 throughout, so a box left untouched would add up to 2.
  RasterIndexBox none{1, 1, 1, 1};
  ExtentsToRasterIndices(test::HeaderFor(0, 0), cases[0].box, none);
  EXPECT_EQ(none.lastColumn + none.rowOfMinY, 0);
}

struct MeshFileTest : ::testing::Test {
  TempProgramFolder folder;
  test::ServiceRecorder services;

  // Writes the records as they lie in memory, three to a triangle and without a header, so the
  // file follows the layout of PathRecord.
  void writeTriangles(const std::vector<PathRecord>& corners) {
    test::writeFileBytes("VekAR2.TMP", std::string(reinterpret_cast<const char*>(corners.data()),
                                                   corners.size() * sizeof(PathRecord)));
  }
};

TEST_F(MeshFileTest, MeshToReliefRasterMakesAnNByNReliefOverTheBox) {
  writeTriangles({P(0, 0, 2), P(40, 0, 2), P(0, 40, 12)});
  const PathBounds box{P(0, 0, 2), P(40, 40, 12)};
  MeshToReliefRaster("VekAR2.TMP", box, P(20, 20, 7), 0, 0, 0, 40, 40);
  ReliefRaster relief;
  LoadRelief16("RELAR0.TMR", relief);
  ASSERT_EQ(relief.rows.size(), 40u);
  EXPECT_EQ(relief.header.columns, 40);
  EXPECT_FLOAT_EQ(relief.header.xStep, 1.0f);
  EXPECT_FLOAT_EQ(relief.header.zOrigin, 7.0f);
  // The hypotenuse runs along x + y = 40, and z rises with y from 2 to 12. The highest cells are
  // therefore in row 0, the top row, which the last check relies on.
  const std::int16_t floor = relief.header.rawMin;
  EXPECT_EQ(relief.rows[0][39], floor);  // the top right corner is outside the triangle
  EXPECT_GT(relief.rows[39][0], floor);  // the bottom left corner is inside
  EXPECT_EQ(relief.header.rawMax, *std::max_element(relief.rows[0].begin(), relief.rows[0].end()));
}

TEST_F(MeshFileTest, AMeshBeyondTheFloatsGivesNoReliefAndAnError) {
  // Corners at both ends of the float range: the extent is infinite.
  writeTriangles({P(0, 0, -3e38f), P(40, 0, 3e38f), P(0, 40, 0)});
  // The z extent would be 6e38, while a float ends near 3.4e38.
  const PathBounds box{P(0, 0, -3e38f), P(40, 40, 3e38f)};
  const std::int32_t saved = ErrorState;
  MeshToReliefRaster("VekAR2.TMP", box, P(20, 20, 0), 0, 0, 0, 24, 24);
  EXPECT_NE(ErrorState, 0);
  EXPECT_FALSE(std::filesystem::exists("RELAR0.TMR"));
  ErrorState = saved;
}

TEST_F(MeshFileTest, EscBetweenBlocksStopsTheRasterWithState1) {
  std::vector<PathRecord> corners;
  for (int i = 0; i < 10000; ++i) {
    corners.push_back(P(0, 0, 1));
    corners.push_back(P(10, 0, 1));
    corners.push_back(P(0, 10, 1));
  }
  writeTriangles(corners);
  ReliefGrid grid = EmptyGrid(10, 10);
  services.escAfterCalls = 0;
  // Starting from 0 shows that the 1 afterwards comes from this run.
  ErrorState = 0;
  RasteriseTrianglesToRelief("VekAR2.TMP", grid, P(0, 0, 0), 0, 0, 0, false);
  EXPECT_EQ(ErrorState, 1);
  ErrorState = 0;
}

// The raster runs in bands of rows on the worker threads; a cell takes the
// highest of all triangles over it, so one, four and every thread give the
// same cells and the same height range, over more than one group of blocks.
TEST_F(MeshFileTest, OneFourAndAllThreadsGiveTheSameRelief) {
  std::vector<PathRecord> corners;
  unsigned seed = 12345;
  // A fixed seed gives the same numbers on each run, from 0 up to but not including range.
  // Unsigned overflow wraps by definition, and the shift drops the low bits, which repeat soonest
  // in such a generator.
  const auto next = [&seed](float range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 100000) / 100000.0f * range;
  };
  for (int i = 0; i < 200000; ++i) {
    const float x = next(60), y = next(40), size = 0.5f + next(6);
    corners.push_back(P(x, y, next(20)));
    corners.push_back(P(x + size, y + next(size), next(20)));
    corners.push_back(P(x + next(size), y - size, next(20)));
  }
  // The mesh is built and written once, so the three runs read the same triangles, whatever order
  // the compiler picks for the next() calls among the arguments.
  writeTriangles(corners);
  const unsigned saved = ReliefWorkerThreads;
  std::vector<ReliefGrid> grids;
  // 0 stands for all threads.
  for (unsigned threads : {1u, 4u, 0u}) {
    ReliefWorkerThreads = threads;
    grids.push_back(EmptyGrid(37, 53));
    grids.back().header.rawMin = -2;
    grids.back().header.rawMax = 2;
    RasteriseTrianglesToRelief("VekAR2.TMP", grids.back(), P(30, 20, 0), 0.1f, 0.2f, 0.3f, false);
  }
  ReliefWorkerThreads = saved;
  for (const ReliefGrid& g : grids) {
    EXPECT_EQ(g.rows, grids[0].rows);
    EXPECT_EQ(g.header.rawMin, grids[0].header.rawMin);
    EXPECT_EQ(g.header.rawMax, grids[0].header.rawMax);
  }
  // The middle cell must be filled, because three empty grids would also compare equal.
  EXPECT_NE(grids[0].rows[18][26], kReliefNoHeight);
}

}  // namespace
}  // namespace pelo
