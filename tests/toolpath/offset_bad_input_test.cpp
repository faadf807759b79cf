/*
 * Feeds broken and degenerate contours to the offset engine and the clearing run and checks how
 * they end. One case table drives the first two tests; the third takes a good square with doubled
 * points. Data passes between the steps through named work files in a temporary program folder and
 * the outcome through the global ErrorState, which is therefore set to 0 before each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "offset_shapes.h"
#include "platform/error_state.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_passes.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// The first point becomes the move and the rest draws, so one call yields a single contour.
std::vector<PathRecord> Records(std::initializer_list<test::P> points) {
  std::vector<PathRecord> out;
  for (const test::P& p : points)
    out.push_back(PathRecord{out.empty() ? kPathMove : kPathDraw, float(p.x), float(p.y), 0});
  return out;
}

// Code 1 is left out: it is what an Esc abort leaves in ErrorState, so an aborted run fails the
// check.
bool IsEngineCode(std::int32_t code) {
  return code == 0 || (code >= 2 && code <= 13) || (code >= 100 && code <= 103);
}

struct BadCase {
  const char* name;
  std::vector<PathRecord> records;
  std::int32_t code;  // -1: any code of the engine, or none
};

std::vector<BadCase> BadCases() {
  const double nan = std::nan("");
  // A move, a draw and two arcs make four records, yet the case still has to count as no data.
  std::vector<PathRecord> arcs = Records({{0, 0}, {10, 0}});
  arcs.push_back(PathRecord{kPathArc, 5, 0, 3.14f});
  arcs.push_back(PathRecord{kPathArc, 5, 0, 3.14f});
  return {
      {"empty file", {}, kOffsetNoData},
      {"one point repeated", Records({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}), kOffsetNoData},
      {"arcs only", arcs, kOffsetNoData},
      {"nan coordinate", Records({{0, 0}, {10, 0}, {10, nan}, {0, 10}, {0, 0}}), kOffsetBadContour},
      {"bow tie", Records({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), -1},
      {"figure of eight", Records({{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 0}}), -1},
      {"spike",
       Records({{0, 0}, {10, 0}, {10, 5}, {30, 5.001}, {10, 5.002}, {10, 10}, {0, 10}, {0, 0}}),
       -1},
      {"huge coordinates", Records({{0, 0}, {1e30, 0}, {1e30, 1e30}, {0, 1e30}, {0, 0}}), -1},
  };
}

TEST(OffsetBadInput, EnginePassEndsWithItsCode) {
  test::TempProgramFolder folder;
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OffsetWriteRecords("SRC.TMP", c.records));
    ErrorState = 0;
    BuildOffsetCells("SRC.TMP", 0, 1.05f, 25 * std::numbers::pi_v<float> / 180,
                     std::numbers::pi_v<float>);
    // A positive state from the build skips the passes, so the code compared below is then the
    // build's own.
    if (ErrorState <= 0) OffsetPassWithRetry("PASS.TMP", 0, 12, 1.05f, 1.0f);
    if (c.code >= 0)
      EXPECT_EQ(ErrorState, c.code);
    else
      EXPECT_TRUE(IsEngineCode(ErrorState)) << ErrorState;
  }
}

TEST(OffsetBadInput, ClearingEndsOnEveryInput) {
  test::TempProgramFolder folder;
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OffsetWriteRecords(kClearingSourceFile, c.records));
    // Removes the rings of the case before, so the points checked below come from this run.
    OffsetDeleteFile("RESULT.TMP");
    ClearingParameters clearing{};
    clearing.A2 = 25;
    clearing.PN = 1;
    ErrorState = 0;
    ClearAreaByRepeatedOffsets("RESULT.TMP", 3, 12, 1.0f, clearing);
    EXPECT_TRUE(IsEngineCode(ErrorState)) << ErrorState;
    std::vector<PathRecord> result;
    OffsetReadRecords("RESULT.TMP", result);
    for (const PathRecord& r : result) {
      EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    }
  }
}

TEST(OffsetBadInput, RepeatedPointsInAGoodContourAreHarmless) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(OffsetWriteRecords(
      "SRC.TMP", Records({{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}, {0, 0}})));
  ErrorState = 0;
  BuildOffsetCells("SRC.TMP", 0, 2.1f, 25 * std::numbers::pi_v<float> / 180,
                   std::numbers::pi_v<float>);
  OffsetPass("PASS.TMP", 0, 2.1f, 2.0f, 12);
  EXPECT_EQ(ErrorState, 0);
  std::vector<PathRecord> ring;
  ASSERT_TRUE(OffsetReadRecords("PASS.TMP", ring));
  ASSERT_EQ(test::Loops(ring).size(), 1u);
  for (const PathRecord& r : ring) {
    // Distance to the nearest side of the square: (2, 5) gives min(min(2, 8), min(5, 5)) = 2. A
    // point outside gives a negative value and fails.
    EXPECT_NEAR(std::fmin(std::fmin(r.x, 10 - r.x), std::fmin(r.y, 10 - r.y)), 2.0, 0.005);
  }
}

}  // namespace
}  // namespace pelo
