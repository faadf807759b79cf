/*
 * Each test writes a short list of path records to a work file, runs one of the corner or arc
 * operations on it and reads the records back. RoundPathCorners reads one file and writes another,
 * while MergeArcsToCircles and ArcsToBezierFile replace the contents of the file they are given.
 * The checks look at record counts, at the sequence of type numbers and at single coordinates that
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/path_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/corner_rounding.h"

namespace pelo {
namespace {

using test::PathTypes;
using test::ReadPathRecords;
using test::WritePathRecords;

// The test framework builds a new fixture, and with it a new folder object, for each test, so the
// tests can reuse the same fixed file names.
class CornerRoundingTest : public ::testing::Test {
 protected:
  test::TempProgramFolder folder;
};

// Runs counterclockwise and is closed by an explicit draw back to the start, so the first and the
// last record lie on the same point. The expected counts below depend on that closing record.
const std::vector<PathRecord> kSquare = {{kPathMove, 0, 0, 0},
                                         {kPathDraw, 10, 0, 0},
                                         {kPathDraw, 10, 10, 0},
                                         {kPathDraw, 0, 10, 0},
                                         {kPathDraw, 0, 0, 0}};

TEST_F(CornerRoundingTest, InnerCornersOfASquareAreRounded) {
  WritePathRecords("VekAR1.TMP", kSquare);
  // The third argument selects how finely a corner is divided: 0 gives five records a corner here,
  // -1 gives three. The last argument is the length cut off each side, so with 1 the corner at
  // (10, 10) starts at A = (10, 9) and ends at B = (9, 10).
  RoundPathCorners("VekAR1.TMP", "VekAR2.TMP", 0, 1);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  // Move, the sharp corner after it, two corners of A and four points each,
  // and the closing point.
  ASSERT_EQ(out.size(), 1u + 1 + 5 + 5 + 1);
  EXPECT_EQ(float(out[1].x), 10.0f);
  EXPECT_EQ(float(out[1].y), 0.0f);
  EXPECT_EQ(float(out[2].x), 10.0f);  // A of the corner at (10, 10)
  EXPECT_EQ(float(out[2].y), 9.0f);
  EXPECT_EQ(float(out[6].x), 9.0f);  // B
  EXPECT_EQ(float(out[6].y), 10.0f);
  EXPECT_EQ(float(out.back().x), 0.0f);
  EXPECT_EQ(float(out.back().y), 0.0f);

  RoundPathCorners("VekAR1.TMP", "VekAR2.TMP", -1, 1);
  out = ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(out.size(), 1u + 1 + 3 + 3 + 1);
  // With three records a corner, the one between A and B is the middle of a quadratic curve that
  // has the sharp corner as its control point. The weights at the half are 0.25, 0.5 and 0.25, so
  // x = 2.5 + 5 + 2.25 = 9.75, and y is the same by symmetry.
  EXPECT_NEAR(float(out[3].x), 0.25 * 10 + 0.5 * 10 + 0.25 * 9, 1e-5);
  EXPECT_NEAR(float(out[3].y), 0.25 * 9 + 0.5 * 10 + 0.25 * 10, 1e-5);
}

TEST_F(CornerRoundingTest, ShortSidesShareTheirMidpointAndDepthsGoFirst) {
  // The side from (10, 0) to (10, 1) is only 1 long, so cutting 1 off at both of its ends would
  // overlap. The cut is limited to half the side, at (10, 0.5). The tool record sits between two
  // draws to show where it ends up in the output.
  WritePathRecords("VekAR1.TMP", {{kPathMove, 0, 0, 0},
                                  {kPathDraw, 10, 0, 0},
                                  {kPathDraw, 10, 1, 0},
                                  {kPathTool156, 1, -2, 3},
                                  {kPathDraw, 0, 1, 0}});
  RoundPathCorners("VekAR1.TMP", "VekAR2.TMP", 2, 1);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  ASSERT_GE(out.size(), 3u);
  // The depth record comes out ahead of the pending point.
  EXPECT_EQ(out[2].type, kPathTool156);
  // Counts exact matches, which works because 10 and 0.5 have exact float values. A second record
  // on the midpoint would be a draw of zero length.
  int atMidpoint = 0;
  for (const PathRecord& r : out) atMidpoint += r.x == 10.0f && r.y == 0.5f;
  EXPECT_EQ(atMidpoint, 1);
}

TEST_F(CornerRoundingTest, TwoHalfCirclesMergeIntoOneFullCircle) {
  const float pi = static_cast<float>(std::numbers::pi);
  // Move at (10, 0), half circle around the origin to (-10, 0) and back.
  std::vector<PathRecord> halves = {{kPathPen, 1, 0, 0},    {kPathMove, 10, 0, 0},
                                    {kPathArc, 10, 0, pi},  {kPathDraw, -10, 0, 0},
                                    {kPathArc, 10, pi, pi}, {kPathDraw, 10, 0, 0}};
  WritePathRecords("VekAR2.TMP", halves);
  MergeArcsToCircles("VekAR2.TMP", 0.01f);
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  // Six records shrink to four: pen, move, one arc and one end point. The merged sweep is the sum
  // of both halves, pi + pi, compared exactly with the float nearest to two pi.
  ASSERT_EQ(PathTypes(out), "128 11 13 10 ");
  EXPECT_NEAR(float(out[2].x), 10, 1e-4);
  EXPECT_EQ(float(out[2].z), 6.2831855f);

  // Four quarters with their end points are too many records.
  std::vector<PathRecord> quarters = {{kPathMove, 10, 0, 0}};
  // Quarter k starts at k * pi / 2 and is followed by its end point, so the file holds one move
  // and four pairs. The count of 9 afterwards shows that nothing was merged.
  for (int k = 0; k < 4; ++k) {
    quarters.push_back(PathRecord{kPathArc, 10, k * pi / 2, pi / 2});
    quarters.push_back(
        PathRecord{kPathDraw, 10 * std::cos((k + 1) * pi / 2), 10 * std::sin((k + 1) * pi / 2), 0});
  }
  WritePathRecords("VekAR2.TMP", quarters);
  MergeArcsToCircles("VekAR2.TMP", 0.01f);
  EXPECT_EQ(ReadPathRecords("VekAR2.TMP").size(), 9u);
}

// A sweep of 90 degrees needs three pieces of 30, since two of 45 would exceed the limit, and 30
// degrees fits in one. Each piece is a group of types 14, 15 and 16, whose last record takes the
// place of the end point. The arc of radius 0.05 becomes plain draws instead.
TEST_F(CornerRoundingTest, ArcsBecomeBezierPiecesOfAtMost35Degrees) {
  struct Case {
    float radius, sweep;
    const char* types;
  } cases[] = {{10, static_cast<float>(std::numbers::pi / 2), "11 14 15 16 14 15 16 14 15 16 "},
               {10, static_cast<float>(std::numbers::pi / 6), "11 14 15 16 "},
               {0.05f, 1.0f, "11 10 10 "}};
  for (const Case& c : cases) {
    float ex = c.radius * std::cos(c.sweep), ey = c.radius * std::sin(c.sweep);
    WritePathRecords(
        "VekAR2.TMP",
        {{kPathMove, c.radius, 0, 0}, {kPathArc, c.radius, 0, c.sweep}, {kPathDraw, ex, ey, 0}});
    ArcsToBezierFile("VekAR2.TMP");
    std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
    EXPECT_EQ(PathTypes(out), c.types) << c.sweep;
    EXPECT_NEAR(float(out.back().x), ex, 1e-4);
    EXPECT_NEAR(float(out.back().y), ey, 1e-4);
  }
  // The middle of a converted piece lies on the circle.
  WritePathRecords("VekAR2.TMP",
                   {{kPathMove, 10, 0, 0},
                    {kPathArc, 10, 0, static_cast<float>(std::numbers::pi / 6)},
                    {kPathDraw, static_cast<float>(10 * std::cos(std::numbers::pi / 6)),
                     static_cast<float>(10 * std::sin(std::numbers::pi / 6)), 0}});
  ArcsToBezierFile("VekAR2.TMP");
  std::vector<PathRecord> out = ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(out.size(), 4u);
  // Evaluates the cubic curve at its middle, where the weights are 1/8, 3/8, 3/8 and 1/8. The
  // start point is (10, 0), so its term is missing from the sum for y.
  double t = 0.5, u = 0.5;
  double x =
      u * u * u * 10 + 3 * u * u * t * out[1].x + 3 * u * t * t * out[2].x + t * t * t * out[3].x;
  double y = 3 * u * u * t * out[1].y + 3 * u * t * t * out[2].y + t * t * t * out[3].y;
  EXPECT_NEAR(std::hypot(x, y), 10.0, 1e-3);
}

TEST_F(CornerRoundingTest, EmptyAndShortFilesAreLeftAlone) {
  // All three operations must cope with a file of no records. The source is checked only after the
  // last one, so a record added by any of them would show.
  WritePathRecords("VekAR2.TMP", {});
  ArcsToBezierFile("VekAR2.TMP");
  MergeArcsToCircles("VekAR2.TMP", 0.01f);
  RoundPathCorners("VekAR2.TMP", "VekAR3.TMP", 0, 1);
  EXPECT_TRUE(ReadPathRecords("VekAR2.TMP").empty());
  // A single arc has no partner to merge with, so the three records must remain.
  WritePathRecords("VekAR2.TMP", {{kPathMove, 1, 1, 0}, {kPathArc, 1, 0, 1}, {kPathDraw, 1, 2, 0}});
  MergeArcsToCircles("VekAR2.TMP", 0.01f);
  EXPECT_EQ(ReadPathRecords("VekAR2.TMP").size(), 3u);
}

}  // namespace
}  // namespace pelo
