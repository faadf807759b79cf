/*
 * Checks the fitting of arcs to point paths and the three reductions that snap, thin and merge
 * points. A file test writes records to VekAR1.TMP in its own fresh folder, runs one function and
 * compares the records that come out. FitArcsFile puts its result in VekAR2.TMP, while the
 * reductions rewrite VekAR1.TMP in place, so the source must be written again before a check that
 * needs it untouched. Expected paths are strings of record type numbers, in which 11 is a move, 10
 * a draw, 13 an arc, 19 a centre, 128 a pen and 156 a tool record.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <charconv>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/path_reduction.h"

namespace pelo {
namespace {

using test::PathTypes;
using test::ReadPathRecords;
using test::WritePathRecords;

// A move and draws along a counter-clockwise arc of the circle of radius r
// around the origin, from angle 0 through the sweep, in n points.
std::vector<PathRecord> Arc(double r, double sweep, int n) {
  std::vector<PathRecord> p;
  for (int k = 0; k < n; ++k) {
    // Dividing by n - 1 puts the last point on the full sweep, so n must be at least 2. With 40
    // points over a quarter turn the step is 90 / 39, about 2.3 degrees.
    double a = sweep * k / (n - 1);
    p.push_back(PathRecord{static_cast<std::uint8_t>(k == 0 ? kPathMove : kPathDraw),
                           static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
                           0});
  }
  return p;
}

// The settings go back to their defaults before each test, so the feed cap set in one test cannot
// reach the next. The folder, being a member, exists before SetUp and outlives TearDown.
class ArcFittingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }
  test::TempProgramFolder folder;
};

TEST_F(ArcFittingTest, QuarterCircleBecomesOneArcRecord) {
  WritePathRecords("VekAR1.TMP", Arc(10, std::numbers::pi / 2, 40));
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", kArcFitArcRecords, 10000, 0.01f, 2 * std::numbers::pi);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(PathTypes(out), "11 13 10 ");
  // The arc record holds radius, start angle and sweep in x, y and z; the draw after it holds the
  // end point, here (0, 10).
  EXPECT_NEAR(float(out[1].x), 10.0, 1e-3);
  // The remainder brings the angle into -pi to pi, so a start given as 0 or as a full turn passes
  // alike.
  EXPECT_NEAR(std::remainder(float(out[1].y), 2 * std::numbers::pi), 0.0,
              1e-3);  // starts at angle 0
  EXPECT_NEAR(float(out[1].z), std::numbers::pi / 2, 2e-3);
  EXPECT_NEAR(float(out[2].x), 0.0, 1e-4);
  EXPECT_NEAR(float(out[2].y), 10.0, 1e-4);
}

TEST_F(ArcFittingTest, CentreRecordsSplitTheSweep) {
  WritePathRecords("VekAR1.TMP", Arc(10, std::numbers::pi / 2, 40));
  // The last argument limits the sweep of one arc, here to 35 degrees. A quarter turn needs 90 /
  // 35 = 2.57, so 3 parts of 30 degrees each, and the first part ends at pi / 6.
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", kArcFitCentreDirection, 10000, 0.01f, 0.6108652f);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(PathTypes(out), "11 19 10 19 10 19 10 ");
  // The odd indexes are the centre records, whose x and y are the circle's centre, the origin.
  for (int k : {1, 3, 5}) {
    EXPECT_NEAR(float(out[k].x), 0, 1e-3);
    EXPECT_NEAR(float(out[k].y), 0, 1e-3);
    EXPECT_EQ(float(out[k].z), 1.0f);  // counter-clockwise
  }
  EXPECT_NEAR(std::atan2(float(out[2].y), float(out[2].x)), std::numbers::pi / 6, 1e-3);

  // With a full turn allowed, one centre record covers the whole quarter. In this mode its z is
  // the sweep and no longer the direction.
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", kArcFitCentreSweep, 10000, 0.01f, 2 * std::numbers::pi);
  out = ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(PathTypes(out), "11 19 10 ");
  EXPECT_NEAR(float(out[1].z), std::numbers::pi / 2, 2e-3);
}

TEST_F(ArcFittingTest, CornersTinyArcsAndOtherRecordsStayAsTheyAre) {
  // A straight run turning by 90 degrees: no arc at all.
  std::vector<PathRecord> corner = {{kPathPen, 2, 0, 0},   {kPathMove, 0, 0, 0},
                                    {kPathDraw, 5, 0, 0},  {kPathDraw, 10, 0, 0},
                                    {kPathDraw, 10, 5, 0}, {kPathDraw, 10, 10, 0}};
  WritePathRecords("VekAR1.TMP", corner);
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", 0, 10000, 0.01f, 2 * std::numbers::pi);
  EXPECT_EQ(PathTypes(ReadPathRecords("VekAR2.TMP")), "128 11 10 10 10 10 ");

  // Points on a circle of radius 0.1 stay points.
  WritePathRecords("VekAR1.TMP", Arc(0.1, std::numbers::pi, 20));
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", 0, 10000, 0.01f, 2 * std::numbers::pi);
  // The move and the 19 draws must all come back; a fitted arc would leave fewer records.
  EXPECT_EQ(ReadPathRecords("VekAR2.TMP").size(), 20u);

  // A corner mark comes out as a draw.
  WritePathRecords("VekAR1.TMP",
                   {{kPathMove, 0, 0, 0}, {kPathCorner, 1, 0, 0}, {kPathDraw, 2, 1, 0}});
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", 0, 10000, 0.01f, 2 * std::numbers::pi);
  EXPECT_EQ(PathTypes(ReadPathRecords("VekAR2.TMP")), "11 10 10 ");
}

// Asked not to copy an unchanged path, the fitting writes nothing for a
// path without arcs or an empty one, and writes as always once it finds one.
TEST_F(ArcFittingTest, AFittingThatChangesNothingNeedNotCopyThePath) {
  const float sweep = 2 * std::numbers::pi;
  const std::vector<PathRecord> corner = {
      {kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}, {kPathDraw, 10, 10, 0}};
  struct Case {
    const char* name;
    std::vector<PathRecord> path;
    bool written;
  } cases[] = {{"no arc", corner, false},
               {"empty", {}, false},
               {"an arc", Arc(10, std::numbers::pi / 2, 40), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by an earlier case would otherwise satisfy the exists check, whatever the order
    // of the cases.
    std::remove("VekAR2.TMP");
    WritePathRecords("VekAR1.TMP", c.path);
    // The final false turns off the copying of an unchanged path; the return value must agree with
    // whether the file was written.
    EXPECT_EQ(
        FitArcsFile("VekAR1.TMP", "VekAR2.TMP", kArcFitCentreDirection, 10000, 0.01f, sweep, false),
        c.written);
    EXPECT_EQ(std::filesystem::exists("VekAR2.TMP"), c.written);
    EXPECT_EQ(ErrorState, 0);
  }
  // By default the copy is made all the same.
  WritePathRecords("VekAR1.TMP", corner);
  EXPECT_TRUE(FitArcsFile("VekAR1.TMP", "VekAR2.TMP", 0, 10000, 0.01f, sweep));
  EXPECT_EQ(ReadPathRecords("VekAR2.TMP").size(), corner.size());
}

TEST_F(ArcFittingTest, LongRunsAreEmittedInParts) {
  // 2500 points on a large arc of little curvature per step.
  WritePathRecords("VekAR1.TMP", Arc(5000, 0.5, 2500));
  // The points lie about 1 unit apart (5000 * 0.5 / 2499) and the whole run turns by 0.5 radians
  // only. The sweep limit of a full turn therefore cannot be what splits it into the three or more
  // arcs expected below.
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", 0, 100000, 0.05f, 2 * std::numbers::pi);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  int arcs = 0;
  for (const PathRecord& r : out) arcs += r.type == kPathArc;
  EXPECT_GE(arcs, 3);
  // The last part must still end on the source's last point. Floats near 4388 are about 0.0005
  // apart, hence the wider tolerance.
  EXPECT_NEAR(float(out.back().x), 5000 * std::cos(0.5), 1e-2);
}

TEST_F(ArcFittingTest, FeedCapInsertsDepthRecords) {
  ParArcFeed feed{};
  // The section is read first so that the fields not set here keep their defaults when it is put
  // back.
  ParGet(kParArcFeedSection, &feed, sizeof feed);
  feed.FeedCap = 1;
  feed.BaseFeed = 3;
  ParPut(kParArcFeedSection, &feed, sizeof feed);
  WritePathRecords("VekAR1.TMP",
                   {{kPathTool156, 5, -1, 2}, {kPathMove, 0, 0, 0}, {kPathDraw, 1, 0, 0}});
  FitArcsFile("VekAR1.TMP", "VekAR2.TMP", 0, 10000, 0.01f, 2 * std::numbers::pi);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  // The source's tool record passes through, and a second one goes in between the move and the
  // draw. Its x drops from 5 to the base feed of 3, while y keeps the depth of -1.
  ASSERT_EQ(PathTypes(out), "156 11 156 10 ");
  EXPECT_EQ(float(out[2].x), 3.0f);  // capped at the base feed
  EXPECT_EQ(float(out[2].y), -1.0f);
}

// A limit belongs to the band above it: 4.9 gives 1.2 but 5 gives 1.5, and 999 gives 4 but 1000
// gives 6.
TEST(ArcFitStepFactor, ByRadius) {
  EXPECT_EQ(ArcFitStepFactor(4.9f), 1.2f);
  EXPECT_EQ(ArcFitStepFactor(5), 1.5f);
  EXPECT_EQ(ArcFitStepFactor(249.9f), 2.0f);
  EXPECT_EQ(ArcFitStepFactor(999), 4.0f);
  EXPECT_EQ(ArcFitStepFactor(1000), 6.0f);
  EXPECT_EQ(ArcFitStepFactor(5000), 8.0f);
}

// Grid, tolerance and length reach the reductions as arguments, so this fixture sets up no
// settings; a test that changes settings belongs with ArcFittingTest.
class PathReductionTest : public ::testing::Test {
 protected:
  test::TempProgramFolder folder;
};

TEST_F(PathReductionTest, SnapRoundsAndDropsRepeats) {
  WritePathRecords("VekAR1.TMP", {{kPathMove, 1.0004f, 0, 0},
                                  {kPathDraw, 1.0006f, 0, 0},
                                  {kPathDraw, 1.0006f, 0.0001f, 0},
                                  {kPathMove, 5, 5, 0},
                                  {kPathDraw, 5.0001f, 5, 0},
                                  {kPathPen, 3, 0, 0}});
  // On a grid of 0.001 the first x, 1.0004, becomes 1.000 and the second, 1.0006, becomes 1.001.
  // The third point then equals the second and is dropped.
  SnapPathToGrid("VekAR1.TMP", 0, 0.001f);
  std::vector<PathRecord> out = ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(PathTypes(out), "11 10 11 10 128 ");
  EXPECT_EQ(float(out[0].x), 1.0f);
  EXPECT_EQ(float(out[1].x), 1.001f);
  // The dot after the second move survives: nothing but a pen follows it.
  EXPECT_EQ(float(out[3].x), 5.0f);

  // This pass runs on the file just snapped: the four points come through unchanged in type and
  // order, and with 0x40 the pen record is left out.
  SnapPathToGrid("VekAR1.TMP", 0x40, 0.001f);
  EXPECT_EQ(PathTypes(ReadPathRecords("VekAR1.TMP")), "11 10 11 10 ");
}

// A snapped coordinate is the float nearest its grid point, for steps that
// no float holds exactly.
TEST_F(PathReductionTest, SnappedValuesAreTheFloatsNearestTheGridPoints) {
  for (const float step : {0.1f, 0.01f, 0.001f, 0.05f, 0.3f}) {
    std::vector<PathRecord> path;
    std::vector<int> grid;
    for (int n = -20000; n <= 20000; n += 7) {
      // Each value lies 0.2 of a step above its grid point, so rounding to the nearest must return
      // n for negative values too. Taking every seventh n keeps neighbours distinct, so none is
      // dropped as a repeat and the sizes can be compared.
      const float v = static_cast<float>(n * double(step) + 0.2 * double(step));
      path.push_back({grid.size() % 2 ? kPathDraw : kPathMove, v, -v, 0});
      grid.push_back(n);
    }
    WritePathRecords("VekAR1.TMP", path);
    SnapPathToGrid("VekAR1.TMP", 0, step);
    const std::vector<PathRecord> out = ReadPathRecords("VekAR1.TMP");
    ASSERT_EQ(out.size(), path.size()) << step;
    // The step as its shortest decimal, read back as a double.
    char text[32];
    // The double of 0.1f is about 0.1000000015, and multiplied by n that error can tip the result
    // to a neighbouring float. Going through the text "0.1" gives the decimal step that is meant.
    const auto end = std::to_chars(text, text + sizeof text, step).ptr;
    double decimal = 0;
    std::from_chars(text, end, decimal);
    int wrong = 0;
    // Stops after three wrong x values, so that a broken step does not report thousands of points.
    for (std::size_t i = 0; i < out.size() && wrong < 3; ++i) {
      const int n = grid[i];
      wrong += float(out[i].x) != static_cast<float>(n * decimal);
      EXPECT_EQ(float(out[i].x), static_cast<float>(n * decimal)) << step << " " << n;
      EXPECT_EQ(float(out[i].y), static_cast<float>(-n * decimal)) << step << " " << n;
    }
  }
}

TEST_F(PathReductionTest, ReduceKeepsCornersAndClosesContours) {
  std::vector<PathRecord> square = {{kPathBoundsMin, 0, 0, 0}, {kPathMove, 0, 0, 0}};
  auto side = [&](float x0, float y0, float x1, float y1) {
    // Starts at 1 because the side's first point is already the last one in the path.
    for (int k = 1; k <= 10; ++k)
      square.push_back(PathRecord{kPathDraw, x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10, 0});
  };
  side(0, 0, 10, 0);
  side(10, 0, 10, 10);
  side(10, 10, 0, 10);
  side(0, 10, 0, 0.005f);  // ends 0.005 short: snapped shut
  square.push_back(PathRecord{kPathPen, 1, 0, 0});
  square.push_back(PathRecord{kPathMove, 20, 0, 0});
  square.push_back(PathRecord{kPathDraw, 30, 0, 0});
  square.push_back(PathRecord{kPathDraw, 30, 10, 0});
  square.push_back(PathRecord{kPathDraw, 20, 0.02f, 0});  // 0.02 short: an extra draw
  square.push_back(PathRecord{kPathMove, 50, 50, 0});     // a lone move at the end
  WritePathRecords("VekAR1.TMP", square);
  // The tolerance of 0.01 lies between the two gaps: 0.005 is closed by moving the end point, 0.02
  // by adding a draw back to the start.
  ReducePathVectors("VekAR1.TMP", 0.01f);
  std::vector<PathRecord> out = ReadPathRecords("VekAR1.TMP");
  // Ten draws a side shrink to one, so the square has four; the second contour has its three draws
  // and the closing one. The bounds, the pen and the lone last move leave no record.
  ASSERT_EQ(PathTypes(out), "11 10 10 10 10 11 10 10 10 10 ");
  EXPECT_EQ(float(out[4].x), 0.0f);
  EXPECT_EQ(float(out[4].y), 0.0f);
  EXPECT_EQ(float(out[9].x), 20.0f);
  EXPECT_EQ(float(out[9].y), 0.0f);
  EXPECT_NEAR(float(out[8].y), 0.02, 1e-6);

  WritePathRecords("VekAR1.TMP", {{kPathMove, 1, 1, 0}});
  ReducePathVectors("VekAR1.TMP", 0.01f);
  EXPECT_TRUE(ReadPathRecords("VekAR1.TMP").empty());
}

TEST_F(PathReductionTest, ShortVectorsAreMergedIntoLongerSteps) {
  std::vector<PathRecord> run = {{kPathTool156, 2, 0, 3}, {kPathMove, 0, 0, 0}};
  for (int k = 1; k <= 100; ++k) run.push_back(PathRecord{kPathDraw, k * 0.1f, 0, 0});
  WritePathRecords("VekAR1.TMP", run);
  FilterShortVectors("VekAR1.TMP", 1.0f);
  std::vector<PathRecord> out = ReadPathRecords("VekAR1.TMP");
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[0].type, kPathTool156);
  EXPECT_EQ(out[1].type, kPathMove);
  // A merged step ends on a source point: 2.1 is the 21st draw and 4.2 the 42nd. The tolerance is
  // half the spacing of 0.1, so no neighbouring point passes.
  EXPECT_NEAR(float(out[2].x), 2.1, 0.05);
  EXPECT_NEAR(float(out[3].x), 4.2, 0.05);
  // The run's end must be kept although 10.0 is no multiple of 2.1.
  EXPECT_NEAR(float(out.back().x), 10.0, 1e-4);

  // A draw takes the depth of the depth record before it.
  WritePathRecords("VekAR1.TMP", {{kPathMove, 0, 0, 0},
                                  {kPathTool156, 2, -0.5f, 3},
                                  {kPathDraw, 5, 0, 0},
                                  {kPathDraw, 10, 0, 0}});
  FilterShortVectors("VekAR1.TMP", 1.0f);
  out = ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(PathTypes(out), "11 156 10 10 ");
  // The source draw had z = 0; the value comes from y of the tool record.
  EXPECT_EQ(float(out[2].z), -0.5f);
}

TEST_F(PathReductionTest, EveryFilterSurvivesBadFiles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The cases are an empty file, a draw without a move before it, coordinates that are not
  // numbers, and a file with a cut record at its end.
  struct Case {
    std::vector<PathRecord> records;
    std::size_t extra;
  } cases[] = {{{}, 0},
               {{{kPathDraw, 1, 1, 0}}, 0},
               {{{kPathMove, nan, 0, 0}, {kPathDraw, 1, nan, 0}, {kPathDraw, nan, nan, nan}}, 0},
               {{{kPathMove, 0, 0, 0}, {kPathDraw, 1, 0, 0}}, 7}};
  for (const Case& c : cases) {
    // The file is written anew before each function, since the one before may have changed it. For
    // the three reductions, returning at all is the check.
    WritePathRecords("VekAR1.TMP", c.records, c.extra);
    SnapPathToGrid("VekAR1.TMP", 0, 0.001f);
    WritePathRecords("VekAR1.TMP", c.records, c.extra);
    ReducePathVectors("VekAR1.TMP", 0.01f);
    WritePathRecords("VekAR1.TMP", c.records, c.extra);
    FilterShortVectors("VekAR1.TMP", 1.0f);
    WritePathRecords("VekAR1.TMP", c.records, c.extra);
    // Read before the fitting runs, as the fitting may rewrite this very file.
    const std::string source = test::readFileBytes("VekAR1.TMP");
    FitArcsInPathFile("VekAR1.TMP", "VekAR2.TMP", 0, 10000, 0.01f, 2 * std::numbers::pi);
    // No error is left for the command, and the whole records of the
    // source stay as they were (a cut record at its end is dropped).
    EXPECT_EQ(ErrorState, 0);
    EXPECT_EQ(test::readFileBytes("VekAR1.TMP"),
              source.substr(0, source.size() / sizeof(PathRecord) * sizeof(PathRecord)));
  }
}

}  // namespace
}  // namespace pelo
