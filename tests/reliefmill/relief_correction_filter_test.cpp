/*
 * Runs the relief correction and the growing by a ball on a small plate stored in RELAR0.TMR, then
 * compares the file left there with the input or with computed heights. WriteFlat makes the input,
 * the functions under test work from file to file, and Heights or Header reads the result back.
 * Where a run is meant to fail, raw bytes of the relief or its RELAR0.BAK copy are compared
 * instead. The globals ErrorState and WorkMode carry the outcome too, so the fixture clears them
 * around each test.
 */
#include "reliefmill/relief_correction_filter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/error_state.h"
#include "platform/session_state.h"
#include "relief/relief_io.h"
#include "relief/relief_raster.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::Rows16;

// Heights in mm, so that a relief moved to start at raw 0 compares equal.
std::vector<std::vector<float>> Heights(const std::string& name) {
  ReliefRaster r;
  LoadRelief16(name, r);
  std::vector<std::vector<float>> mm;
  for (const auto& row : r.rows) {
    mm.emplace_back();
    // Raw 1000 at origin 0 and raw 0 at origin 1 both give 1 mm with a step of 0.001.
    for (std::int16_t v : row) mm.back().push_back(v * r.header.zStep + r.header.zOrigin);
  }
  return mm;
}

ReliefHeader Header(const std::string& name) {
  ReliefHeader h{};
  ReadReliefFileHeader(name, h);
  return h;
}

// Raw 1000 is a plate 1 mm high; the pit is a single cell at raw 0, and rawMin has to follow it.
// Unequal sides and an origin off zero make swapped or shifted axes show.
void WriteFlat(const std::string& name, std::int16_t raw, bool pit, float step = 0.1f) {
  Rows16 rows(12, std::vector<std::int16_t>(15, raw));
  if (pit) rows[6][7] = 0;
  ReliefHeader h = test::HeaderFor(rows.size(), rows[0].size(), step, 0.001f);
  h.xOrigin = 3;
  h.yOrigin = -4;
  h.rawMin = pit ? 0 : raw;
  h.rawMax = raw;
  test::writeFileBytes(name, test::FileBytesOf(h, rows));
}

class ReliefCorrectionFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    OperationState = 0;
    WorkMode = 0;
  }
  void TearDown() override {
    ErrorState = 0;
    OperationState = 0;
    WorkMode = 0;
  }
  void ExpectScratchGone() {
    EXPECT_EQ(WorkMode, 1);
    EXPECT_FALSE(ReliefFileExists("RELAR1.TMR"));
    EXPECT_FALSE(ReliefFileExists("RELAR1.BAK"));
  }
  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
};

TEST_F(ReliefCorrectionFilterTest, FlatReliefComesBackWithItsExtent) {
  for (std::uint8_t shape : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(shape));
    WriteFlat("RELAR0.TMR", 1000, false);
    const auto before = Heights("RELAR0.TMR");
    ReliefCorrectionRun(2, shape, false, 0.3f);
    EXPECT_EQ(ErrorState, 0);
    const ReliefHeader h = Header("RELAR0.TMR");
    EXPECT_EQ(h.rows, 12);
    EXPECT_EQ(h.columns, 15);
    EXPECT_NEAR(h.xOrigin, 3.0f, 1e-4);
    EXPECT_NEAR(h.yOrigin, -4.0f, 1e-4);
    const auto after = Heights("RELAR0.TMR");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t r = 0; r < after.size(); ++r)
      for (std::size_t c = 0; c < after[r].size(); ++c)
        EXPECT_NEAR(after[r][c], before[r][c], 1e-4);
    ExpectScratchGone();
  }
}

// How far a ball of radius r resting on cells one step to either side
// reaches down between them.
float BallDip(float r, float step) {
  // Needs step <= r, or the root is NaN. For r 0.3 and step 0.1: 0.3 - sqrt(0.08) = 0.0172 mm.
  return r - std::sqrt(r * r - step * step);
}

TEST_F(ReliefCorrectionFilterTest, OneCellPitIsFilledToItsSurroundings) {
  // The flat cutter fills the pit whole, the ball down to its own curve.
  for (std::uint8_t shape : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(shape));
    WriteFlat("RELAR0.TMR", 1000, true);
    ReliefCorrectionRun(2, shape, false, 0.3f);
    EXPECT_EQ(ErrorState, 0);
    const auto after = Heights("RELAR0.TMR");
    ASSERT_EQ(after.size(), 12u);
    // The ball leaves 0.9828 mm, 17 height steps below the flat cutter's 1.0, so the margin of one
    // step still tells the shapes apart.
    EXPECT_NEAR(after[6][7], shape == 0 ? 1.0f : 1.0f - BallDip(0.3f, 0.1f), 1e-3);
    EXPECT_NEAR(after[0][0], 1.0f, 1e-4);
    ExpectScratchGone();
  }
}

TEST_F(ReliefCorrectionFilterTest, FailedBorderEndsWithErrorAndNoScratchFiles) {
  // A border of 10 mm at 0.0001 mm steps does not fit a relief row.
  WriteFlat("RELAR0.TMR", 1000, true, 0.0001f);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  // 10 / 0.0001 makes 100000 border cells on a side.
  ReliefCorrectionRun(2, 0, false, 10.0f);
  EXPECT_EQ(ErrorState, 10);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  ExpectScratchGone();
}

TEST_F(ReliefCorrectionFilterTest, GrowingKeepsTheReliefWhenTheSurfaceFails) {
  WriteFlat("RELAR0.TMR", 1000, true);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  ReliefGrowByBall(9, 0.3f);  // a sweep type the surface refuses
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);

  // The refused call left the relief as it was, so this run starts from the same pit and its
  // backup must equal the first bytes.
  ReliefGrowByBall(2, 0.3f);
  const auto after = Heights("RELAR0.TMR");
  ASSERT_EQ(after.size(), 12u);
  EXPECT_NEAR(after[6][7], 1.0f - BallDip(0.3f, 0.1f), 1e-3);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
}

}  // namespace
}  // namespace pelo
