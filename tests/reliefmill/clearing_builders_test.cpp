/*
 * Runs the clearing builders on square contours or a plain box and examines the path records they
 * leave in a fixed output file. The contour tests first write the input file, call a builder with
 * letters that choose the kind of path, and read the result back; the box hatch takes its limits
 * as an argument. Failures are reported through the globals ErrorState and OperationState, which
 * the fixture resets around each test. Several tests also check that the temporary hatch files are
 * gone afterwards.
 */
#include "reliefmill/clearing_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/error_state.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

const char* kContours = "VekArZw.TMP";
// The builders get no output name; they write to this one, and a later call replaces the result of
// an earlier one.
const char* kOut = "VekAR1.TMP";

// Gives a closed contour of five records whose last point repeats the first. Outer contours here
// run counterclockwise, and the hole is made with clockwise set.
std::vector<PathRecord> Square(float x0, float y0, float x1, float y1, bool clockwise = false) {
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

std::vector<PathRecord> Join(std::vector<PathRecord> a, const std::vector<PathRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

PathBounds2D Box(float x1, float y1, float x2, float y2) {
  return {{kPathBoundsMin, x1, y1}, {kPathBoundsMax, x2, y2}};
}

ClearingParameters Clearing(std::uint8_t gl) {
  ClearingParameters c{};
  c.A2 = 25;
  c.GL = gl;
  c.PN = 1;
  return c;
}

class ClearingBuilders : public ::testing::Test {
 protected:
  // Both states are global, so a code left by one test would be taken for a result of the next.
  void SetUp() override { OperationState = 0, ErrorState = 0; }
  void TearDown() override { OperationState = 0, ErrorState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(ClearingBuilders, ZigzagHatchFillsTheRingAndFollowsBothContours) {
  const auto contours = Join(Square(0, 0, 20, 20), Square(6, 6, 14, 14, true));
  test::WritePathRecords(kContours, contours);
  ContourClearingBuilder(kContours, 'A', 'A', Box(0, 0, 20, 20), Clearing(0), 0, 1);
  EXPECT_EQ(ErrorState, 0);
  const auto r = test::ReadPathRecords(kOut);
  // Has to hold before the subtraction below, which is unsigned and would wrap around for a
  // shorter file.
  ASSERT_GT(r.size(), contours.size());
  const std::size_t hatch = r.size() - contours.size();
  for (std::size_t k = 0; k < contours.size(); ++k) {
    EXPECT_EQ(r[hatch + k].type, contours[k].type);
    // The casts pass copies to the macro instead of references to the record fields.
    EXPECT_EQ(float(r[hatch + k].x), float(contours[k].x));
    EXPECT_EQ(float(r[hatch + k].y), float(contours[k].y));
  }
  bool crossed = false;
  for (std::size_t k = 0; k < hatch; ++k) {
    const PathRecord& p = r[k];
    EXPECT_EQ(float(p.z), 0.0f);
    // The hole reaches from 6 to 14; the check leaves 0.4 at its edges for points that lie on or
    // near the contour.
    EXPECT_FALSE(p.x > 6.4 && p.x < 13.6 && p.y > 6.4 && p.y < 13.6) << p.x << " " << p.y;
    crossed = crossed || (p.y > 7 && p.y < 13);
  }
  EXPECT_TRUE(crossed);  // beside the hole as well
  EXPECT_FALSE(std::filesystem::exists("VekH2R0.H2R"));
  EXPECT_FALSE(std::filesystem::exists("VekH2R1.H2R"));
}

TEST_F(ClearingBuilders, SeparateLinesRunOneWayWithoutTheContours) {
  test::WritePathRecords(kContours, Square(0, 0, 20, 20));
  ContourClearingBuilder(kContours, 'A', 'z', Box(0, 0, 20, 20), Clearing(0), 45, 1);
  EXPECT_EQ(ErrorState, 0);
  const auto r = test::ReadPathRecords(kOut);
  ASSERT_GT(r.size(), 10u);
  ASSERT_EQ(r.size() % 2, 0u);
  for (std::size_t k = 0; k < r.size(); k += 2) {
    ASSERT_EQ(r[k].type, kPathMove);
    ASSERT_EQ(r[k + 1].type, kPathDraw);
    const double dx = r[k + 1].x - r[k].x, dy = r[k + 1].y - r[k].y;
    // A zigzag would turn every other line around and make dx negative there.
    EXPECT_GT(dx, 0);
    EXPECT_NEAR(dy, dx, 1e-3);  // at 45 degrees, all the same way
  }
}

TEST_F(ClearingBuilders, HatchErrorsBecomeErrorStateOrOperationState) {
  // 400 degrees is beyond one turn.
  test::WritePathRecords(kContours, Square(0, 0, 20, 20));
  // One record placed beforehand shows whether the builder rewrites its output after an error.
  test::WritePathRecords(kOut, {{kPathMove, 1, 1, 0}});
  ContourClearingBuilder(kContours, 'A', 'Z', Box(0, 0, 20, 20), Clearing(0), 400, 1);
  EXPECT_EQ(ErrorState, 45);
  EXPECT_EQ(test::ReadPathRecords(kOut).size(), 1u);  // left as it was

  // Cleared by hand, because the check after the next call expects 0 and would still find the 45.
  ErrorState = 0;
  ReliefBox box{};
  box.maxX = 100, box.maxY = 50;
  BoxHatchBuilder(box, 'Y', 400, 0.1f, 0.1f, 5);
  EXPECT_EQ(OperationState, 1);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_FALSE(std::filesystem::exists("VekH2R0.H2R"));
}

TEST_F(ClearingBuilders, CrossedBoxHatchStaysInsideTheInsetBox) {
  ReliefBox box{};
  box.minX = 0, box.minY = 0, box.maxX = 100, box.maxY = 50;
  BoxHatchBuilder(box, 'Y', 0, 0.1f, 0.1f, 5);
  EXPECT_EQ(OperationState, 0);
  const auto r = test::ReadPathRecords(kOut);
  ASSERT_GT(r.size(), 4u);
  int rows = 0, columns = 0;
  for (std::size_t k = 0; k < r.size(); ++k) {
    // The hatch keeps half of 0.1 away from the box, so x runs from 0.05 to 99.95; 1e-4 allows for
    // rounding.
    EXPECT_GE(float(r[k].x), 0.05f - 1e-4);
    EXPECT_LE(float(r[k].x), 99.95f + 1e-4);
    EXPECT_GE(float(r[k].y), 0.05f - 1e-4);
    EXPECT_LE(float(r[k].y), 49.95f + 1e-4);
    if (k > 0 && r[k].type == kPathDraw) {
      const double dx = std::fabs(r[k].x - r[k - 1].x), dy = std::fabs(r[k].y - r[k - 1].y);
      // Adds 1 for a long horizontal line. Short links between neighbouring lines stay below 10
      // and count neither as row nor as column, so both totals rise only if both directions were
      // hatched.
      rows += dx > 10 && dy < 1e-3;
      columns += dy > 10 && dx < 1e-3;
    }
  }
  EXPECT_GT(rows, 5);
  EXPECT_GT(columns, 5);
  EXPECT_FALSE(std::filesystem::exists("VekH2R0.H2R"));
  EXPECT_FALSE(std::filesystem::exists("VekH2R1.H2R"));

  BoxHatchBuilder(box, 'b', 0, 0.1f, 0.1f, 5);  // one pass of separate lines
  const auto b = test::ReadPathRecords(kOut);
  // Stops on an empty result, which the loop below would accept without a check.
  ASSERT_FALSE(b.empty());
  for (std::size_t k = 0; k < b.size(); ++k)
    EXPECT_EQ(b[k].type, k % 2 == 0 ? kPathMove : kPathDraw);
}

TEST_F(ClearingBuilders, OffsetClearingReversesTheClassifiedContoursOnRequest) {
  test::WritePathRecords(kContours, Square(0, 0, 10, 10));
  std::vector<PathRecord> plain, reversed;
  for (const std::uint8_t gl : {0, 1}) {
    ContourClearingBuilder(kContours, 'A', 'D', Box(0, 0, 10, 10), Clearing(gl), 0, 1);
    EXPECT_EQ(ErrorState, 0);
    const auto r = test::ReadPathRecords(kOut);
    ASSERT_FALSE(r.empty());
    for (const PathRecord& p : r) {
      EXPECT_GE(float(p.x), 0.9f);
      EXPECT_LE(float(p.x), 9.1f);
    }
    (gl ? reversed : plain) = test::ReadPathRecords("VekAR11.TMP");
  }
  ASSERT_EQ(plain.size(), 5u);
  ASSERT_EQ(reversed.size(), plain.size());
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(float(plain[k].x), float(reversed[plain.size() - 1 - k].x));
    EXPECT_EQ(float(plain[k].y), float(reversed[plain.size() - 1 - k].y));
  }
  // Rules out a point sequence that reads the same from both ends, for which the loop above would
  // hold without a reversal.
  EXPECT_NE(float(plain[1].x), float(reversed[1].x));
}

TEST_F(ClearingBuilders, CombinedClearingHatchesAndThenFollowsTheContour) {
  test::WritePathRecords(kContours, Square(0, 0, 10, 10));
  CombinedClearingBuilder(kContours, 'F', Clearing(0), Box(0, 0, 10, 10), 0, 1);
  EXPECT_EQ(ErrorState, 0);
  const auto r = test::ReadPathRecords(kOut);
  ASSERT_GT(r.size(), 20u);
  // Separate lines first, then the offset pass one step inside the contour.
  EXPECT_EQ(r[0].type, kPathMove);
  EXPECT_EQ(r[2].type, kPathMove);
  bool ring = false;
  for (const PathRecord& p : r)
    ring = ring || (std::fabs(p.x - 1) < 0.01 && std::fabs(p.y - 5) < 4);
  EXPECT_TRUE(ring);
}

}  // namespace
}  // namespace pelo
