/*
 * Feeds sixty rounds of random closed contours to the file-based offset entry points. Each round
 * writes a source file, builds the cells from it and then makes up to three passes for as long as
 * the shared ErrorState stays at 0. Ring coordinates are checked after each pass, the final code
 * once per round.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "platform/error_state.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_passes.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// Tangled contours of random points: whatever the engine makes of them, it
// ends with one of its codes, and every ring it writes is finite.
TEST(OffsetRandomInput, TangledContoursEndWithACode) {
  test::TempProgramFolder folder;
  // The seed is fixed, so a failing round can be repeated with the same standard library.
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    std::uniform_real_distribution<float> coord(0, 20);
    std::uniform_int_distribution<int> points(2, 14), contours(1, 3);
    std::vector<PathRecord> records;
    for (int c = contours(rng); c > 0; --c) {
      const int n = points(rng);
      // A contour of n points becomes n + 1 records, since the last draw returns to the first
      // point. With n = 2 the path runs out and back on one line.
      const PathRecord first{kPathMove, coord(rng), coord(rng), 0};
      records.push_back(first);
      for (int i = 1; i < n; ++i)
        records.push_back(PathRecord{kPathDraw, coord(rng), coord(rng), 0});
      records.push_back(PathRecord{kPathDraw, first.x, first.y, 0});
    }
    ASSERT_TRUE(OffsetWriteRecords("SRC.TMP", records));
    const std::uint8_t gl = round % 2;
    const float reach = OffsetStepAllowance(3.0f);
    ErrorState = -2;
    BuildOffsetCells("SRC.TMP", gl, reach, 25 * std::numbers::pi_v<float> / 180,
                     std::numbers::pi_v<float>);
    // A negative value counts as no error here. Without the reset the loop below, which asks for
    // exactly 0, would skip its passes.
    if (ErrorState < 0) ErrorState = 0;
    for (int i = 1; i <= 3 && ErrorState == 0; ++i) {
      OffsetPassWithRetry("PASS.TMP", gl, 12, reach, float(i));
      std::vector<PathRecord> ring;
      OffsetReadRecords("PASS.TMP", ring);
      for (const PathRecord& r : ring) ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    }
    const std::int32_t code = ErrorState;
    EXPECT_TRUE(code == 0 || (code >= 2 && code <= 13) || (code >= 100 && code <= 103))
        << round << " " << code;
  }
}

}  // namespace
}  // namespace pelo
