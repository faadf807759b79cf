/*
 * Crops a small 4 x 5 relief file and checks the heights, raw range and origins of the result. The
 * fixture writes the source before each test, and the tests read the target back from disk, so
 * they cover the file as stored. The outcome also shows in OperationState, which is 0 after
 * success.
 */
#include "relief/relief_crop.h"

#include <gtest/gtest.h>

#include "platform/error_state.h"
#include "relief/relief_io.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::Rows16;

class ReliefCropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A step of 0.5 and a height step of 0.01 make every moved origin show up as a distinct value.
    ReliefHeader h = test::HeaderFor(4, 5, 0.5f, 0.01f);
    h.xOrigin = 10;
    h.yOrigin = 20;
    h.zOrigin = 1;
    test::writeFileBytes("SRC.TMR", test::FileBytesOf(h, rows_));
  }
  static ReliefHeader Header(const std::string& name) {
    ReliefHeader h{};
    ReadReliefFileHeader(name, h);
    return h;
  }
  const Rows16 rows_ = {
      {1, 2, 3, 4, 5}, {6, 100, -32767, 120, 7}, {8, 130, 140, 150, 9}, {10, 11, 12, 13, 14}};
  test::TempProgramFolder folder_;
};

TEST_F(ReliefCropTest, KeepsTheWindowFromRawZeroWithTheOriginsMoved) {
  // Columns 1..3 and file rows 1..2.
  ReliefCropFile16("SRC.TMR", "DST.TMR", 1, true, 0, 3, 4, 1);
  ASSERT_EQ(OperationState, 0);
  // The lowest kept height, 100, is taken off each cell, so 120 becomes 20 and 150 becomes 50. The
  // missing height also becomes 0 here and can no longer be told from the lowest one.
  EXPECT_EQ(test::ReadRows("DST.TMR"), (Rows16{{0, 0, 20}, {30, 40, 50}}));
  const ReliefHeader h = Header("DST.TMR");
  EXPECT_EQ(h.columns, 3);
  EXPECT_EQ(h.rows, 2);
  EXPECT_EQ(h.rawMin, 0);
  EXPECT_EQ(h.rawMax, 50);
  EXPECT_FLOAT_EQ(h.zOrigin, 2.0f);   // 1 + 100 * 0.01
  EXPECT_FLOAT_EQ(h.xOrigin, 10.5f);  // one column in
  EXPECT_FLOAT_EQ(h.yOrigin, 20.5f);  // the bottom file row 3 dropped
  EXPECT_FALSE(ReliefFileExists("SRELAR1.BAK"));
}

TEST_F(ReliefCropTest, FloorFlagMarksMissingHeightsOneBelow) {
  ReliefCropFile16("SRC.TMR", "DST.TMR", 1, false, 1, 3, 4, 1);
  ASSERT_EQ(OperationState, 0);
  EXPECT_EQ(test::ReadRows("DST.TMR"), (Rows16{{0, -1, 20}, {30, 40, 50}}));
  EXPECT_EQ(Header("DST.TMR").rawMin, -1);
  // With the flag false the x origin stays at 10, although column 0 is cut off.
  EXPECT_FLOAT_EQ(Header("DST.TMR").xOrigin, 10.0f);
}

TEST_F(ReliefCropTest, EmptyOrMissingInputWritesNothing) {
  ReliefRasterWindow window{2, 1, 2, 3};
  EXPECT_FALSE(ReliefCrop("SRC.TMR", "DST.TMR", window, true, 0));
  EXPECT_EQ(OperationState, 2);
  EXPECT_FALSE(ReliefFileExists("DST.TMR"));
  window = {0, 0, 4, 3};
  EXPECT_FALSE(ReliefCrop("NONE.TMR", "DST.TMR", window, true, 0));
  EXPECT_FALSE(ReliefFileExists("DST.TMR"));
}

}  // namespace
}  // namespace pelo
