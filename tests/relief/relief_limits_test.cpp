/*
 * Checks relief operations at the edges of what they accept: empty windows, missing heights,
 * refused values, stopped runs and failed backups. Most tests write a small relief file, run one
 * operation on it by name, then read back the header, the heights or the raw bytes. Raw bytes are
 * compared where a file must stay untouched or reach the backup unaltered. File rows run from the
 * top down while y grows upward, so most expected values depend on that flip. The excerpt test at
 * the end works on values in memory and needs no file.
 */
#include "relief/relief_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/error_state.h"
#include "relief/relief_crop.h"
#include "relief/relief_excerpt.h"
#include "relief/relief_interpolate.h"
#include "relief/relief_io.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::Rows16;

// The header starts zeroed, so a field the read does not fill compares as 0 and not as a random
// value.
ReliefHeader Header(const std::string& name) {
  ReliefHeader h{};
  ReadReliefFileHeader(name, h);
  return h;
}

// A relief of columns x rows cells whose height is 10 * column + row + base.
Rows16 Ramp(int rows, int columns, int base = 0) {
  Rows16 r(rows, std::vector<std::int16_t>(columns));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) r[y][x] = static_cast<std::int16_t>(10 * x + y + base);
  return r;
}

// ErrorState is global, so it is cleared on both sides of each test to keep a failure from leaking
// into the next one.
class ReliefLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ErrorState = 0; }
  void TearDown() override { ErrorState = 0; }
  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
};

// The box is half open: columns 10 to 59 and rows 20 to 49 stay, which gives 50 x 30. Rows count
// from the top, so the 30 rows below the window (80 - 50) move the y origin up by 30 steps.
TEST_F(ReliefLimitsTest, CropKeepsTheWindowAndEveryHeightInMillimetres) {
  Rows16 rows = Ramp(80, 100, 500);
  // This cell lies inside the window and lands at row 30 - 20 = 10, column 30 - 10 = 20 of the
  // result.
  rows[30][30] = kReliefNoHeight;
  ReliefHeader h = test::HeaderFor(80, 100, 0.5f, 0.01f);
  h.xOrigin = 3;
  h.yOrigin = 4;
  h.zOrigin = 2;
  h.rawMin = 500;
  h.rawMax = 1500;
  test::writeFileBytes("SRC.TMR", test::FileBytesOf(h, rows));
  for (int floorFlag : {0, 1}) {
    SCOPED_TRACE(floorFlag);
    ReliefCrop("SRC.TMR", "DST.TMR", {10, 20, 60, 50}, true, floorFlag);
    ASSERT_EQ(OperationState, 0);
    const ReliefHeader k = Header("DST.TMR");
    const Rows16 kept = test::ReadRows("DST.TMR");
    EXPECT_EQ(k.columns, 50);
    EXPECT_EQ(k.rows, 30);
    EXPECT_FLOAT_EQ(k.xOrigin, 3 + 10 * 0.5f);
    EXPECT_FLOAT_EQ(k.yOrigin, 4 + 30 * 0.5f);
    // The lowest kept height is stored as 0. With the flag set, a filled cell goes one step below
    // it, at -1; without it, the cell shares the 0.
    EXPECT_EQ(k.rawMin, floorFlag ? -1 : 0);
    // The lowest kept height is column 10, row 20: 620.
    EXPECT_FLOAT_EQ(k.zOrigin, 2 + 620 * 0.01f);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 50; ++x) {
        if (y == 10 && x == 20) {
          EXPECT_EQ(kept[y][x], k.rawMin);  // the missing height is filled
          continue;
        }
        // Raw numbers drop by 620 and the z origin rises by 6.2, so only the heights in
        // millimetres can be compared. Raw 620 was 6.2 + 2 = 8.2 and is now 0 + 8.2.
        ASSERT_FLOAT_EQ(kept[y][x] * k.zStep + k.zOrigin, rows[y + 20][x + 10] * h.zStep + 2)
            << x << "," << y;
      }
  }
}

// Closed square path from (x0, y0) to (x1, y1) as move + draw records.
std::vector<PathRecord> Square(float x0, float y0, float x1, float y1) {
  // The last record repeats the first point to close the path, so callers pass a count of 5 for
  // four corners.
  return {{11, x0, y0, 0}, {10, x1, y0, 0}, {10, x1, y1, 0}, {10, x0, y1, 0}, {10, x0, y0, 0}};
}

// Cells outside the path get -1 and the lowest kept height becomes 0, so the two can be told apart
// in the result.
TEST_F(ReliefLimitsTest, ContourCropKeepsTheInsideAndMarksTheRestOneBelow) {
  // 20 x 20 cells of 1 mm, heights 100 + column.
  Rows16 rows(20, std::vector<std::int16_t>(20));
  for (auto& r : rows)
    for (int x = 0; x < 20; ++x) r[x] = static_cast<std::int16_t>(100 + x);
  test::WriteRelief("SRC.TMR", rows, 1.0f);
  // A diamond inside the bounds of a square leaves corners outside; its top
  // corner lies on the first scan line (grid row y 14 plus 0.2 steps).
  const std::vector<PathRecord> diamond = {
      {11, 10, 4, 0}, {10, 16, 9.2f, 0}, {10, 10, 14.2f, 0}, {10, 4, 9.2f, 0}, {10, 10, 4, 0}};
  // The upper bounds are not included: x 4 to 16 gives 12 columns, and y 4 to 14.2 gives the rows
  // y 4 to 13.
  PathBounds2D bounds{{1, 4, 4}, {5, 16, 14.2f}};
  ReliefContourCrop("SRC.TMR", "DST.TMR", diamond.data(), 5, bounds, false);
  ASSERT_EQ(OperationState, 0);
  // No file of this name may stay in the folder, neither after a finished crop nor after a stopped
  // one.
  EXPECT_FALSE(ReliefFileExists("SRELAR0.BAK"));
  const ReliefHeader k = Header("DST.TMR");
  const Rows16 kept = test::ReadRows("DST.TMR");
  ASSERT_EQ(k.columns, 12);  // columns 4 .. 15
  ASSERT_EQ(k.rows, 10);     // file rows 6 .. 15 (y 13 .. 4)
  EXPECT_EQ(k.rawMin, -1);
  // The top scan line passes the corner and is moved down: its row keeps
  // the middle column.
  EXPECT_EQ(kept[0][6], 0 + 6);  // column 10, lowered by the kept minimum 104
  EXPECT_EQ(kept[0][0], -1);
  EXPECT_EQ(kept[0][11], -1);
  // The row through the widest part keeps it whole.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(kept[4][x], x) << x;

  // A square keeps every cell inside it.
  const std::vector<PathRecord> square = Square(5.7f, 5.7f, 12.3f, 12.3f);
  // The bounds are wider than the square on purpose, so a ring of outside cells surrounds the kept
  // ones.
  bounds = {{1, 2.5f, 2.5f}, {5, 14.5f, 14.5f}};
  ReliefContourCrop("SRC.TMR", "DST.TMR", square.data(), 5, bounds, true);
  ASSERT_EQ(OperationState, 0);
  const Rows16 sq = test::ReadRows("DST.TMR");
  const ReliefHeader s = Header("DST.TMR");
  ASSERT_EQ(s.columns, 12);  // columns 2 .. 13 (x 2 .. 13)
  ASSERT_EQ(s.rows, 12);     // file rows 6 .. 17 (y 13 .. 2)
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const double wy = 13 - y, wx = 2 + x;
      const bool inside = wx >= 6 && wx <= 12 && wy >= 6 && wy <= 12;
      // Column 6 is the lowest one inside, at 106, so file column x + 2 holds 100 + x + 2 - 106.
      // At x = 4 that is 0, at x = 10 it is 6.
      EXPECT_EQ(sq[y][x], inside ? x + 2 - 6 : -1) << x << "," << y;
    }
}

TEST_F(ReliefLimitsTest, ContourCropStoppedByEscWritesNothing) {
  test::WriteRelief("SRC.TMR", Ramp(20, 20), 1.0f);
  const std::vector<PathRecord> square = Square(5.5f, 5.5f, 12.5f, 12.5f);
  const PathBounds2D bounds{{1, 5.5f, 5.5f}, {5, 12.5f, 12.5f}};
  // The recorder raises the Esc itself after this many calls, so the stop comes without any typed
  // input.
  test::ServiceRecorder::escAfterCalls = 2;
  ReliefContourCrop("SRC.TMR", "DST.TMR", square.data(), 5, bounds, false);
  EXPECT_EQ(OperationState, 1);
  EXPECT_FALSE(ReliefFileExists("DST.TMR"));
  EXPECT_FALSE(ReliefFileExists("SRELAR0.BAK"));
}

// The second, valid crop shows that the refused one left a usable file: the backup then holds the
// very first bytes.
TEST_F(ReliefLimitsTest, FailedCropOfTheWorkingReliefLeavesItInPlace) {
  test::WriteRelief("RELAR0.TMR", Ramp(10, 10), 1.0f);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  // A box of one column gives an empty window.
  const PathBounds2D box{{1, 3, 2}, {5, 3, 6}};
  EXPECT_FALSE(ReliefCropWorkToBox(box, false));
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  EXPECT_FALSE(ReliefFileExists("RELAR0.BAK"));
  // From x 2 to 6 the upper end is left out again, hence four columns.
  const PathBounds2D wide{{1, 2, 2}, {5, 6, 6}};
  EXPECT_TRUE(ReliefCropWorkToBox(wide, false));
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  EXPECT_EQ(Header("RELAR0.TMR").columns, 4);
}

// Two cells are added on each side, 6 + 2 + 2 = 10. The height argument must not matter in this
// mode, so 0.5 and 0.04 have to give identical bytes.
TEST_F(ReliefLimitsTest, BorderByRepeatingIgnoresTheHeight) {
  test::WriteRelief("RELAR0.TMR", Ramp(6, 6), 1.0f);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  ReliefBorderWork('J', 2, 0.5f);
  const std::string first = test::readFileBytes("RELAR0.TMR");
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  EXPECT_EQ(Header("RELAR0.TMR").columns, 10);
  // The first call has already widened the file, so the second one must start from the original
  // bytes to be comparable.
  test::writeFileBytes("RELAR0.TMR", before);
  ReliefBorderWork('J', 2, 0.04f);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), first);
}

TEST_F(ReliefLimitsTest, HeightZeroAtTheTopOrBottomChangesOnlyTheZOrigin) {
  Rows16 rows = {{0, 25500}, {100, 200}};
  test::WriteRelief("RELAR0.TMR", rows, 1.0f, 0.001f);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  // Here the highest point becomes zero: 25500 x 0.001 = 25.5, so the origin moves to -25.5.
  // Argument 1 below puts the lowest point at zero instead.
  ReliefSetZOrigin(2);
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").zOrigin, -25.5f);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), rows);
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), before);
  // The first 128 bytes are the header; everything after them is heights and must match byte for
  // byte.
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR").substr(128), before.substr(128));
  ReliefSetZOrigin(1);
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").zOrigin, 0.0f);
  // A point at height 3 set to 5 moves the zero up by 2.
  EXPECT_TRUE(ReliefShiftZBy(3, 5));
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").zOrigin, 2.0f);
  EXPECT_TRUE(services_.errorNumbers.empty());
}

// The limit itself is allowed: 1000 passes, while 1000.5 in either direction is refused with one
// error each and leaves the origin alone.
TEST_F(ReliefLimitsTest, HeightZeroBeyondTheStartUpLimitIsRefused) {
  test::WriteRelief("RELAR0.TMR", {{0, 10}}, 1.0f, 0.001f);
  EXPECT_FALSE(ReliefShiftZBy(0, 1000.5));
  EXPECT_FALSE(ReliefShiftZBy(0, -1000.5));
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").zOrigin, 0.0f);
  EXPECT_EQ(services_.errorNumbers.size(), 2u);
  EXPECT_TRUE(ReliefShiftZBy(0, 1000));
  EXPECT_FLOAT_EQ(Header("RELAR0.TMR").zOrigin, 1000.0f);
}

TEST_F(ReliefLimitsTest, HeightZeroKeepsTheOldZeroWhenTheBackupFails) {
  test::WriteRelief("RELAR0.TMR", {{0, 25500}}, 1.0f, 0.001f);
  std::filesystem::create_directory("RELAR0.BAK");
  // The directory on the backup's name is given an entry because an empty one could still be
  // removed to make way for the backup.
  std::filesystem::create_directory("RELAR0.BAK/x");
  const std::string before = test::readFileBytes("RELAR0.TMR");
  ReliefSetZOrigin(2);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  ASSERT_FALSE(services_.errorNumbers.empty());
  EXPECT_EQ(services_.errorNumbers.back(), 8);
}

class ReliefInterpolateTest : public ReliefLimitsTest {};

// With equal left and right columns there is nothing between the ends to ramp, yet the call still
// counts as a success.
TEST_F(ReliefInterpolateTest, OneColumnWideChangesNothing) {
  test::WriteRelief("R.TMR", Ramp(40, 30), 1.0f);
  const std::string before = test::readFileBytes("R.TMR");
  ASSERT_TRUE(ReliefInterpolateWindow("R.TMR", 10, 5, 10, 30));
  EXPECT_EQ(test::readFileBytes("R.TMR"), before);
}

// The window is 10 wide and 25 high, and the ramp runs along the shorter side. Both end rows, 5
// and 30, are included.
TEST_F(ReliefInterpolateTest, NarrowWindowRampsAlongEachRow) {
  Rows16 rows = Ramp(40, 30);
  for (auto& r : rows) r[20] = 1000;
  test::WriteRelief("R.TMR", rows, 1.0f);
  ASSERT_TRUE(ReliefInterpolateWindow("R.TMR", 10, 5, 20, 30));
  const Rows16 after = test::ReadRows("R.TMR");
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 30; ++x) {
      int want = rows[y][x];
      if (y >= 5 && y <= 30 && x >= 10 && x <= 19) {
        const int c = rows[y][10];
        // The start column already takes the first of 11 steps and column 20 keeps its 1000. In
        // row 5, c is 105: column 10 becomes 105 + 895 / 11 = 186 and column 19 becomes 919.
        want = static_cast<int>(std::lround(c + (x - 9) * (1000.0 - c) / 11));
      }
      ASSERT_EQ(after[y][x], want) << x << "," << y;
    }
  }
}

// At 10 wide and 4 high the ramp runs down the columns. Row 0 keeps its height here, so there are
// four steps of (900 - 120) / 4 = 195.
TEST_F(ReliefInterpolateTest, WideWindowAtTheTopRampsDownEachColumnFromRowZero) {
  Rows16 rows = Ramp(20, 30);
  test::WriteRelief("R.TMR", rows, 1.0f);
  rows[4][12] = 900;
  test::WriteRelief("R.TMR", rows, 1.0f);
  ASSERT_TRUE(ReliefInterpolateWindow("R.TMR", 10, 0, 20, 4));
  const Rows16 after = test::ReadRows("R.TMR");
  // Rows 1 .. 3 of column 12 run from row 0 (120) to row 4 (900).
  EXPECT_EQ(after[0][12], 120);
  EXPECT_EQ(after[1][12], 315);
  EXPECT_EQ(after[3][12], 705);
  EXPECT_EQ(after[4][12], 900);
  EXPECT_EQ(after[2][9], rows[2][9]);
}

TEST_F(ReliefInterpolateTest, MissingEndsTakeTheOtherEndOrLeaveTheLine) {
  Rows16 rows = Ramp(20, 10);
  rows[2][9] = kReliefNoHeight;  // row 2 ramps flat from column 2
  rows[3][2] = kReliefNoHeight;  // row 3 takes column 9 throughout
  // With both ends missing there is no height to ramp from, so the row keeps what it had.
  rows[4][2] = rows[4][9] = kReliefNoHeight;
  test::WriteRelief("R.TMR", rows, 1.0f);
  ASSERT_TRUE(ReliefInterpolateWindow("R.TMR", 2, 2, 9, 14));
  const Rows16 after = test::ReadRows("R.TMR");
  for (int x = 2; x <= 8; ++x) {
    EXPECT_EQ(after[2][x], rows[2][2]) << x;
    EXPECT_EQ(after[3][x], rows[3][9]) << x;
    EXPECT_EQ(after[4][x], rows[4][x]) << x;
  }
  // The far end is only read, so a missing height there is not filled in.
  EXPECT_EQ(after[2][9], kReliefNoHeight);
}

TEST(ReliefExcerptValues, ShowsEditsAndConvertsEveryUnitMode) {
  ReliefHeader h = test::HeaderFor(100, 200, 0.5f);
  ReliefExcerptRect r{10, 5, 60, 30};
  // 0 to 3 stand for x0, y0, x1 and y1, -2 for the width and -1 for the height. In mode 2 each is
  // divided by the 0.5 step, so the width 60 - 10 shows as 100.
  const int order[] = {0, 1, 2, 3, -2, -1};
  const double pixels[] = {20, 10, 120, 60, 100, 50};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(ReliefExcerptShown(r, h, 2, order[i]), pixels[i]);
  EXPECT_EQ(ReliefExcerptValueText(ReliefExcerptShown(r, h, 2, 2), 2), "120");
  EXPECT_EQ(ReliefExcerptValueText(ReliefExcerptShown(r, h, 0, 0), 0), "10");
  EXPECT_EQ(ReliefExcerptValueText(ReliefExcerptShown(r, h, 1, 0), 1), "9.75");

  ReliefExcerptRect w{10, 5, 60, 30};
  // A new width keeps the centre: around 35, a width of 30 runs from 20 to 50.
  ReliefExcerptApply(w, h, 0, -2, 30);
  EXPECT_DOUBLE_EQ(w.x0, 20);
  EXPECT_DOUBLE_EQ(w.x1, 50);

  // Mode 1 shows the cell borders and stores the grid points.
  EXPECT_DOUBLE_EQ(ReliefExcerptShown(r, h, 1, 0), 9.75);
  EXPECT_DOUBLE_EQ(ReliefExcerptShown(r, h, 1, 3), 30.25);
  EXPECT_DOUBLE_EQ(ReliefExcerptShown(r, h, 1, -2), 50.5);
  for (int which : order) {
    ReliefExcerptRect m = r;
    // Writing back the shown value must give the same rectangle, or an edit that changes nothing
    // would shift the excerpt by a quarter millimetre.
    ReliefExcerptApply(m, h, 1, which, ReliefExcerptShown(r, h, 1, which));
    EXPECT_DOUBLE_EQ(m.x0, r.x0) << which;
    EXPECT_DOUBLE_EQ(m.y1, r.y1) << which;
    const ReliefExcerptRange l0 = ReliefExcerptLimits(r, h, 0, which);
    const ReliefExcerptRange l1 = ReliefExcerptLimits(r, h, 1, which);
    // The limits move with the shown values: half a step outward for an edge, a whole step for a
    // width or height.
    const double half = (which == -2 || which == -1) ? 0.5
                        : which == 0 || which == 1   ? -0.25
                                                     : 0.25;
    EXPECT_DOUBLE_EQ(l1.low - l0.low, half) << which;
    EXPECT_DOUBLE_EQ(l1.high - l0.high, half) << which;
  }
  // Mode 2 takes indices.
  ReliefExcerptRect p = r;
  ReliefExcerptApply(p, h, 2, 0, 30);
  // Twenty cells are 10 mm, laid around the centre 17.5 of y 5 to 30, hence 12.5 and 22.5.
  ReliefExcerptApply(p, h, 2, -1, 20);
  EXPECT_DOUBLE_EQ(p.x0, 15);
  EXPECT_DOUBLE_EQ(p.y0, 12.5);
  EXPECT_DOUBLE_EQ(p.y1, 22.5);
  const ReliefExcerptRange l = ReliefExcerptLimits(r, h, 2, 2);
  // The right edge must stay at least one cell past x0, at index 20, and may reach the last of the
  // 200 columns.
  EXPECT_DOUBLE_EQ(l.low, 21);
  EXPECT_DOUBLE_EQ(l.high, 199);
}

}  // namespace
}  // namespace pelo
