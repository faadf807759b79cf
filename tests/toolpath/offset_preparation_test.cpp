#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <filesystem>

#include "platform/cancel.h"
#include "offset_shapes.h"
#include "platform/error_state.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
float Degrees(float d) {
  return d * kPi / 180;
}

OffsetEngine Prepare(const std::vector<PathRecord>& records, std::uint8_t gl, float roundingDeg,
                     float reach = 1.0f) {
  OffsetEngine e;
  e.reach = reach;
  e.side = gl == 0 ? 1 : 0;
  ErrorState = 0;
  PrepareOffsetContours(e, records, Degrees(roundingDeg), kPi);
  return e;
}

std::vector<PathRecord> Records(std::initializer_list<test::P> points) {
  std::vector<PathRecord> out;
  for (const test::P& p : points)
    out.push_back(PathRecord{out.empty() ? kPathMove : kPathDraw, float(p.x), float(p.y), 0});
  return out;
}

TEST(OffsetPreparation, CloseAndNearlyAxisParallelPoints) {
  // The point 0.002 after (10, 0) is dropped; (10.0004, 5) lifts the x of
  // the point before it by 0.001.
  const OffsetEngine e =
      Prepare(Records({{0, 0}, {10, 0}, {10.002, 0.002}, {10.0004, 5}, {0, 5}, {0, 0}}), 0, 90);
  ASSERT_EQ(e.prepared.size(), 1u);
  ASSERT_EQ(e.prepared[0].size(), 4u);
  EXPECT_NEAR(+e.prepared[0][1].x, 10.001, 0.002);
  EXPECT_NEAR(+e.prepared[0][2].x, 10.0004, 0.002);
}

TEST(OffsetPreparation, OuterCornersBecomeArcsOfTheRoundingAngle) {
  // Offsetting a counter-clockwise square outward makes every corner outer.
  const auto square = test::ToRecords({test::Rect(0, 0, 10, 10)});
  const struct {
    float degrees;
    std::size_t intervals;
  } cases[] = {{20, 5}, {25, 4}, {40, 3}, {100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const OffsetEngine e = Prepare(square, 1, c.degrees);
    ASSERT_EQ(e.prepared.size(), 1u);
    // Each corner vertex is replaced by intervals + 1 arc points.
    EXPECT_EQ(e.prepared[0].size(), 4 * (c.intervals + 1));
    EXPECT_EQ(e.out.vertices.size(), e.prepared[0].size() + 1);
    for (const OffsetSegment& s : e.prepared[0]) EXPECT_EQ(s.corner, 0);
  }
  // Inward the same corners are inner corners and stay single vertices.
  const OffsetEngine in = Prepare(square, 0, 20);
  ASSERT_EQ(in.prepared[0].size(), 4u);
  for (const OffsetSegment& s : in.prepared[0]) EXPECT_EQ(s.corner, 2);
}

TEST(OffsetPreparation, InnerCornersBelowOneDegreeCountAsStraight) {
  const struct {
    double degrees;
    int corner;
  } cases[] = {{0.5, 0}, {2, 2}};
  for (const auto& c : cases) {
    const double a = c.degrees * std::numbers::pi / 180;
    // A long triangle whose vertex at (10, 0) bends left by the given angle.
    const auto records =
        Records({{0, 0}, {10, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a)}, {5, 8}, {0, 0}});
    const OffsetEngine e = Prepare(records, 0, 25);
    ASSERT_EQ(e.prepared.size(), 1u);
    EXPECT_EQ(e.prepared[0][1].corner, c.corner) << c.degrees;
    // Straight vertices have their shifted segments re-joined end to start.
    if (c.corner == 0) {
      const OffsetSegment& a0 = e.shifted[0][0];
      EXPECT_NEAR(a0.x + a0.dx, e.shifted[0][1].x, 1e-9);
      EXPECT_NEAR(a0.y + a0.dy, e.shifted[0][1].y, 1e-9);
    }
  }
}

TEST(OffsetPreparation, SmallContoursAreSkippedAndCountsAddUp) {
  auto records = test::ToRecords({test::Rect(0, 0, 10, 10), test::Rect(20, 0, 30, 10)});
  // A contour of two points and one of a single repeated point.
  for (const PathRecord& r : Records({{40, 0}, {41, 0}})) records.push_back(r);
  for (const PathRecord& r : Records({{50, 0}, {50.001, 0}, {50, 0.002}})) records.push_back(r);
  const OffsetEngine e = Prepare(records, 0, 25);
  ASSERT_EQ(e.prepared.size(), 2u);
  ASSERT_EQ(e.first.size(), 3u);
  EXPECT_EQ(e.first[0], 0);
  EXPECT_EQ(e.first[1], 4);
  EXPECT_EQ(e.first[2], 8);
  EXPECT_EQ(e.segmentTotal, 8);
  EXPECT_EQ(e.out.vertices.back().type, kPathMove);
}

TEST(OffsetPreparation, BadInputEndsWithItsCode) {
  const float nan = std::nanf("");
  const struct {
    const char* name;
    std::vector<PathRecord> records;
    std::int32_t code;
  } cases[] = {
      {"empty", {}, kOffsetNoData},
      {"three records", Records({{0, 0}, {1, 0}, {1, 1}}), kOffsetNoData},
      {"nan", Records({{0, 0}, {10, 0}, {nan, 5}, {0, 10}, {0, 0}}), kOffsetBadContour},
      {"infinite", Records({{0, 0}, {10, 0}, {INFINITY, 5}, {0, 10}, {0, 0}}), kOffsetBadContour},
  };
  for (const auto& c : cases) {
    Prepare(c.records, 0, 25);
    EXPECT_EQ(ErrorState, c.code) << c.name;
  }
  // 32766 points in one contour.
  std::vector<PathRecord> many;
  for (int i = 0; i < 32766; ++i)
    many.push_back(PathRecord{i == 0 ? kPathMove : kPathDraw, i * 0.01f, (i % 2) * 0.01f, 0});
  Prepare(many, 0, 25);
  EXPECT_EQ(ErrorState, kOffsetTooManyPoints);
}

TEST(OffsetPreparation, EscStopsAfterTheContour) {
  static int asked;
  asked = 0;
  ScopedEscAbortCheck esc{[] { return ++asked >= 1; }};
  const OffsetEngine e =
      Prepare(test::ToRecords({test::Rect(0, 0, 10, 10), test::Rect(20, 0, 30, 10)}), 0, 25);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(e.prepared.size(), 1u);
  EXPECT_EQ(e.first.size(), 1u);  // no end mark
}

TEST(OffsetGrid, WideBoxesGetCoarserCells) {
  const struct {
    double width;  // in cells of 1.1 D
    bool grows;
  } cases[] = {{121.9, false}, {122.001, true}, {300.0, true}};
  for (const auto& c : cases) {
    OffsetEngine e;
    e.reach = 1.0f;
    e.grid.cell = 1.1f;
    e.minX = 0, e.minY = 0, e.maxX = c.width * 1.1, e.maxY = 10;
    BuildOffsetGrid(e);
    EXPECT_EQ(e.grid.cell > 1.1f, c.grows) << c.width;
    EXPECT_LT(e.grid.columns, 127);
    EXPECT_LT(e.grid.rows, 127);
  }
  // The tall case grows the cell too and recomputes the columns with it.
  OffsetEngine e;
  e.reach = 1.0f;
  e.grid.cell = 1.1f;
  e.minX = 0, e.minY = 0, e.maxX = 50, e.maxY = 500;
  BuildOffsetGrid(e);
  EXPECT_LT(e.grid.rows, 127);
  EXPECT_EQ(e.grid.columns, static_cast<int>(std::trunc(50 / e.grid.cell)) + 5);
}

TEST(OffsetGrid, CellListsAscendWithoutRepeats) {
  OffsetEngine e = Prepare(test::ToRecords(test::ShapeTable()[4].contours), 0, 25, 3.0f);
  ASSERT_LE(ErrorState, 0);
  BuildOffsetGrid(e);
  ASSERT_LE(ErrorState, 0);
  const OffsetGrid& g = e.grid;
  int filled = 0;
  for (int row = 0; row < g.rows; ++row) {
    for (int col = 0; col < g.columns; ++col) {
      const int k = g.counts[row * 128 + col];
      const std::int32_t* list = g.lists.data() + (row * g.columns + col) * g.memorySlots;
      for (int i = 1; i < k; ++i) EXPECT_LT(list[i - 1], list[i]);
      filled += k > 0;
    }
  }
  EXPECT_GT(filled, 0);
  // Every segment is a candidate of its neighbours along the contour.
  std::vector<std::int32_t> candidates;
  OffsetGridCandidates(e, 0, 1, candidates);
  EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
  for (const std::int32_t n : {0, 1, 2})
    EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), n));
}

TEST(OffsetGrid, FullCellStopsTheBuild) {
  // 30000 segments of a circle inside a few cells of a very wide reach.
  std::vector<PathRecord> circle = test::ToRecords({test::Circle(0, 0, 25, 30000)});
  OffsetEngine e = Prepare(circle, 0, 25, 60.0f);
  ASSERT_LE(ErrorState, 0);
  BuildOffsetGrid(e);
  EXPECT_EQ(ErrorState, kOffsetGridCellFull);
}

TEST(OffsetWorkFiles, LayoutOfTheCellFiles) {
  test::TempProgramFolder folder;
  const auto shape = test::ShapeTable()[4].contours;  // two nested rectangles
  ASSERT_TRUE(OffsetWriteRecords("SOURCE.TMP", test::ToRecords(shape)));
  ErrorState = 0;
  BuildOffsetCells("SOURCE.TMP", 0, 3.0f, Degrees(25), kPi);
  ASSERT_LE(ErrorState, 0);
  std::vector<CellPointRecord> vertices, cells;
  std::vector<std::int32_t> index;
  ASSERT_TRUE(OffsetReadRecords(kOffsetVerticesFile, vertices));
  ASSERT_TRUE(OffsetReadRecords(kOffsetCellsFile, cells));
  ASSERT_TRUE(OffsetReadRecords(kOffsetCellIndexFile, index));
  EXPECT_EQ(std::filesystem::file_size(kOffsetCellsFile), cells.size() * 25);
  EXPECT_EQ(std::filesystem::file_size(kOffsetCellIndexFile), index.size() * 4);
  EXPECT_FALSE(OffsetFileExists(kOffsetOverflowFile));

  // The outer rectangle keeps its 4 vertices; the corners of the inner one
  // are outer corners of the material and become 4 intervals each at 25
  // degrees; one end record follows.
  ASSERT_EQ(vertices.size(), 4u + 4 * 5 + 1);
  EXPECT_EQ(vertices[0].type, kPathMove);
  EXPECT_EQ(vertices[4].type, kPathMove);
  EXPECT_EQ(vertices.back().type, kPathMove);
  ASSERT_EQ(index.size(), vertices.size());
  EXPECT_EQ(index.front(), 0);
  EXPECT_EQ(index.back(), static_cast<std::int32_t>(cells.size()));
  for (std::size_t i = 1; i < index.size(); ++i) EXPECT_GT(index[i], index[i - 1]);
  // Each contour's first cell point comes again after its last segment, and
  // the stream ends with the last contour's first point as a move.
  const CellPointRecord& first0 = cells[index[0]];
  const CellPointRecord& close0 = cells[index[4] - 1];
  EXPECT_EQ(first0.type, kPathMove);
  EXPECT_EQ(close0.type, kPathDraw);
  EXPECT_EQ(double(close0.x), double(first0.x));
  EXPECT_EQ(double(close0.fraction), double(first0.fraction));
  const CellPointRecord& first1 = cells[index[4]];
  EXPECT_EQ(first1.type, kPathMove);
  EXPECT_EQ(cells.back().type, kPathMove);
  EXPECT_EQ(double(cells.back().y), double(first1.y));
  for (const CellPointRecord& c : cells) {
    EXPECT_GE(double(c.fraction), 0);
    EXPECT_LE(double(c.fraction), 1.001);
  }
}

}  // namespace
}  // namespace pelo
