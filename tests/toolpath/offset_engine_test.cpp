#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "offset_shapes.h"
#include "platform/error_state.h"
#include "toolpath/offset_engine.h"

namespace pelo {
namespace {

using test::Loops;
using test::P;

constexpr float kRounding = 25 * std::numbers::pi_v<float> / 180;
constexpr float kPi = std::numbers::pi_v<float>;

// One build and several levels straight from memory.
std::vector<PathRecord> OffsetOnce(const OffsetEngine& e, std::uint8_t gl, float reach, float d) {
  std::vector<PathRecord> pieces, out;
  ExtractOffsetLevelData(e.out, gl, reach, d, pieces);
  ChainOffsetPiecesData(pieces, d, out);
  return out;
}

struct Level {
  std::uint8_t gl;  // 0 into the material, 1 out of it
  float reach;
  float d;
};

TEST(OffsetEngine, RingsAreClosedOnTheirSideAtTheirDistance) {
  const Level levels[] = {{0, 3.15f, 1.0f}, {0, 3.15f, 2.5f}, {1, 3.15f, 1.0f}, {1, 3.15f, 3.0f}};
  for (const test::Shape& shape : test::ShapeTable()) {
    for (const Level& level : levels) {
      SCOPED_TRACE(shape.name + " GL " + std::to_string(level.gl) + " d " +
                   std::to_string(level.d));
      ErrorState = 0;
      OffsetEngine e;
      BuildOffsetCellData(e, test::ToRecords(shape.contours), level.gl, level.reach, kRounding,
                          kPi);
      ASSERT_LE(ErrorState, 0);
      const std::vector<PathRecord> out = OffsetOnce(e, level.gl, level.reach, level.d);
      ASSERT_LE(ErrorState, 0);
      const auto loops = Loops(out);
      ASSERT_FALSE(loops.empty());
      // Rounded corners are polygons: their vertices lie outside the true arc
      // by up to d (1 / cos(U / 2) - 1).
      const double tolerance = 0.006 + level.d * (1 / std::cos(kRounding / 2) - 1);
      for (const auto& loop : loops) {
        ASSERT_GE(loop.size(), 3u);
        EXPECT_NEAR(+loop.front().x, loop.back().x, 1e-4);
        EXPECT_NEAR(+loop.front().y, loop.back().y, 1e-4);
        for (const PathRecord& r : loop) {
          const P p{r.x, r.y};
          EXPECT_EQ(test::InsideMaterial(shape.contours, p), level.gl == 0) << p.x << " " << p.y;
          EXPECT_NEAR(test::NearestEdge(shape.contours, p), level.d, tolerance)
              << p.x << " " << p.y;
          EXPECT_EQ(float(r.z), 0.0f);
        }
      }
    }
  }
}

TEST(OffsetEngine, OneBuildServesEveryDistanceBelowTheReach) {
  ErrorState = 0;
  OffsetEngine e;
  BuildOffsetCellData(e, test::ToRecords({test::Rect(0, 0, 10, 10)}), 0, 3.0f, kRounding, kPi);
  for (const float d : {0.9f, 1.8f, 2.7f}) {
    const auto loops = Loops(OffsetOnce(e, 0, 3.0f, d));
    ASSERT_EQ(loops.size(), 1u);
    float minX = 1e9, maxX = -1e9;
    for (const PathRecord& r : loops[0]) minX = std::fmin(minX, r.x), maxX = std::fmax(maxX, r.x);
    EXPECT_NEAR(minX, d, 0.005);
    EXPECT_NEAR(maxX, 10 - d, 0.005);
  }
}

TEST(OffsetEngine, NarrowSlotEndsAtItsMidline) {
  // A 2 mm slot: beyond 1 mm nothing of the slot is left.
  ErrorState = 0;
  OffsetEngine e;
  BuildOffsetCellData(e, test::ToRecords({test::Rect(0, 0, 20, 2)}), 0, 1.5f, kRounding, kPi);
  ASSERT_LE(ErrorState, 0);
  const auto inside = Loops(OffsetOnce(e, 0, 1.5f, 0.8f));
  ASSERT_EQ(inside.size(), 1u);
  for (const PathRecord& r : inside[0]) EXPECT_NEAR(std::fabs(r.y - 1.0f), 0.2f, 0.01f);
  std::vector<PathRecord> pieces;
  ExtractOffsetLevelData(e.out, 0, 1.5f, 1.2f, pieces);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// The cell points of global segment k.
std::vector<CellPointRecord> CellOf(const OffsetCellData& d, int k) {
  return std::vector<CellPointRecord>(d.cells.begin() + d.index[k],
                                      d.cells.begin() + d.index[k + 1]);
}

TEST(OffsetCells, StraightRunsAndInnerCorners) {
  // A 100 x 10 rectangle whose long sides are cut into 10 segments each.
  test::Contour c;
  for (int i = 0; i < 10; ++i) c.push_back({i * 10.0, 0});
  c.push_back({100, 0});
  for (int i = 10; i > 0; --i) c.push_back({i * 10.0, 10});
  c.push_back({0, 10});
  ErrorState = 0;
  OffsetEngine e;
  BuildOffsetCellData(e, test::ToRecords({c}), 0, 3.0f, kRounding, kPi);
  ASSERT_LE(ErrorState, 0);
  // A segment in the middle of the bottom: only its shifted copy bounds it.
  const auto middle = CellOf(e.out, 5);
  ASSERT_EQ(middle.size(), 2u);
  for (const CellPointRecord& p : middle) {
    EXPECT_NEAR(double(p.fraction), 1.0, 1e-3);
    EXPECT_NEAR(double(p.y), 3.0, 2e-3);
  }
  // The first segment starts at an inner corner: its cell starts on the
  // bisector at the full reach, not at the corner.
  const auto first = CellOf(e.out, 0);
  ASSERT_GE(first.size(), 2u);
  EXPECT_NEAR(double(first[0].x), 3.0, 3e-3);
  EXPECT_NEAR(double(first[0].y), 3.0, 3e-3);
  for (const CellPointRecord& p : first) EXPECT_GT(double(p.fraction), 0.5);
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// A lobed outline with a fine ripple, cut into segments much shorter than the
// reach: the shifted copies of neighbours that are nearly parallel overlap by
// more than they are long and cannot be re-joined, so each segment's cell ends
// at its own strip side. Once the cells ran past that side and the rings
// broke into stray loops.
TEST(OffsetEngine, ShortSegmentsFarBelowTheReachGiveOneRing) {
  test::Contour c;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const double r = 40 * (1 + 0.08 * std::sin(12 * a) + 0.01 * std::sin(97 * a));
    c.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  const std::vector<test::Contour> shape = {c};
  for (const std::uint8_t gl : {0, 1}) {
    ErrorState = 0;
    OffsetEngine e;
    BuildOffsetCellData(e, test::ToRecords(shape), gl, 15.75f, kRounding, kPi);
    ASSERT_LE(ErrorState, 0);
    for (const float d : {2.0f, 10.0f}) {
      SCOPED_TRACE(std::to_string(gl) + " " + std::to_string(d));
      const auto loops = Loops(OffsetOnce(e, gl, 15.75f, d));
      ASSERT_LE(ErrorState, 0);
      EXPECT_EQ(loops.size(), 1u);
      double worst = 0;
      for (const auto& loop : loops)
        for (const PathRecord& r : loop)
          worst = std::fmax(worst, std::fabs(test::NearestEdge(shape, P{r.x, r.y}) - d));
      EXPECT_LT(worst, 0.02 + 0.01 * d);
    }
  }
}

}  // namespace
}  // namespace pelo
