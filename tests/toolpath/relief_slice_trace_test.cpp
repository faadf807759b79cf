/*
 * Traces a small bitmap with TraceSliceToContours and checks the contour records it leaves in the
 * output and work files. The fixture writes the bitmap to the scan file and sets the global scan
 * settings, which the tracer gets besides its arguments. The tests then differ in the mode: 0 and
 * 1 use two work files, 2 writes directly, and 3 must change nothing.
 */
#include "toolpath/relief_slice_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/scan_raster.h"

namespace pelo {
namespace {

class ReliefSliceTraceTest : public ::testing::Test {
 protected:
  // The scan settings and ErrorState are globals, so their old values are saved before the body
  // overwrites them and put back by the destructor.
  ReliefSliceTraceTest()
      : saved_{ScanWidth, ScanHeight, ScanTraceTolerance, ScanTraceMode, ErrorState} {
    // A filled 20 x 16 rectangle inside a 32 x 24 raster.
    ScanWidth = 32;
    ScanHeight = 24;
    // One bit per pixel: 32 pixels make 4 bytes a row, for 24 rows. The leftmost pixel is the high
    // bit, so x = 6 sets 0x02 in the first byte of its row.
    std::string bytes(4 * 24, '\0');
    for (int y = 4; y < 20; ++y)
      for (int x = 6; x < 26; ++x) bytes[y * 4 + x / 8] |= char(0x80 >> (x % 8));
    test::writeFileBytes(kScanFileName, bytes);
    ScanTraceTolerance = 2;
    ScanTraceMode = 2;
    header_.xStep = 0.1f;
    header_.yStep = 0.1f;
  }
  ~ReliefSliceTraceTest() override {
    ScanWidth = saved_.width;
    ScanHeight = saved_.height;
    ScanTraceTolerance = saved_.tolerance;
    ScanTraceMode = saved_.mode;
    ErrorState = saved_.error;
  }

  // Members are built before the constructor body runs, so the folder exists when the scan file is
  // written.
  test::TempProgramFolder folder;
  struct {
    int width, height;
    std::uint8_t tolerance, mode;
    std::int32_t error;
  } saved_;
  ReliefHeader header_{};
};

// The contours of a mode: one closed contour around the rectangle, which
// lies within x 0.55 .. 2.65 and y 0.35 .. 2.05 (origin 0, 0).
void ExpectRectangleContour(const std::vector<PathRecord>& records, int mode) {
  // Has to stop here on an empty vector, since front() below would be undefined.
  ASSERT_GE(records.size(), 4u) << mode;
  EXPECT_EQ(records.front().type, kPathMove) << mode;
  int moves = 0;
  for (const auto& r : records) {
    moves += r.type == kPathMove;
    EXPECT_GE(+r.x, 0.5f) << mode;
    EXPECT_LE(+r.x, 2.7f) << mode;
    EXPECT_GE(+r.y, 0.3f) << mode;
    EXPECT_LE(+r.y, 2.1f) << mode;
  }
  EXPECT_EQ(moves, 1) << mode;
}

TEST_F(ReliefSliceTraceTest, ModesZeroAndOneGoThroughTheWorkFiles) {
  for (std::int16_t mode : {0, 1}) {
    // Work files left by mode 0 would let mode 1 pass without writing any. OUT.TMP is left in
    // place, so the single move expected for mode 1 also shows that the earlier contour is
    // replaced.
    std::filesystem::remove("VekAR1.TMP");
    std::filesystem::remove("VekAR2.TMP");
    TraceSliceToContours(header_, mode, "OUT.TMP", 0, 0);
    EXPECT_EQ(ErrorState, 0) << mode;
    ExpectRectangleContour(test::ReadPathRecords("VekAR2.TMP"), mode);
    EXPECT_FALSE(test::ReadPathRecords("VekAR1.TMP").empty()) << mode;
    ExpectRectangleContour(test::ReadPathRecords("OUT.TMP"), mode);
  }
}

TEST_F(ReliefSliceTraceTest, ModeTwoWritesStraightIntoTheDestination) {
  TraceSliceToContours(header_, 2, "OUT.TMP", 0, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_FALSE(std::filesystem::exists("VekAR1.TMP"));
  EXPECT_FALSE(std::filesystem::exists("VekAR2.TMP"));
  ExpectRectangleContour(test::ReadPathRecords("OUT.TMP"), 2);
}

TEST_F(ReliefSliceTraceTest, OtherModesLeaveTheDestinationAsItWas) {
  // Comparing the bytes catches an append as well as a rewrite.
  test::writeFileBytes("OUT.TMP", "keep");
  TraceSliceToContours(header_, 3, "OUT.TMP", 0, 0);
  EXPECT_EQ(test::readFileBytes("OUT.TMP"), "keep");
  EXPECT_FALSE(std::filesystem::exists("VekAR2.TMP"));
}

}  // namespace
}  // namespace pelo
