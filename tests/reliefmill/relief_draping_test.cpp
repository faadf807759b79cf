#include "reliefmill/relief_draping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/error_state.h"
#include "relief/relief_io.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_milling_state.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::Line;
using test::Move;
using test::Point;

class DrapingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OperationState = 0;
    DepthSignFlag = 0;
  }
  void TearDown() override { OperationState = 0; }

  std::vector<PathRecord> Drape(const std::vector<PathRecord>& source, float allowance,
                                float& greatest, float tolerance = 0.01f) {
    test::WritePathRecords("VekAR1.TMP", source);
    ReliefHeader header{};
    ReadReliefFileHeader("SURF.TMR", header);
    DrapePaths("VekAR1.TMP", "VekAR2.TMP", "SURF.TMR", header, allowance, 0, greatest, tolerance);
    EXPECT_EQ(OperationState, 0);
    return test::ReadPathRecords("VekAR2.TMP");
  }

  test::TempProgramFolder folder_;
};

float DeepestZ(const std::vector<PathRecord>& records) {
  float deepest = -1e9f;
  for (const PathRecord& r : records)
    if (r.type == kPathDraw3D) deepest = std::max(deepest, +r.z);
  return deepest;
}

TEST_F(DrapingTest, AllowanceLiftsThePathButNotTheGreatestDepth) {
  // A funnel 10 mm deep with a flat bottom that the samples reach.
  test::WriteSurface16("SURF.TMR", 21, 21, 0.5f, [](double x, double y) {
    return std::clamp((std::hypot(x - 5, y - 5) - 1) * 4, 0.0, 10.0);
  });
  float greatest = 0;
  auto out = Drape({Move(0, 5), Line(10, 5)}, 0.5f, greatest);
  EXPECT_FLOAT_EQ(greatest, 10.0f);
  EXPECT_NEAR(DeepestZ(out), 9.5f, 1e-4f);
  // The edges lie at the top of the relief: depth 0, lifted by the allowance.
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out.front().type, kPathMove);
  EXPECT_NEAR(+out[1].z, -0.5f, 1e-4f);
  EXPECT_NEAR(+out.back().z, -0.5f, 1e-4f);
}

TEST_F(DrapingTest, LinesOverAFlatReliefKeepOnlyTheirEnds) {
  test::WriteSurface16("SURF.TMR", 11, 11, 1.0f, [](double, double) { return 3.0; });
  float greatest = 0;
  // A long line, a line of length 0 and a line shorter than the spacing.
  auto out = Drape({Move(1, 1), Line(9, 1), Line(9, 1), Line(9, 1.5f)}, 0, greatest);
  ASSERT_EQ(test::PathTypes(out), "11 12 12 12 ");
  EXPECT_EQ(+out[1].x, 1);
  EXPECT_EQ(+out[2].x, 9);
  EXPECT_EQ(+out[3].y, 1.5f);
  EXPECT_EQ(greatest, 0);
}

TEST_F(DrapingTest, SourcesWithoutLinesGiveAnEmptyDestination) {
  test::WriteSurface16("SURF.TMR", 11, 11, 1.0f, [](double, double) { return 3.0; });
  float greatest = 0;
  EXPECT_TRUE(Drape({Point(1, 1, 2), Point(5, 5, 2), Point(9, 1, 1)}, 0, greatest).empty());
  EXPECT_TRUE(std::filesystem::exists("VekAR2.TMP"));
}

TEST_F(DrapingTest, PointsOffTheGridLieAtTheTopLessTheAllowance) {
  test::WriteSurface16("SURF.TMR", 11, 11, 1.0f, [](double x, double) { return x; });
  float greatest = 0;
  auto out = Drape({Move(-5, -5), Line(-5, -20)}, 0.25f, greatest);
  ASSERT_EQ(test::PathTypes(out), "11 12 12 ");
  EXPECT_FLOAT_EQ(+out[1].z, -0.25f);
  EXPECT_FLOAT_EQ(+out[2].z, -0.25f);
}

TEST_F(DrapingTest, ARidgeIsFollowedWithinTheTolerance) {
  // A roof with its ridge at x = 5.25, between two grid columns.
  test::WriteSurface16("SURF.TMR", 11, 21, 0.5f,
                       [](double x, double) { return 5 - std::fabs(x - 5.25); });
  float greatest = 0;
  auto out = Drape({Move(0, 2), Line(10, 2)}, 0, greatest, 0.01f);
  // The line is sampled 21 times; at every sample the written polyline
  // lies within the tolerance of the interpolated grid (depth 0 between
  // the two columns beside the ridge), while the straight slopes are thinned.
  EXPECT_LT(out.size(), 12u);
  for (int i = 0; i <= 21; ++i) {
    const double x = i * 10.0 / 21;
    auto after = std::find_if(out.begin() + 1, out.end(),
                              [&](const PathRecord& r) { return r.x >= x - 1e-5; });
    ASSERT_NE(after, out.end());
    const PathRecord& b = *after;
    const PathRecord& a = after == out.begin() + 1 ? b : *(after - 1);
    const double f = b.x == a.x ? 0 : (x - a.x) / (b.x - a.x);
    const double drawn = a.z + f * (b.z - a.z);
    EXPECT_NEAR(drawn, std::max(0.0, std::fabs(x - 5.25) - 0.25), 0.0101) << "x = " << x;
  }
}

TEST_F(DrapingTest, CellsWithoutHeightNeverDrapeBelowTheLowestCell) {
  // A surface 2 mm deep with a hole of cells without height in its middle.
  test::WriteSurface16("SURF.TMR", 21, 21, 0.5f, [](double x, double y) {
    if (std::fabs(x - 5) < 1.2 && std::fabs(y - 5) < 1.2) return std::nan("");
    return 8.0 + 2.0 * (x / 10);
  });
  float greatest = 0;
  auto out = Drape({Move(0, 5), Line(10, 5)}, 0, greatest);
  EXPECT_LE(greatest, 2.0f + 1e-4f);
  EXPECT_LE(DeepestZ(out), 2.0f + 1e-4f);
  EXPECT_NEAR(DeepestZ(out), 2.0f, 1e-3f);
}

TEST_F(DrapingTest, FloatRowsAndTheSignFlag) {
  // The same 4 mm deep dip with float rows: heights in mm, top at 6.
  ReliefRaster r;
  ReliefHeaderInit(r.header, 11, 11, 0, 0, 1, 1, 0.001f, 0, 0, 0, "F");
  r.header.rowFormat = kReliefFloatRows;
  ASSERT_TRUE(AllocReliefRows(r));
  for (int row = 0; row < 11; ++row)
    for (int c = 0; c < 11; ++c) r.floatRows[row][c] = c >= 4 && c <= 6 ? 2.0f : 6.0f;
  r.header.zMin = 2;
  r.header.zMax = 6;
  SaveReliefSingle(r, "SURF.TMR", false);
  float greatest = 0;
  auto out = Drape({Move(0, 5), Line(10, 5)}, 0, greatest);
  EXPECT_FLOAT_EQ(greatest, 4.0f);
  EXPECT_FLOAT_EQ(DeepestZ(out), 4.0f);
  // With the flag set a float-row depth is the height itself.
  DepthSignFlag = 1;
  out = Drape({Move(0, 5), Line(10, 5)}, 0, greatest);
  EXPECT_FLOAT_EQ(greatest, 6.0f);
  DepthSignFlag = 0;
}

TEST_F(DrapingTest, AStateFromBeforeOrAMissingSourceDrapesNothing) {
  test::WriteSurface16("SURF.TMR", 11, 11, 1.0f, [](double, double) { return 1.0; });
  ReliefHeader header{};
  ReadReliefFileHeader("SURF.TMR", header);
  float greatest = 7;
  OperationState = 1;
  DrapePaths("FEHLT.TMP", "VekAR2.TMP", "SURF.TMR", header, 0, 0, greatest, 0.01f);
  EXPECT_FALSE(ReliefFileExists("VekAR2.TMP"));
  OperationState = 0;
  DrapePaths("FEHLT.TMP", "VekAR2.TMP", "SURF.TMR", header, 0, 0, greatest, 0.01f);
  EXPECT_NE(OperationState, 0);
  EXPECT_FALSE(ReliefFileExists("VekAR2.TMP"));
}

}  // namespace
}  // namespace pelo
