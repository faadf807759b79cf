/*
 * Runs the tool compensation on small reliefs and checks the file it writes, both the heights and
 * the cutter data in its name. The outcome is fetched with ReliefTakeStateResult, which hands over
 * the code and leaves OperationState at 0, so the tests take it once, right after the call.
 */
#include "reliefmill/relief_tool_compensation.h"

#include <gtest/gtest.h>

#include "platform/error_state.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_raster.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

void WriteRelief(const std::string& name, int rows, int cols, std::int16_t fill, float zStep,
                 std::int16_t peak = kReliefNoHeight) {
  ReliefRaster r;
  // The default peak kReliefNoHeight stands for no peak; the header's upper limit is then the fill
  // height.
  ReliefHeaderInit(r.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(cols),
                   fill, peak == kReliefNoHeight ? fill : peak, 0.1f, 0.1f, zStep, 0, 0, 0, "Test");
  ASSERT_TRUE(AllocReliefRows(r));
  for (auto& row : r.rows) std::fill(row.begin(), row.end(), fill);
  // The integer halves put the peak at [15][15] for 31 cells and at [20][20] for 40.
  if (peak != kReliefNoHeight) r.rows[rows / 2][cols / 2] = peak;
  SaveRelief16(r, name, false);
  ASSERT_EQ(OperationState, 0);
}

class ReliefToolCompensationTest : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0; }
  void TearDown() override { OperationState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(ReliefToolCompensationTest, FlatReliefComesBackUnchangedWithTheCutterInItsName) {
  WriteRelief("FLACH.HRL", 20, 30, 500, 0.01f);
  ReliefToolCompensation("FLACH.HRL", "WZ.HRL", 2, 0, 0, 0.5f, 0.5f);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  ReliefRaster in, out;
  LoadRelief16("FLACH.HRL", in);
  LoadRelief16("WZ.HRL", out);
  ASSERT_TRUE(out.hasRows());
  EXPECT_EQ(out.rows, in.rows);
  EXPECT_EQ(+out.header.kind, 255);
  // rfind from position 0 is a prefix test, which leaves the reach after Snr= open. The space
  // behind the degree sign ends the hex escape.
  EXPECT_EQ(out.header.name.str().rfind("WZ: FrS=0.00mm FrK=0.50mm FWi=0.00\xB0 Snr=", 0), 0u)
      << out.header.name.str();
}

TEST_F(ReliefToolCompensationTest, NameShowsTheReachWhenTheShankIsLonger) {
  // A 45 degree cone over a span of 1 mm reaches 1 mm sideways.
  WriteRelief("SPITZE.HRL", 31, 31, 0, 0.01f, 100);
  ReliefToolCompensation("SPITZE.HRL", "WZ.HRL", 2, 0, 45, 0, 10);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  ReliefRaster out;
  LoadRelief16("WZ.HRL", out);
  EXPECT_EQ(out.header.name.str(), "WZ: FrS=0.00mm FrK=0.00mm FWi=45.00\xB0 Snr=1.00mm");
  // One cell beside the peak the cone stands 0.1 mm lower.
  EXPECT_EQ(out.rows[15][15], 100);
  // One cell is 0.1 mm wide, and at 45 degrees the cone falls by as much, 10 raw units of 0.01 mm.
  // Eleven cells out, past the reach of 1 mm, the floor is back.
  EXPECT_EQ(out.rows[15][16], 90);
  EXPECT_EQ(out.rows[15][26], 0);
}

TEST_F(ReliefToolCompensationTest, RefusedSweepAndMissingSource) {
  WriteRelief("FLACH.HRL", 5, 5, 0, 0.01f);
  // The third argument 5 is refused with code 3, and no target file may appear.
  ReliefToolCompensation("FLACH.HRL", "WZ.HRL", 5, 0, 0, 0.5f, 0.5f);
  EXPECT_EQ(ReliefTakeStateResult(), 3);
  EXPECT_EQ(OperationState, 0);
  EXPECT_FALSE(ReliefFileExists("WZ.HRL"));

  ReliefToolCompensation("FEHLT.HRL", "WZ.HRL", 2, 0, 0, 0.5f, 0.5f);
  EXPECT_NE(ReliefTakeStateResult(), 0);
  EXPECT_FALSE(ReliefFileExists("WZ.HRL"));
}

TEST_F(ReliefToolCompensationTest, BallSplitIntoPassesNamesTheWholeRadius) {
  WriteRelief("BALL.HRL", 40, 40, 0, 0.001f, 3000);
  // 3 mm at 0.1 mm steps: two passes of 1.5 mm.
  ReliefToolCompensation("BALL.HRL", "WZ.HRL", 2, 0, 0, 3.0f, 3.0f);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  ReliefRaster out;
  LoadRelief16("WZ.HRL", out);
  // The name must give 3.00, the sum of both passes, and not the 1.50 of a single one.
  EXPECT_EQ(out.header.name.str().substr(0, 25), "WZ: FrS=0.00mm FrK=3.00mm");
  EXPECT_EQ(out.rows[20][20], 3000);
  // Two balls of 1.5 mm one after the other: at 1 mm from the peak the
  // surface lies lower than the peak but above the floor.
  EXPECT_LT(out.rows[20][30], 3000);
  EXPECT_GT(out.rows[20][30], 0);
}

}  // namespace
}  // namespace pelo
