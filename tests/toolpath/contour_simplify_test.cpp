#include <gtest/gtest.h>

#include <cmath>

#include "offset_shapes.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/contour_simplify.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// A 500 x 100 rectangle with a bump of height h in the middle of its bottom.
std::vector<PathRecord> Bumped(double h) {
  return test::ToRecords({{{0, 0}, {250, h}, {500, 0}, {500, 100}, {0, 100}}});
}

bool HasBump(const std::vector<PathRecord>& out) {
  for (const PathRecord& r : out)
    if (std::fabs(r.x - 250) < 0.01) return true;
  return false;
}

TEST(ContourSimplify, ScaleDecidesWhatSurvives) {
  // A bump of 0.012 deviates 0.024 from the chord: above a tolerance of 0.01
  // in real units, below it once the coordinates are divided by 3 or 10.
  const struct {
    float mode, reach;
    bool kept;
  } cases[] = {
      {-5, 3, true},   // scale 1 whatever the reach
      {0, 1, true},    // scale 1
      {0, 3, false},   // scale = reach
      {-1, 1, false},  // 500 / 50
      {-4, 1, true},   // 500 / 500
  };
  for (const auto& c : cases) {
    std::vector<PathRecord> out;
    SimplifyContourRecords(Bumped(0.012), out, 0.01f, c.mode, c.reach);
    EXPECT_EQ(HasBump(out), c.kept) << c.mode << " " << c.reach;
    ASSERT_GE(out.size(), 5u);
    // Written back in real units and closed.
    EXPECT_EQ(out.front().type, kPathMove);
    EXPECT_EQ(float(out.back().x), float(out.front().x));
    EXPECT_EQ(float(out.back().y), float(out.front().y));
    float maxX = 0;
    for (const PathRecord& r : out) maxX = std::fmax(maxX, r.x);
    EXPECT_NEAR(maxX, 500, 1e-3);
  }
}

TEST(ContourSimplify, StraightRunsCollapseAndTinyContoursVanish) {
  std::vector<test::Contour> contours = {
      {{0, 0}, {2, 0}, {4, 0}, {6, 0.00001}, {8, 0}, {10, 0}, {10, 10}, {0, 10}},
      test::Rect(20, 0, 20.01, 0.01),  // area below the tolerance
      {{30, 0}, {35, 0}, {40, 0}},     // there and back
  };
  std::vector<PathRecord> out;
  SimplifyContourRecords(test::ToRecords(contours), out, 0.001f, 0, 0);
  const auto loops = test::Loops(out);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].size(), 5u);  // the four corners and the closing point

  // A tolerance of 0 works as 0.0001.
  std::vector<PathRecord> zero, small;
  SimplifyContourRecords(test::ToRecords(contours), zero, 0, 0, 0);
  SimplifyContourRecords(test::ToRecords(contours), small, 0.0001f, 0, 0);
  ASSERT_EQ(zero.size(), small.size());
  for (std::size_t i = 0; i < zero.size(); ++i) EXPECT_EQ(float(zero[i].x), float(small[i].x));
}

TEST(ContourSimplify, FileModes) {
  test::TempProgramFolder folder;
  std::vector<PathRecord> source = Bumped(0.012);
  source.push_back(PathRecord{kPathArc, 1, 2, 3});  // kept by the byte copy only
  ASSERT_TRUE(OffsetWriteRecords("SRC.TMP", source));
  SimplifyContourFile("SRC.TMP", "DST.TMP", 0, 0.01f, -6, 1, 1);
  EXPECT_EQ(test::readFileBytes("DST.TMP"), test::readFileBytes("SRC.TMP"));

  // A missing source leaves the target as it was.
  SimplifyContourFile("NONE.TMP", "DST.TMP", 0, 0.01f, 0, 1, 1);
  EXPECT_EQ(test::readFileBytes("DST.TMP"), test::readFileBytes("SRC.TMP"));

  SimplifyContourFile("SRC.TMP", "DST.TMP", 0, 0.01f, -5, 1, 1);
  std::vector<PathRecord> out;
  ASSERT_TRUE(OffsetReadRecords("DST.TMP", out));
  EXPECT_EQ(out.size(), 6u);
  for (const PathRecord& r : out) EXPECT_TRUE(r.type == kPathMove || r.type == kPathDraw);
}

TEST(ContourSimplify, VeryLongContoursAreReducedInStreams) {
  // 60 000 points on a circle: more than the in-memory limit of one contour.
  std::vector<PathRecord> out;
  SimplifyContourRecords(test::ToRecords({test::Circle(0, 0, 100, 60000)}), out, 0.001f, 0, 0);
  const auto loops = test::Loops(out);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_GT(loops[0].size(), 100u);
  EXPECT_LT(loops[0].size(), 32767u);
  for (const PathRecord& r : loops[0]) EXPECT_NEAR(std::hypot(r.x, +r.y), 100, 0.05);
  EXPECT_EQ(float(loops[0].back().x), float(loops[0].front().x));
}

}  // namespace
}  // namespace pelo
