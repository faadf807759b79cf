#include "reliefmill/rounded_spiral_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/error_state.h"
#include "reliefmill/outline_writer.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

const char* kOut = "VekAR1.TMP";

PathBounds2D Box(float x1, float y1, float x2, float y2) {
  return {{kPathBoundsMin, x1, y1}, {kPathBoundsMax, x2, y2}};
}

void ExpectPlainOutline(const std::vector<PathRecord>& r) {
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0].type, kPathMove);
  for (std::size_t k = 1; k < r.size(); ++k) EXPECT_EQ(r[k].type, kPathDraw) << k;
  for (const PathRecord& p : r) EXPECT_EQ(float(p.z), 0.0f);
}

bool HasPoint(const std::vector<PathRecord>& r, float x, float y) {
  return std::any_of(r.begin(), r.end(), [&](const PathRecord& p) {
    return std::fabs(p.x - x) < 1e-3 && std::fabs(p.y - y) < 1e-3;
  });
}

class RoundedSpirals : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0; }
  void TearDown() override { OperationState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(RoundedSpirals, SquareSpiralHasEqualStepsAndSharpFirstCorners) {
  RoundedSpiralBuilder('C', 'A', kOut, Box(0, 0, 20, 20), 0, 2);
  const auto r = test::ReadPathRecords(kOut);
  ExpectPlainOutline(r);
  const float first[][2] = {{0, -2}, {0, 20}, {20, 20}, {20, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(float(r[k].x), first[k][0]);
    EXPECT_FLOAT_EQ(float(r[k].y), first[k][1]);
  }
  // The corner (2, 0) has moved in by 2 across one leg only: still sharp.
  EXPECT_FLOAT_EQ(float(r[4].x), 2);
  EXPECT_FLOAT_EQ(float(r[4].y), 0);
  // The second round's corner at (2, 18) is replaced by a curve through
  // points off both legs.
  EXPECT_FALSE(HasPoint(r, 2, 18));
  EXPECT_TRUE(HasPoint(r, 2, 16));
  EXPECT_TRUE(HasPoint(r, 4, 18));
  EXPECT_NEAR(+r.back().x, 10, 1e-4);
  EXPECT_NEAR(+r.back().y, 10, 1e-4);
  for (const PathRecord& p : r) {
    EXPECT_GE(float(p.x), -1e-4);
    EXPECT_LE(float(p.x), 20 + 1e-4);
  }
}

TEST_F(RoundedSpirals, WideSpiralStepsInProportionAndMeetsInTheMiddle) {
  // Half sizes 20 and 5: the x step is d, the y step a quarter of it, so the
  // rings are never further apart than d and all sides reach the middle
  // together.
  RoundedSpiralBuilder('C', 'A', kOut, Box(0, 0, 40, 10), 0, 2);
  const auto r = test::ReadPathRecords(kOut);
  ExpectPlainOutline(r);
  EXPECT_FLOAT_EQ(float(r[0].y), -0.5f);
  EXPECT_FLOAT_EQ(float(r[4].x), 2);
  EXPECT_FLOAT_EQ(float(r[4].y), 0);
  EXPECT_NEAR(+r.back().x, 20, 1e-4);
  EXPECT_NEAR(+r.back().y, 5, 1e-4);
  // Ten rounds: each row of the top sides lies 0.5 below the last.
  std::vector<float> tops;
  for (std::size_t k = 1; k + 1 < r.size(); ++k)
    if (float(r[k].y) == float(r[k + 1].y) && float(r[k].y) > 5 &&
        float(r[k + 1].x) > float(r[k].x) + 1)
      tops.push_back(float(r[k].y));
  ASSERT_GE(tops.size(), 5u);
  for (std::size_t k = 1; k < 5; ++k) EXPECT_NEAR(tops[k - 1] - tops[k], 0.5, 1e-4);
}

TEST_F(RoundedSpirals, OutwardSpiralRunsFromTheCentreToTheEdges) {
  RoundedSpiralBuilder('C', 'I', kOut, Box(0, 0, 20, 12), 0, 1);
  const auto r = test::ReadPathRecords(kOut);
  ExpectPlainOutline(r);
  EXPECT_FLOAT_EQ(float(r[0].x), 10);
  EXPECT_FLOAT_EQ(float(r[0].y), 6);
  for (const PathRecord& p : r) {
    EXPECT_GE(float(p.x), -1e-4);
    EXPECT_LE(float(p.x), 20 + 1e-4);
    EXPECT_GE(float(p.y), -1e-4);
    EXPECT_LE(float(p.y), 12 + 1e-4);
  }
  EXPECT_TRUE(HasPoint(r, 20, 0));  // the last corner, sharp at the edge
}

TEST_F(RoundedSpirals, PointsWithinAThousandthOfTheLastAreDropped) {
  {
    OutlineWriter out(kOut);
    out.addPoint(kPathMove, 0, 0);
    out.addPoint(kPathDraw, 0.0005, 0.0005);  // dropped
    out.addPoint(kPathDraw, 0.0005, 0.002);   // further than 0.001 in y
    out.addPoint(kPathMove, 0.0005, 0.002);   // a move is always written
  }
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords(kOut)), "11 10 11 ");
}

TEST_F(RoundedSpirals, BezierCornersUseOneSegmentPerStepWithinLimits) {
  EXPECT_EQ(BezierCornerSegments(10, 10, 0.5), 20);
  EXPECT_EQ(BezierCornerSegments(10, 10, 0.01), 100);
  EXPECT_EQ(BezierCornerSegments(10, 4, 1), 10);
  EXPECT_EQ(BezierCornerSegments(0.6, 0.6, 1), 2);
}

TEST_F(RoundedSpirals, QuarterCircleSpiralLimitsItsRadiusAndReversesInsideOut) {
  RoundedSpiralBuilder('T', 'A', kOut, Box(0, 0, 6, 20), 5, 1);
  const auto a = test::ReadPathRecords(kOut);
  ExpectPlainOutline(a);
  // R = 3, half the width: the first corner arc runs from (0, 17) to (3, 20).
  EXPECT_TRUE(HasPoint(a, 0, 17));
  EXPECT_TRUE(HasPoint(a, 3, 20));
  EXPECT_TRUE(HasPoint(a, 6, 17));
  for (const PathRecord& p : a) {
    EXPECT_GE(float(p.x), -1e-4);
    EXPECT_LE(float(p.x), 6 + 1e-4);
  }

  RoundedSpiralBuilder('T', 'I', kOut, Box(0, 0, 6, 20), 5, 1);
  const auto b = test::ReadPathRecords(kOut);
  ExpectPlainOutline(b);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(float(a[k].x), float(b[b.size() - 1 - k].x));
    EXPECT_EQ(float(a[k].y), float(b[b.size() - 1 - k].y));
  }
}

TEST_F(RoundedSpirals, ArcPointsFollowTheDensityRule) {
  std::vector<ArcPoint> p;
  // D = 40, 62.8 rounded less 1 inner points and the end point.
  SpiralArcPoints(10, 0, 0, std::numbers::pi / 2, 10, 10, p);
  ASSERT_EQ(p.size(), 63u);
  EXPECT_NEAR(+p.back().x, 0, 1e-5);
  EXPECT_NEAR(+p.back().y, 10, 1e-5);
  SpiralArcPoints(1000, 0, 0, 2 * std::numbers::pi * 10, 1000, 1000, p);  // a long sweep
  EXPECT_EQ(p.size(), 723u);
}

}  // namespace
}  // namespace pelo
