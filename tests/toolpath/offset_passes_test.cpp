/*
 * Checks the layer that repeats offset passes until an area is cleared, from its step arithmetic
 * and retry rule up to whole runs. The runs read their contour from kClearingSourceFile and leave
 * their rings in RESULT.TMP, so the source has to be written first. Success or failure comes back
 * in ErrorState, and the clearing parameters are changed by the call, which two tests rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "offset_shapes.h"
#include "platform/error_state.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_passes.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// The clearing parameters that matter here: A2, GL and the reduction.
ClearingParameters Clearing(float a2 = 25, std::uint8_t gl = 0, std::uint8_t pn = 1) {
  ClearingParameters c{};
  c.A2 = a2;
  c.GL = gl;
  c.PN = pn;
  return c;
}

TEST(OffsetPasses, StepAllowanceAndTolerance) {
  EXPECT_FLOAT_EQ(OffsetStepAllowance(0.9f), 0.945f);
  EXPECT_FLOAT_EQ(OffsetStepAllowance(0.03f), 0.04f);
  EXPECT_FLOAT_EQ(OffsetStepAllowance(0.01f), 0.03f);
  EXPECT_FLOAT_EQ(OffsetStepAllowance(3.0f), 3.15f);
  // The tolerance is 0.004 of the step but not below 0.001: 0.75 gives 0.003, while 0.1 would give
  // 0.0004 and gets 0.001.
  const struct {
    float x, tolerance;
  } cases[] = {{2.5f, 0.01f},  {2.0f, 0.008f},  {1.0f, 0.004f}, {0.75f, 0.003f},
               {0.5f, 0.002f}, {0.25f, 0.001f}, {0.1f, 0.001f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(OffsetToleranceForStep(c.x), c.tolerance) << c.x;
}

TEST(OffsetPasses, LeftoverPiecesRetryAtGrowingDistancesThenFail) {
  std::vector<float> tried;
  ErrorState = 0;
  // The pass reports through ErrorState alone. Tries grow by 0.01 from 0.9; the next after 0.94
  // would be 0.95, beyond the limit of 0.945, so the last one is made at 0.999 of that limit,
  // 0.944055.
  OffsetPassWithRetry(
      [&](float d) {
        tried.push_back(d);
        ErrorState = kOffsetPiecesLeft;
      },
      0.945f, 0.9f);
  EXPECT_EQ(ErrorState, kOffsetPassFailed);
  const float expected[] = {0.9f, 0.91f, 0.92f, 0.93f, 0.94f, 0.944055f};
  ASSERT_EQ(tried.size(), std::size(expected));
  for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_NEAR(tried[i], expected[i], 1e-5) << i;

  // A pass that succeeds on its second try ends the retries with 0.
  tried.clear();
  // ErrorState still holds the failure from above, so the retry also has to start in spite of an
  // old code.
  OffsetPassWithRetry(
      [&](float d) {
        tried.push_back(d);
        ErrorState = tried.size() < 2 ? kOffsetPiecesLeft : 0;
      },
      3.15f, 1.0f);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(tried.size(), 2u);
}

// Distances of the rings of a result file from the square's edge, one per loop.
std::vector<double> RingDistances(const std::vector<PathRecord>& result,
                                  const std::vector<test::Contour>& contours) {
  std::vector<double> out;
  for (const auto& loop : test::Loops(result)) {
    double lo = 1e9, hi = -1e9;
    for (const PathRecord& r : loop) {
      const double d = test::NearestEdge(contours, test::P{r.x, r.y});
      lo = std::fmin(lo, d), hi = std::fmax(hi, d);
    }
    // A wider spread means that the loop does not run parallel to the contour, and the middle
    // value returned for it would say little.
    EXPECT_LT(hi - lo, 0.02);
    out.push_back((lo + hi) / 2);
  }
  return out;
}

TEST(OffsetPasses, SquarePocketHasARingAtEveryStepUntilTheMiddle) {
  test::TempProgramFolder folder;
  const std::vector<test::Contour> square = {test::Rect(0, 0, 10, 10)};
  // Five rings are expected for 3 as well as for 5, so this argument must not limit how many rings
  // come out.
  for (const int n : {3, 5}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(OffsetWriteRecords(kClearingSourceFile, test::ToRecords(square)));
    OffsetDeleteFile("RESULT.TMP");
    ClearingParameters clearing = Clearing();
    ErrorState = 0;
    ClearAreaByRepeatedOffsets("RESULT.TMP", n, 12, 1.0f, clearing);
    EXPECT_EQ(ErrorState, 0);
    std::vector<PathRecord> result;
    ASSERT_TRUE(OffsetReadRecords("RESULT.TMP", result));
    const std::vector<double> rings = RingDistances(result, square);
    // Rings at 1 to 4 and, at 5, the middle itself: a loop of next to no size.
    ASSERT_EQ(rings.size(), 5u);
    // The order counts too: the rings have to lie in the file from the outside in.
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(rings[k], k + 1, 0.01);
    const auto last = test::Loops(result).back();
    for (const PathRecord& r : last) {
      EXPECT_NEAR(+r.x, 5, 0.01);
      EXPECT_NEAR(+r.y, 5, 0.01);
    }
    for (const PathRecord& r : result) EXPECT_TRUE(r.type == kPathMove || r.type == kPathDraw);
  }
}

TEST(OffsetPasses, PocketOfAContourWithAHoleStaysBetweenThem) {
  test::TempProgramFolder folder;
  // The hole runs the opposite way round, which puts the material between the two contours. The
  // gap is 12 - 4 = 8 at its narrowest, so fronts from both sides meet there at 4: distances 1.5
  // and 3 still fit, 4.5 only towards the corners.
  const std::vector<test::Contour> shape = {test::Rect(0, 0, 24, 24),
                                            test::Reversed(test::Circle(12, 12, 4, 60))};
  ASSERT_TRUE(OffsetWriteRecords(kClearingSourceFile, test::ToRecords(shape)));
  ClearingParameters clearing = Clearing();
  ErrorState = 0;
  ClearAreaByRepeatedOffsets("RESULT.TMP", 5, 12, 1.5f, clearing);
  EXPECT_EQ(ErrorState, 0);
  std::vector<PathRecord> result;
  ASSERT_TRUE(OffsetReadRecords("RESULT.TMP", result));
  // Without this an empty result would pass the loop below unchecked.
  ASSERT_FALSE(result.empty());
  for (const PathRecord& r : result) {
    const test::P p{r.x, r.y};
    EXPECT_TRUE(test::InsideMaterial(shape, p)) << p.x << " " << p.y;
    // Rings at whole steps, the rounded corners of the batches aside.
    EXPECT_GE(test::NearestEdge(shape, p), 1.5 - 0.01);
  }
}

// Three records make the preparation itself end with kOffsetNoData; out here the state has to be 0
// and the result empty.
TEST(OffsetPasses, TooLittleInputEndsQuietlyWithNothing) {
  test::TempProgramFolder folder;
  const std::vector<PathRecord> three = {
      {kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}, {kPathDraw, 10, 10, 0}};
  ASSERT_TRUE(OffsetWriteRecords(kClearingSourceFile, three));
  ClearingParameters clearing = Clearing();
  ErrorState = 0;
  ClearAreaByRepeatedOffsets("RESULT.TMP", 3, 12, 1.0f, clearing);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(OffsetFileRecords("RESULT.TMP", 13), 0);

  ErrorState = 0;
  OffsetContourOnce("RESULT.TMP", 3, 12, 1.0f, clearing);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(OffsetFileRecords("RESULT.TMP", 13), 0);
}

TEST(OffsetPasses, RoundingAngleIsClampedBeforeTheFirstBatch) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(OffsetWriteRecords(kClearingSourceFile, test::ToRecords({test::Rect(0, 0, 10, 10)})));
  const struct {
    float given, clamped;
  } cases[] = {{5, 10}, {45, 30}, {20, 20}, {std::nanf(""), 10}};
  for (const auto& c : cases) {
    // Built anew for each case, because the call writes the clamped angle back into it. The range
    // is 10 to 30, and a NaN, which compares false with both limits, has to come out as 10.
    ClearingParameters clearing = Clearing(c.given);
    ErrorState = 0;
    OffsetContourOnce("RESULT.TMP", 3, 12, 1.0f, clearing);
    EXPECT_EQ(ErrorState, 0);
    EXPECT_FLOAT_EQ(float(clearing.A2), c.clamped);
  }
}

TEST(OffsetPasses, OutwardRingsLeaveTheBoundsAndFailTheBatch) {
  // Offsetting to the outside of a contour strays from its bounds: the batch
  // is retried and then gives up, keeping nothing it could not check.
  test::TempProgramFolder folder;
  ASSERT_TRUE(OffsetWriteRecords(kClearingSourceFile, test::ToRecords({test::Rect(0, 0, 10, 10)})));
  ClearingParameters clearing = Clearing(25, 1);
  ErrorState = 0;
  ClearAreaByRepeatedOffsets("RESULT.TMP", 3, 12, 1.0f, clearing);
  EXPECT_EQ(ErrorState, kOffsetPassFailed);
  EXPECT_EQ(OffsetFileRecords("RESULT.TMP", 13), 0);
  // 25 lies within the clamping range, so a lower value here shows that the retries reduced the
  // angle.
  EXPECT_LT(float(clearing.A2), 25.0f);
}

}  // namespace
}  // namespace pelo
