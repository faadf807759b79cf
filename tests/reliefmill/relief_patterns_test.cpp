/*
 * Checks the pattern generator for relief regions at three levels: contours grouped into regions,
 * the raw pattern of one region, and the full run from contour file to clipped path file. Contours
 * are built in memory by the helpers, and the patterns are read back from record files in a
 * temporary folder, so the assertions work on record types and coordinates. Failures show in
 * OperationState and ErrorState, which the fixture clears before and after a test. A raw pattern
 * may reach slightly past the contour; the full run must not.
 */
#include "reliefmill/relief_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;
const char* kContours = "CONTOURS.TMP";
const char* kDest = "VekAR1.TMP";
const char* kPattern = "PATTERN.TMP";

using Records = std::vector<PathRecord>;

// Counter-clockwise by default; the clockwise form serves as a hole. The last of the five records
// repeats the first and closes the contour.
Records Rect(float x0, float y0, float x1, float y1, bool clockwise = false) {
  if (clockwise)
    return {{kPathMove, x0, y0, 0},
            {kPathDraw, x0, y1, 0},
            {kPathDraw, x1, y1, 0},
            {kPathDraw, x1, y0, 0},
            {kPathDraw, x0, y0, 0}};
  return {{kPathMove, x0, y0, 0},
          {kPathDraw, x1, y0, 0},
          {kPathDraw, x1, y1, 0},
          {kPathDraw, x0, y1, 0},
          {kPathDraw, x0, y0, 0}};
}

Records Circle(double cx, double cy, double r, int n) {
  Records c;
  for (int k = 0; k <= n; ++k) {
    // The k % n brings the last record back to angle 0, so it matches the first exactly instead of
    // missing it by the rounding of 2 pi.
    const double a = 2 * kPi * (k % n) / n;
    c.push_back({k == 0 ? kPathMove : kPathDraw, float(cx + r * std::cos(a)),
                 float(cy + r * std::sin(a)), 0});
  }
  return c;
}

Records Join(Records a, const Records& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ExpectWithin(const Records& r, float x0, float y0, float x1, float y1) {
  for (const PathRecord& p : r) {
    // The cast hands the macro a temporary, so its reference parameter does not bind to the
    // record's field. The slack of 1e-3 is smaller than the 0.01 by which the rectangular rings
    // overshoot, so an unclipped ring fails here.
    EXPECT_GE(float(p.x), x0 - 1e-3);
    EXPECT_LE(float(p.x), x1 + 1e-3);
    EXPECT_GE(float(p.y), y0 - 1e-3);
    EXPECT_LE(float(p.y), y1 + 1e-3);
  }
}

class ReliefPatterns : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0, ErrorState = 0; }
  void TearDown() override { OperationState = 0, ErrorState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(ReliefPatterns, ZigzagRowsAreClippedToTheContour) {
  test::WritePathRecords(kContours, Rect(0, 0, 10, 6));
  GenerateReliefPattern(kContours, 'G', ' ', 1, 0, 1.5f, kDest);
  EXPECT_EQ(OperationState, 0);
  const Records r = test::ReadPathRecords(kDest);
  ASSERT_FALSE(r.empty());
  ExpectWithin(r, 0, 0, 10, 6);
  // Rows at 6.01 - k: the top row at 6.01 lies outside; the rows alternate
  // direction and the short steps between them are joined again.
  std::vector<float> rows;
  std::vector<bool> rightward;
  // A row is a draw at constant y longer than 5, which leaves out the short steps that link one
  // row to the next.
  for (std::size_t k = 1; k < r.size(); ++k)
    if (r[k].type == kPathDraw && r[k].y == r[k - 1].y && std::fabs(r[k].x - r[k - 1].x) > 5) {
      rows.push_back(float(r[k].y));
      rightward.push_back(float(r[k].x) > float(r[k - 1].x));
    }
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_NEAR(rows[k], 5.01 - double(k), 1e-4);
    if (k > 0) {
      EXPECT_NE(rightward[k], rightward[k - 1]);
    }
  }
  // Starting at 1 skips the opening move; a further move would mean that a link between two rows
  // was lost.
  for (std::size_t k = 1; k < r.size(); ++k) EXPECT_EQ(r[k].type, kPathDraw);
}

TEST_F(ReliefPatterns, HoleInterruptsTheZigzagAndOnlyNarrowGapsAreJoined) {
  struct Case {
    float holeX0, holeX1;
    bool joined;
  };
  // Both holes span y 2 to 8. The gap of 10 exceeds the 1.5 passed to the generator and breaks the
  // path; the gap of 1 stays below it and is bridged.
  for (const Case c : {Case{10, 20, false}, Case{14.5f, 15.5f, true}}) {
    SCOPED_TRACE(c.holeX0);
    test::WritePathRecords(kContours, Join(Rect(0, 0, 30, 10), Rect(c.holeX0, 2, c.holeX1, 8)));
    GenerateReliefPattern(kContours, 'G', ' ', 1, 0, 1.5f, kDest);
    const Records r = test::ReadPathRecords(kDest);
    ASSERT_FALSE(r.empty());
    ExpectWithin(r, 0, 0, 30, 10);
    int moves = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
      moves += r[k].type == kPathMove;
      // Tests record positions, not the lines between them: a bridge over the narrow hole has its
      // ends on the hole's edges and passes.
      const bool inHole = r[k].x > c.holeX0 + 1e-3 && r[k].x < c.holeX1 - 1e-3 &&
                          r[k].y > 2 + 1e-3 && r[k].y < 8 - 1e-3;
      EXPECT_FALSE(inHole) << r[k].x << " " << r[k].y;
    }
    if (c.joined)
      EXPECT_EQ(moves, 1);
    else
      EXPECT_GT(moves, 1);
  }
}

TEST_F(ReliefPatterns, RectangularRingsInwardAndOutward) {
  Records square = Rect(0, 0, 10, 10);
  WriteRegionPattern(square, 'Q', 'A', 1, 0, kPattern);
  Records r = test::ReadPathRecords(kPattern);
  // One move and four corners for each of five rings. A ring lies 1 further in on each side than
  // the one before, so the width drops by 2 and the last ring starts at -0.01 + 4 = 3.99.
  ASSERT_EQ(r.size(), 1u + 4 * 5);  // boxes 10.02, 8.02, 6.02, 4.02 and 2.02 wide
  EXPECT_NEAR(+r[0].x, -0.01, 1e-5);
  EXPECT_NEAR(+r.back().x, 3.99, 1e-4);

  WriteRegionPattern(square, 'Q', ' ', 1, 0, kPattern);
  r = test::ReadPathRecords(kPattern);
  ASSERT_GE(r.size(), 10u);
  EXPECT_NEAR(+r[0].x, 4.5, 1e-4);  // the inner ring around the centre
  EXPECT_NEAR(+r[0].y, 4.5, 1e-4);
  const float box[][2] = {
      {10.01f, -0.01f}, {10.01f, 10.01f}, {-0.01f, 10.01f}, {-0.01f, -0.01f}, {10.01f, -0.01f}};
  // The last five records are the outermost ring, closed at its lower right corner. The size check
  // above keeps the unsigned index from wrapping.
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(r[r.size() - 5 + k].x, box[k][0], 1e-4);
    EXPECT_NEAR(r[r.size() - 5 + k].y, box[k][1], 1e-4);
  }

  test::WritePathRecords(kContours, square);
  GenerateReliefPattern(kContours, 'Q', 'A', 1, 0, 1.5f, kDest);
  ExpectWithin(test::ReadPathRecords(kDest), 0, 0, 10, 10);
}

TEST_F(ReliefPatterns, AdaptiveSpiralNeverStepsMoreThanFifteenDegrees) {
  Records square = Rect(0, 0, 10, 10);
  for (const char sub : {' ', 'A'}) {
    SCOPED_TRACE(sub);
    WriteRegionPattern(square, 'q', sub, 1, 0, kPattern);
    const Records r = test::ReadPathRecords(kPattern);
    ASSERT_GT(r.size(), 50u);
    EXPECT_EQ(r[0].type, kPathMove);
    for (std::size_t k = 1; k < r.size(); ++k) {
      double a = std::fabs(std::atan2(r[k].y - 5, r[k].x - 5) -
                           std::atan2(r[k - 1].y - 5, r[k - 1].x - 5));
      // Crossing the negative x axis jumps by almost a full turn: from 179 to -179 degrees gives
      // 358, folded back to 2.
      if (a > kPi) a = 2 * kPi - a;
      EXPECT_LE(a, 15 * kPi / 180 + 1e-4) << k;
    }
    // Outward it ends on the circle through the corners; inward it starts there.
    const PathRecord& outer = sub == 'A' ? r.front() : r.back();
    EXPECT_NEAR(std::hypot(outer.x - 5, outer.y - 5), std::hypot(5, 5), 1.0);
  }
}

// The turns of a path about a centre.
double Turns(const Records& r, double cx, double cy) {
  // Signed steps are summed, so a step back cancels a step forward; the direction of the total is
  // dropped at the end.
  double sum = 0;
  for (std::size_t k = 1; k < r.size(); ++k) {
    double a = std::atan2(r[k].y - cy, r[k].x - cx) - std::atan2(r[k - 1].y - cy, r[k - 1].x - cx);
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    sum += a;
  }
  return std::fabs(sum) / (2 * kPi);
}

TEST_F(ReliefPatterns, SeedRingsSpiralFromTheSeedToTheContour) {
  Records circle = Circle(20, 20, 4.6, 72);
  WriteRegionPattern(circle, 'u', ' ', 1, 0, kPattern);
  Records r = test::ReadPathRecords(kPattern);
  ASSERT_GT(r.size(), 100u);
  EXPECT_NEAR(+r[0].x, 20, 0.01);  // from the centre
  EXPECT_NEAR(+r[0].y, 20, 0.01);
  EXPECT_NEAR(std::hypot(r.back().x - 20, r.back().y - 20), 4.6, 0.01);
  // Five turns over a radius of 4.6 mean an average pitch of 0.92, so the given spacing of 1 acts
  // as an upper limit.
  EXPECT_NEAR(Turns(r, 20, 20), 5.0, 0.05);  // ceil(4.6 / 1)
  for (std::size_t k = 1; k < r.size(); ++k) {
    EXPECT_EQ(r[k].type, kPathDraw);
    EXPECT_GT(std::hypot(float(r[k].x) - float(r[k - 1].x), float(r[k].y) - float(r[k - 1].y)),
              0.1);
  }

  WriteRegionPattern(circle, 'u', 'A', 1, 0, kPattern);
  const Records reversed = test::ReadPathRecords(kPattern);
  ASSERT_EQ(reversed.size(), r.size());
  EXPECT_EQ(float(reversed[0].x), float(r.back().x));
  EXPECT_EQ(float(reversed.back().y), float(r[0].y));

  // A 20 by 10 rectangle seeds on its middle segment from (5, 5) to (15, 5).
  Records rect = Rect(0, 0, 20, 10);
  WriteRegionPattern(rect, 'U', ' ', 1, 0, kPattern);
  r = test::ReadPathRecords(kPattern);
  ASSERT_GT(r.size(), 20u);
  EXPECT_NEAR(+r[0].x, 5, 1e-4);
  EXPECT_NEAR(+r[0].y, 5, 1e-4);
  // The corners lie sqrt(50) from the segment's ends: 8 rings, about 8
  // turns about the middle (the start lies off it, on the seed).
  EXPECT_NEAR(Turns(r, 10, 5), 8.0, 0.15);
  // The path ends at (0, 0), the corner where the rectangle's own records start.
  EXPECT_NEAR(+r.back().x, 0, 1e-4);
  EXPECT_NEAR(+r.back().y, 0, 1e-4);
  ExpectWithin(r, 0, 0, 20, 10);
}

TEST_F(ReliefPatterns, TooFewContourRecordsTouchNothing) {
  test::WritePathRecords(kContours,
                         {{kPathMove, 0, 0, 0}, {kPathDraw, 1, 0, 0}, {kPathDraw, 1, 1, 0}});
  test::WritePathRecords(kDest, {{kPathMove, 7, 7, 0}});
  GenerateReliefPattern(kContours, 'G', ' ', 1, 0, 1.5f, kDest);
  EXPECT_EQ(OperationState, 2);
  const Records r = test::ReadPathRecords(kDest);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(float(r[0].x), 7);
  EXPECT_FALSE(std::filesystem::exists("VekAR6.TMP"));

  // Cleared so that the 2 checked below comes from the missing file and not from the call before.
  OperationState = 0;
  GenerateReliefPattern("MISSING.TMP", 'G', ' ', 1, 0, 1.5f, kDest);
  EXPECT_EQ(OperationState, 2);
}

TEST_F(ReliefPatterns, RegionsComeInReadingOrderWithTheirHoles) {
  const Records topLeft = Rect(0, 20, 10, 30), topRight = Rect(20, 20, 30, 30);
  const Records bottom = Rect(0, 0, 10, 10), hole = Rect(3, 3, 7, 7, true);
  Records regions;
  GroupContoursIntoRegions(Join(Join(Join(bottom, hole), topRight), topLeft), regions);
  EXPECT_EQ(ErrorState, 0);
  const Records sep{{kPathPen, 0, 0, 0}};
  // Regions run from top to bottom and, at equal height, from left to right. A hole stands before
  // the outline it belongs to, and a pen record closes each region: 4 contours of 5 records and 3
  // separators make 23.
  const Records expected =
      Join(Join(Join(Join(Join(Join(topLeft, sep), topRight), sep), hole), bottom), sep);
  ASSERT_EQ(regions.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(regions[k].type, expected[k].type) << k;
    EXPECT_EQ(float(regions[k].x), float(expected[k].x)) << k;
    EXPECT_EQ(float(regions[k].y), float(expected[k].y)) << k;
  }
}

TEST_F(ReliefPatterns, EscStopsThePatternBeforeAnyRegion) {
  test::WritePathRecords(kContours, Rect(0, 0, 10, 6));
  ScopedEscAbortCheck esc{[] { return true; }};
  GenerateReliefPattern(kContours, 'G', ' ', 1, 0, 1.5f, kDest);
  EXPECT_EQ(ErrorState, 1);
  // The destination already exists when the stop takes effect, so a stop leaves an empty file
  // rather than none.
  EXPECT_TRUE(std::filesystem::exists(kDest));
  EXPECT_TRUE(test::ReadPathRecords(kDest).empty());
}

// A closed square whose bottom edge runs in the given number of steps.
Records DenseSquare(float x0, float size, int steps) {
  // Gives steps + 4 records: the move, the steps of the bottom edge and three more corners, the
  // last closing the square.
  Records r{{kPathMove, x0, 0, 0}};
  for (int k = 1; k <= steps; ++k) r.push_back({kPathDraw, x0 + size * k / steps, 0, 0});
  r.push_back({kPathDraw, x0 + size, size, 0});
  r.push_back({kPathDraw, x0, size, 0});
  r.push_back({kPathDraw, x0, 0, 0});
  return r;
}

TEST_F(ReliefPatterns, ContourFilesBeyondAHundredThousandRecordsAreReadWhole) {
  // 110,000 records before the last square: a buffer of 100,001 records
  // would cut the second contour and lose the third.
  test::WritePathRecords(
      kContours,
      Join(Join(DenseSquare(0, 10, 60000), DenseSquare(40, 10, 50000)), Rect(20, 0, 30, 10)));
  GenerateReliefPattern(kContours, 'G', ' ', 1, 0, 1.5f, kDest);
  EXPECT_EQ(OperationState, 0);
  EXPECT_EQ(ErrorState, 0);
  const Records r = test::ReadPathRecords(kDest);
  int first = 0, second = 0, third = 0;
  for (const PathRecord& p : r) {
    // The squares lie at x 0 to 10, 20 to 30 and 40 to 50, so the three bands cannot overlap in
    // spite of their slack.
    first += p.x <= 10.001f;
    third += p.x >= 19.999f && p.x <= 30.001f;
    second += p.x >= 39.999f;
  }
  EXPECT_GT(first, 10);
  EXPECT_GT(second, 10);
  EXPECT_GT(third, 10);
}

TEST_F(ReliefPatterns, AContourTooLongToClassifyGivesNoPattern) {
  // This one contour has 100104 records; the longest in the test above has 60004 and is accepted.
  test::WritePathRecords(kContours, DenseSquare(0, 10, 100100));
  GenerateReliefPattern(kContours, 'G', ' ', 1, 0, 1.5f, kDest);
  EXPECT_EQ(OperationState, 1101);
  EXPECT_TRUE(std::filesystem::exists(kDest));
  EXPECT_TRUE(test::ReadPathRecords(kDest).empty());
}

}  // namespace
}  // namespace pelo
