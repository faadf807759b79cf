/*
 * Checks how a relief is thinned out before milling. The tests build small rasters in memory, save
 * them to a temporary folder, reduce file to file and load the result to compare cells and header.
 * Failures are reported through the global OperationState, which the fixture clears before and
 * after each test. The helper tests at the end need no files and work without the fixture.
 */
#include "reliefmill/relief_mill_reduction.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/error_state.h"
#include "platform/settings_image.h"
#include "relief/relief_raster.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

// Uses one step for both axes, so differing factors can come only from the numbers of rows and
// columns.
ReliefHeader HeaderOf(int rows, int cols, float step) {
  ReliefHeader h;
  ReliefHeaderInit(h, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(cols), 0, 100,
                   step, step, 0.01f, 0, 0, 0, "Test");
  return h;
}

class ReliefMillReductionTest : public ::testing::Test {
 protected:
  void SetUp() override { OperationState = 0; }
  void TearDown() override { OperationState = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(ReliefMillReductionTest, FactorsKeepAboutSixHundredCells) {
  struct Case {
    int rows, cols;
    float step, pitch;
    int rx, ry;
  };
  // Each factor is the smaller of pitch / step and cells / 600. rx follows the columns and ry the
  // rows: with 6000 rows and 1200 columns, the 8 possible stay for ry, while 1200 / 600 = 2 limits
  // rx. A pitch below the step gives 0, as in the last case.
  const Case cases[] = {
      {3000, 3000, 0.1f, 0.8f, 5, 5},  // 8 possible, 3000 / 600 limits
      {800, 800, 0.1f, 0.8f, 1, 1},    // 800 / 600 rounds to 1
      {6000, 1200, 0.1f, 0.8f, 2, 8},
      {6000, 6000, 0.1f, 0.05f, 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t rx, ry;
    ReliefMillReductionFactors(HeaderOf(c.rows, c.cols, c.step), c.pitch, rx, ry);
    EXPECT_EQ(rx, c.rx) << c.cols;
    EXPECT_EQ(ry, c.ry) << c.rows;
  }
}

TEST_F(ReliefMillReductionTest, BlockMaximaWithMissingCells) {
  ReliefRaster r;
  r.header = HeaderOf(5, 101, 0.1f);
  ASSERT_TRUE(AllocReliefRows(r));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 101; ++j) r.rows[i][j] = static_cast<std::int16_t>(i * 1000 + j);
  r.rows[0][0] = r.rows[0][1] = r.rows[1][0] = r.rows[1][1] = kReliefNoHeight;
  r.rows[2][2] = -20000;  // a low cell inside a block never shows
  SaveRelief16(r, "QUELLE.HRL", false);
  ReduceRelief16("QUELLE.HRL", "KLEIN.HRL", 2, 2);
  ASSERT_EQ(OperationState, 0);
  ReliefRaster out;
  LoadRelief16("KLEIN.HRL", out);
  ASSERT_TRUE(out.hasRows());
  // 101 columns and 5 rows do not divide by 2. The last block in each direction is kept with only
  // half its cells, which makes 51 and 3.
  EXPECT_EQ(+out.header.columns, 51);
  EXPECT_EQ(+out.header.rows, 3);
  EXPECT_FLOAT_EQ(+out.header.xStep, 0.2f);
  EXPECT_EQ(out.header.name.str(), "reduziert mit rx= 2 ry= 2");
  EXPECT_EQ(out.rows[0][0], kReliefNoHeight);  // every cell of the block missing
  // Rows 0 and 1, columns 2 and 3: the largest is row 1, column 3.
  EXPECT_EQ(out.rows[0][1], 1003);
  EXPECT_EQ(out.rows[0][50], 1100);  // column 100 and a missing cell
  EXPECT_EQ(out.rows[2][50], 4100);  // row 4 and a missing row
  // The range is taken from the reduced cells, leaving out the missing marker. The -20000 is
  // hidden by its neighbours and so does not count either.
  EXPECT_EQ(+out.header.rawMin, 1003);
  EXPECT_EQ(+out.header.rawMax, 4100);
}

TEST_F(ReliefMillReductionTest, NoReductionCopiesAndShortFilesFail) {
  ReliefRaster r;
  r.header = HeaderOf(4, 4, 0.1f);
  ASSERT_TRUE(AllocReliefRows(r));
  SaveRelief16(r, "QUELLE.HRL", false);
  ReduceReliefToGrid("QUELLE.HRL", "KOPIE.HRL", -1);
  EXPECT_EQ(test::readFileBytes("KOPIE.HRL"), test::readFileBytes("QUELLE.HRL"));

  // 100 bytes are too few even for the header, so the reduction has to stop with an error code.
  test::writeFileBytes("KURZ.HRL", std::string(100, '\0'));
  ReduceRelief16("KURZ.HRL", "KLEIN.HRL", 2, 2);
  EXPECT_EQ(OperationState, 1011);
}

TEST_F(ReliefMillReductionTest, FloatRowsAreReducedByTheirTwin) {
  ReliefRaster r;
  r.header = HeaderOf(3, 3, 0.1f);
  // The format has to be set before the rows are allocated, as it decides that floatRows is the
  // array in use.
  r.header.rowFormat = kReliefFloatRows;
  r.header.kind = kReliefFloatRows;
  ASSERT_TRUE(AllocReliefRows(r));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.floatRows[i][j] = static_cast<float>(i + j) * 0.5f;
  r.floatRows[2][2] = kReliefNoHeightMm;
  SaveReliefSingle(r, "F.HRL", false);
  ReduceReliefSingle("F.HRL", "FK.HRL", 2, 2);
  ASSERT_EQ(OperationState, 0);
  ReliefRaster out;
  LoadReliefSingle("FK.HRL", out);
  ASSERT_TRUE(out.hasRows());
  // The largest cell of the block is row 1, column 1: (1 + 1) * 0.5.
  EXPECT_EQ(out.floatRows[0][0], 1.0f);
  // This block consists of the single cell at row 2, column 2, which is missing.
  EXPECT_EQ(out.floatRows[1][1], kReliefNoHeightMm);
  EXPECT_EQ(out.floatRows[0][1], 1.5f);
  EXPECT_EQ(out.floatRows[1][0], 1.5f);
  EXPECT_FLOAT_EQ(+out.header.zMin, 1.0f);
  EXPECT_FLOAT_EQ(+out.header.zMax, 1.5f);
}

TEST_F(ReliefMillReductionTest, WorkReliefReducedIntoItsMillingCopy) {
  ReliefRaster r;
  r.header = HeaderOf(1300, 1300, 0.1f);
  ASSERT_TRUE(AllocReliefRows(r));
  for (auto& row : r.rows) std::fill(row.begin(), row.end(), 50);
  // ReduceWorkRelief takes no file names, so the source has to carry the name of the working
  // relief.
  SaveRelief16(r, "RELAR0.TMR", false);
  ReduceWorkRelief(0.3f);  // 3 possible, 1300 / 600 rounds to 2
  ASSERT_EQ(OperationState, 0);
  ReliefHeader h;
  ReadReducedReliefHeader(h);
  EXPECT_EQ(h.columns, 650);
  EXPECT_EQ(h.rows, 650);
  EXPECT_EQ(h.rawMin, 50);
  EXPECT_EQ(h.name.str(), "reduziert mit rx= 2 ry= 2");
}

TEST(ReliefMillHelpers, MillingPathsAreMarkedInTheViewSettings) {
  // Without the fixture the test allocates the image itself. The record is copied out before the
  // image is freed, and the checks use the copy.
  ParImageAllocate();
  SetReliefParamValue(2.5f);
  const auto projection = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  ParImageFree();
  EXPECT_EQ(projection.ReliefParamSet, 1);
  EXPECT_EQ(+projection.ReliefDepth, 2.5f);
}

TEST(ReliefMillHelpers, PercentAndAllowance) {
  // 50 percent of 1.0 + 0.5.
  EXPECT_FLOAT_EQ(PercentOfSum(50, 1.0f, 0.5f), 0.75f);
  float a = 1, b = 2;
  AddAllowance(a, b, 1, 0.1f, 0.2f);
  EXPECT_FLOAT_EQ(a, 1.4f);
  EXPECT_FLOAT_EQ(b, 2.4f);
  // Works on the values the first call left behind: 1.4 + 0.1 = 1.5.
  AddAllowance(a, b, 2, 0.1f, 0.0f);
  EXPECT_FLOAT_EQ(a, 1.5f);
}

}  // namespace
}  // namespace pelo
