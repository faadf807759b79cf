/*
 * Checks the relief raster in memory and its way to and from files: filling, saving in either row
 * order, loading, counting the range and converting between raw and millimetre heights. Small
 * rasters are built from literal rows, and the file tests work in a temporary folder. Raw -32767
 * stands for a missing height throughout, and several tests show where it is kept apart from real
 * heights and where it is not.
 */
#include <gtest/gtest.h>

#include "platform/error_state.h"
#include "relief/relief_raster.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::TempProgramFolder;

TEST(ReliefRaster, FillRoundsHalvesToEven) {
  ReliefRaster one;
  one.header = test::HeaderFor(1, 3);
  ASSERT_TRUE(AllocReliefRows(one));
  // A value halfway between two whole numbers goes to the even one: 2.5 becomes 2, while 3.5
  // becomes 4.
  FillRelief(one, 2.5f);
  EXPECT_EQ(one.rows, (test::Rows16{{2, 2, 2}}));
  ReliefRaster three;
  three.header = test::HeaderFor(3, 2);
  AllocReliefRows(three);
  FillRelief(three, 3.5f);
  EXPECT_EQ(three.rows, (test::Rows16{{4, 4}, {4, 4}, {4, 4}}));
}

TEST(ReliefRaster, SavedBottomUpLoadsMirroredInY) {
  TempProgramFolder folder;
  ReliefRaster raster = test::RasterOf({{1, 2}, {3, 4}, {5, 6}});
  // The last argument writes the rows in reverse order. Nothing in the header tells of it, so the
  // loader returns them mirrored.
  SaveRelief16(raster, "UP.HRL", true);
  ReliefRaster back;
  LoadRelief16("UP.HRL", back);
  EXPECT_EQ(back.rows, (test::Rows16{{5, 6}, {3, 4}, {1, 2}}));
  EXPECT_EQ(std::memcmp(&back.header, &raster.header, sizeof raster.header), 0);
}

TEST(ReliefRaster, MissingFileLeavesTheRasterAndSets1102) {
  TempProgramFolder folder;
  ReliefRaster raster = test::RasterOf({{7}});
  OperationState = 0;
  LoadRelief16("NONE.HRL", raster);
  EXPECT_EQ(OperationState, 1102);
  EXPECT_EQ(raster.rows, (test::Rows16{{7}}));
  // A file of 128 zero bytes describes no rows, and loading it must keep the old raster too.
  test::writeFileBytes("HEAD.HRL", std::string(128, '\0'));
  LoadRelief16("HEAD.HRL", raster);
  EXPECT_EQ(raster.rows, (test::Rows16{{7}}));
  OperationState = 0;
}

TEST(ReliefRaster, RecountTakesMissingCellsIn) {
  ReliefRaster raster = test::RasterOf({{5, -32767}, {9, 3}}, 0.1f, 0.01f);
  EXPECT_EQ(+raster.header.rawMin, -32767);
  EXPECT_EQ(+raster.header.rawMax, 9);
  // The recount treats the missing cell like any other, so the lowest height becomes -327.67 mm.
  EXPECT_FLOAT_EQ(+raster.header.zMin, -32767 * 0.01f);
}

TEST(ReliefRaster, RowConversionsKeepMissingHeightsAndSaturate) {
  ReliefHeader h = test::HeaderFor(1, 4, 0.1f, 0.01f);
  h.zOrigin = 1;
  h.rawMin = 0;
  h.rawMax = 0;
  // Relative to the z origin 1, the height 1.5 is 0.5 / 0.01 = raw 50. 1000 would be raw 99900 and
  // stops at 32767. Only -9999.999 itself means missing.
  const float heights[4] = {-9999.999f, -9999.998f, 1.5f, 1000.0f};
  std::int16_t raw[4];
  ConvertRowToRaw(h, heights, raw, 4);
  EXPECT_EQ(raw[0], -32767);
  EXPECT_EQ(raw[1], -32766);  // a height far below the range, not a missing one
  EXPECT_EQ(raw[2], 50);
  EXPECT_EQ(raw[3], 32767);
  // Unlike the recount, the conversion leaves the missing cell out of the range, so the minimum is
  // -32766.
  EXPECT_EQ(h.rawMin, -32766);
  EXPECT_EQ(h.rawMax, 32767);
  float back[4];
  ConvertRowToHeights(h, raw, back, 4);
  EXPECT_EQ(back[0], -9999.999f);
  EXPECT_FLOAT_EQ(back[2], 1.5f);
}

TEST(ReliefRaster, FloatRowsRoundTripThroughFiles) {
  TempProgramFolder folder;
  ReliefRaster raster = test::RasterOf({{10, -32767}, {30, 40}}, 0.5f, 0.01f);
  SaveRelief16AsSingle(raster, "S.TMR");
  EXPECT_TRUE(ReliefFileIsSingle("S.TMR"));
  ReliefRaster single;
  LoadReliefSingle("S.TMR", single);
  ASSERT_TRUE(single.hasRows());
  EXPECT_FLOAT_EQ(single.floatRows[1][0], 0.3f);
  // The missing cell is stored as its own marker value, not as -327.67 mm, and turns back into
  // -32767 below.
  EXPECT_EQ(single.floatRows[0][1], kReliefNoHeightMm);
  ReliefRaster as16;
  LoadReliefSingleAs16("S.TMR", as16);
  EXPECT_EQ(as16.rows, (test::Rows16{{10, -32767}, {30, 40}}));
}

}  // namespace
}  // namespace pelo
