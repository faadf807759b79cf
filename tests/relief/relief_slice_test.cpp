/*
 * Cuts a relief at a height into a one-bit raster and thickens the set pixels of such a raster.
 * The slice has an empty frame of one pixel around the cells and a width rounded up to whole
 * bytes. Its size is not in the raster file but in the globals ScanWidth and ScanHeight, which the
 * slice sets and the growing step reads. The fixture therefore restores both after a test, and its
 * helpers turn the packed bytes into text rows and back.
 */
#include "relief/relief_slice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/relief/relief_fixtures.h"
#include "tests/support/temp_program_folder.h"
#include "vector/scan_raster.h"

namespace pelo {
namespace {

using test::Rows16;

class ReliefSliceTest : public ::testing::Test {
 protected:
  // ScanWidth and ScanHeight outlive a test; without this copy the sizes set here would reach
  // later tests in the same program.
  void SetUp() override { saved_ = {ScanWidth, ScanHeight}; }
  void TearDown() override {
    ScanWidth = saved_.first;
    ScanHeight = saved_.second;
  }
  // The raster as text rows of '#' and '.', one character per pixel.
  static std::vector<std::string> Pixels() {
    const std::string bytes = test::readFileBytes(kScanFileName);
    const int bpr = ScanWidth / 8;
    std::vector<std::string> rows;
    // A width below 8 gives 0 bytes per row, and the loop would then never advance; the first
    // condition prevents that. An incomplete last row is dropped.
    for (std::size_t at = 0; bpr > 0 && at + bpr <= bytes.size(); at += bpr) {
      std::string row;
      for (int x = 0; x < ScanWidth; ++x)
        row += (static_cast<unsigned char>(bytes[at + x / 8]) & (0x80 >> (x % 8))) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // Needs at least one row, rows of equal length and a width that is a multiple of 8, since
  // ScanWidth / 8 is the row length in bytes. It also sets the globals, without which neither
  // ScanBitmapGrow nor Pixels would know the size.
  static void WriteRaster(const std::vector<std::string>& rows) {
    ScanWidth = static_cast<int>(rows[0].size());
    ScanHeight = static_cast<int>(rows.size());
    std::string bytes(rows.size() * (ScanWidth / 8), '\0');
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (int x = 0; x < ScanWidth; ++x)
        if (rows[y][x] == '#') bytes[y * (ScanWidth / 8) + x / 8] |= char(0x80 >> (x % 8));
    test::writeFileBytes(kScanFileName, bytes);
  }

  test::TempProgramFolder folder;
  std::pair<int, int> saved_;
};

TEST_F(ReliefSliceTest, TenColumnsGiveTwoBytesPerRowInsideAnEmptyFrame) {
  test::WriteRelief("R.TMR", {{0, 100, 200, 300, 400, 500, 600, 700, 800, 900},
                              {900, 800, 700, 600, 500, 400, 300, 200, 100, 0}});
  // 0.4 mm down from the top (raw 900) is raw 500.
  ASSERT_EQ(ReliefSliceToBitmap("R.TMR", kScanFileName, false, 0.4f), 1);
  // Ten cells and two frame pixels make 12, rounded up to 16. The two rows become 4 in the same
  // way. A cell at column c lies at pixel c + 1, and a cell exactly at the level, here raw 500, is
  // set.
  EXPECT_EQ(ScanWidth, 16);
  EXPECT_EQ(ScanHeight, 4);
  const std::vector<std::string> expected = {"................", "......#####.....",
                                             ".#####..........", "................"};
  EXPECT_EQ(Pixels(), expected);
}

TEST_F(ReliefSliceTest, SixColumnsFillExactlyOneByte) {
  test::WriteRelief("R.TMR", {{0, 10, 20, 30, 40, 50}});
  ASSERT_EQ(ReliefSliceToBitmap("R.TMR", kScanFileName, false, 0.0f), 1);
  EXPECT_EQ(ScanWidth, 8);
  // One row of cells and two frame rows, at one byte each, with no header in the file.
  EXPECT_EQ(test::readFileBytes(kScanFileName).size(), 3u);
  EXPECT_EQ(Pixels()[1], "......#.");
}

TEST_F(ReliefSliceTest, LevelsOutsideTheRangeAreClamped) {
  // A missing height does not count towards the raw range.
  const Rows16 rows = {{0, 1, 2, 3, 400, 400, 900, -32767}};
  // The range is set by hand, so that -32767 cannot pass for the lowest height.
  ReliefHeader header = test::HeaderFor(1, 8);
  header.rawMin = 0;
  header.rawMax = 900;
  test::writeFileBytes("R.TMR", test::FileBytesOf(header, rows));
  // Above the top: only the cells at the raw maximum.
  ASSERT_EQ(ReliefSliceToBitmap("R.TMR", kScanFileName, true, -2.0f), 1);
  EXPECT_EQ(Pixels()[1], ".......#........");
  // At or below the bottom: raw minimum + 2, so raw 0, 1 and missing stay empty.
  ASSERT_EQ(ReliefSliceToBitmap("R.TMR", kScanFileName, false, 50.0f), 1);
  EXPECT_EQ(Pixels()[1], "...#####........");
  ASSERT_EQ(ReliefSliceToBitmap("R.TMR", kScanFileName, true, 0.0f), 1);
  EXPECT_EQ(Pixels()[1], "...#####........");
}

TEST_F(ReliefSliceTest, AShortHeaderLeavesSizesAndRasterAlone) {
  // One byte less than the 128 of a relief header.
  test::writeFileBytes("R.TMR", std::string(127, '\0'));
  test::writeFileBytes(kScanFileName, "keep");
  ScanWidth = 24;
  ScanHeight = 7;
  // The header has to be read and checked before the sizes are set or the raster is opened for
  // writing; otherwise a failed slice would destroy the previous raster.
  EXPECT_EQ(ReliefSliceToBitmap("R.TMR", kScanFileName, false, 0.0f), -1);
  EXPECT_EQ(ScanWidth, 24);
  EXPECT_EQ(ScanHeight, 7);
  EXPECT_EQ(test::readFileBytes(kScanFileName), "keep");
  EXPECT_EQ(ReliefSliceToBitmap("MISSING.TMR", kScanFileName, false, 0.0f), -1);
}

TEST_F(ReliefSliceTest, GrowingMakesAPixelABlockAndKeepsTheFrameEmpty) {
  WriteRaster({"................", "................", "......#.........", "................",
               ".#............#.", "................"});
  // Growing has to read the old pixels while it writes the new ones. If it worked in place, a
  // pixel just set would grow again and the blocks would spread beyond 3 x 3.
  ScanBitmapGrow();
  const std::vector<std::string> expected = {"................", ".....###........",
                                             ".....###........", "###..###.....###",
                                             "###..........###", "................"};
  std::vector<std::string> got = Pixels();
  // Frame pixels stay empty: pixel 0 and the last pixel of each row.
  std::vector<std::string> framed = expected;
  // The expected rows show whole 3 x 3 blocks, so the blocks around pixels 1 and 14 reach columns
  // 0 and 15. Clearing the ends here leaves two pixels of each; the last row is already empty
  // above.
  for (auto& row : framed) row.front() = row.back() = '.';
  EXPECT_EQ(got, framed);
  EXPECT_FALSE(std::filesystem::exists("Scan1.TMP"));
}

TEST_F(ReliefSliceTest, GrowingWithoutARasterMakesNone) {
  ScanWidth = 16;
  ScanBitmapGrow();
  EXPECT_FALSE(std::filesystem::exists(kScanFileName));
  EXPECT_FALSE(std::filesystem::exists("Scan1.TMP"));
}

TEST_F(ReliefSliceTest, ARasterOfThreeRowsKeepsThreeRows) {
  // The middle row is the only one inside the frame, so the block of the pixel at column 3 shrinks
  // to columns 2 to 4 of that row.
  WriteRaster({"........", "...#....", "........"});
  ScanBitmapGrow();
  const std::vector<std::string> expected = {"........", "..###...", "........"};
  EXPECT_EQ(Pixels(), expected);
}

}  // namespace
}  // namespace pelo
