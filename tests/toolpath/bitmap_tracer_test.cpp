/*
 * Draws a one-bit raster in memory, writes it as the scan file into a temporary program folder,
 * runs one of three outline tracers on it and checks the path records read back. The tracers take
 * the raster's size and trace settings partly from globals, so the fixture pins tolerance and mode
 * before a test and puts the globals and hooks back after it. Records have y pointing up while the
 * raster counts rows downwards; one helper turns them back, so most expectations are in pixel
 * coordinates. The last test checks the scan settings record byte by byte and how saving merges
 * into it.
 */
#include "toolpath/bitmap_tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/bitmap_trace_state.h"
#include "vector/scan_raster.h"
#include "vector/scan_settings.h"

namespace pelo {
namespace {

// Ignores type and z, so the closing draw of a contour can be compared with its opening move.
bool SamePoint(const PathRecord& a, const PathRecord& b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}
bool SameRecord(const PathRecord& a, const PathRecord& b) {
  return a.type == b.type && SamePoint(a, b) && a.z == b.z;
}

// A raster of width x height pixels with filled rectangles, discs and
// rings drawn into it.
struct Raster {
  int width, height;
  std::vector<std::uint8_t> bytes;
  // The width must be a multiple of 8, as w / 8 drops a remainder: 16 x 14 gives 2 * 14 = 28
  // bytes.
  Raster(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w / 8 * h), 0) {}
  // The highest bit is the leftmost pixel: x = 10 lies in byte 1 of its row with mask 0x80 >> 2 =
  // 0x20. Coordinates are not checked, so callers must stay inside the raster.
  void set(int x, int y) { bytes[y * (width / 8) + x / 8] |= std::uint8_t(0x80 >> (x % 8)); }
  void clear(int x, int y) { bytes[y * (width / 8) + x / 8] &= std::uint8_t(~(0x80 >> (x % 8))); }
  // Both corners are inclusive: box(2, 2, 11, 11) fills 10 x 10 pixels.
  void box(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y);
  }
  // Pixel centres lie on whole coordinates, so a pixel's boundary is half a unit further out.
  void disc(float cx, float cy, float r) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (std::hypot(x - cx, y - cy) <= r) set(x, y);
  }
  // Sets the size globals together with the file so that the two agree. It must run before a trace
  // and before RasterPoints, which reads ScanHeight.
  void write() const {
    ScanWidth = width;
    ScanHeight = height;
    test::writeFileBytes(kScanFileName, std::string(bytes.begin(), bytes.end()));
  }
};

class BitmapTracerTest : public ::testing::Test {
 protected:
  // The initialisers copy the globals before the body changes them.
  BitmapTracerTest()
      : saved_{ScanWidth, ScanHeight, ScanTraceTolerance, ScanTraceMode, ErrorState},
        disk_(BitmapTraceFreeDisk),
        memory_(BitmapTraceFreeMemory) {
    ScanTraceTolerance = 1;
    ScanTraceMode = 0;
  }
  // Restoring here also covers a test that a failed ASSERT ends early.
  ~BitmapTracerTest() override {
    ScanWidth = saved_.width;
    ScanHeight = saved_.height;
    ScanTraceTolerance = saved_.tolerance;
    ScanTraceMode = saved_.mode;
    ErrorState = saved_.error;
    BitmapTraceFreeDisk = disk_;
    BitmapTraceFreeMemory = memory_;
  }
  // Each call writes the same OUT.TMP again, so a test comparing two traces keeps the returned
  // vectors, not the file.
  std::vector<PathRecord> Trace(float xStep = 1, float yStep = 1, float ox = 0, float oy = 0) {
    TraceBitmapOutlines(0, 0, false, xStep, yStep, ox, oy, "OUT.TMP");
    return test::ReadPathRecords("OUT.TMP");
  }
  // Back to raster coordinates (px, py) with unit steps.
  static std::vector<std::pair<float, float>> RasterPoints(const std::vector<PathRecord>& r) {
    // Holds for a zero origin: with height 14, a record at y 12.5 comes back as row 1.5. The unary
    // plus makes a temporary, so emplace_back binds no reference to the record's own field.
    std::vector<std::pair<float, float>> points;
    for (const auto& p : r) points.emplace_back(+p.x, static_cast<float>(ScanHeight) - p.y);
    return points;
  }
  // A contour opens with one move, so this counts the contours.
  static int Moves(const std::vector<PathRecord>& r) {
    return static_cast<int>(
        std::count_if(r.begin(), r.end(), [](const PathRecord& p) { return p.type == kPathMove; }));
  }
  // Shoelace sum over neighbouring records. It adds no term from the last record to the first, so
  // the contour must repeat its start point. With y up, clockwise is negative: (0,0), (0,1),
  // (1,1), (1,0), (0,0) sums to -2 and gives -1.
  static double SignedArea(const std::vector<PathRecord>& r) {
    double a = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
      a += double(r[i].x) * r[i + 1].y - double(r[i + 1].x) * r[i].y;
    return a / 2;
  }

  test::TempProgramFolder folder;
  // Filled by position from the constructor's braces, so the order of these fields must match the
  // order there.
  struct {
    int width, height;
    std::uint8_t tolerance, mode;
    std::int32_t error;
  } saved_;
  std::int64_t (*disk_)();
  std::int64_t (*memory_)();
};

// Shapes this small leave an empty output file and no error, unlike a refused trace, which creates
// no file.
TEST_F(BitmapTracerTest, ALonePixelAndATwoByTwoSquareGiveNothing) {
  for (int size : {1, 2}) {
    Raster raster(16, 8);
    raster.box(3, 3, 2 + size, 2 + size);
    raster.write();
    EXPECT_TRUE(Trace().empty()) << size;
    EXPECT_TRUE(std::filesystem::exists("OUT.TMP"));
    EXPECT_EQ(ErrorState, 0);
  }
}

// Pixels 2 to 11 have their outer boundary at 1.5 and 11.5, which is where the contour must run.
TEST_F(BitmapTracerTest, ASquareGivesOneClockwiseContourOnItsPixelBoundary) {
  Raster raster(16, 14);
  raster.box(2, 2, 11, 11);
  raster.write();
  const auto records = Trace();
  ASSERT_GE(records.size(), 5u);
  EXPECT_EQ(Moves(records), 1);
  EXPECT_EQ(records.front().type, kPathMove);
  EXPECT_TRUE(SamePoint(records.front(), records.back()));
  EXPECT_LT(SignedArea(records), 0);  // clockwise
  const auto points = RasterPoints(records);
  // A point must lie on one of the four edge lines and also within the square, since the lines
  // alone run on beyond the corners.
  for (auto [x, y] : points) {
    const bool onEdge = x == 1.5f || x == 11.5f || y == 1.5f || y == 11.5f;
    EXPECT_TRUE(onEdge && x >= 1.5f && x <= 11.5f && y >= 1.5f && y <= 11.5f) << x << "," << y;
  }
  for (auto corner : {std::pair{1.5f, 1.5f}, {11.5f, 1.5f}, {11.5f, 11.5f}, {1.5f, 11.5f}})
    EXPECT_NE(std::find(points.begin(), points.end(), corner), points.end())
        << corner.first << "," << corner.second;
}

TEST_F(BitmapTracerTest, PointsAreMappedWithTheStepsAndTheOrigin) {
  Raster raster(16, 14);
  raster.box(2, 2, 11, 11);
  raster.write();
  // The trace with unit steps is the reference. Raster point (1.5, 1.5) has y 12.5 there and must
  // map to x 1.5 * 0.5 + 10 = 10.75 and y 12.5 * 0.25 + 20 = 23.125.
  const auto unit = Trace();
  const auto mapped = Trace(0.5f, 0.25f, 10, 20);
  ASSERT_EQ(unit.size(), mapped.size());
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const float px = unit[i].x, py = 14 - unit[i].y;
    EXPECT_FLOAT_EQ(mapped[i].x, px * 0.5f + 10) << i;
    EXPECT_FLOAT_EQ(mapped[i].y, (14 - py) * 0.25f + 20) << i;
    EXPECT_EQ(+mapped[i].z, 0.0f);
  }
}

// Clearing 8 x 8 pixels inside the 16 x 16 square leaves a wall four pixels thick, so the hole has
// a contour of its own.
TEST_F(BitmapTracerTest, ASquareRingGivesTwoContours) {
  Raster raster(24, 20);
  raster.box(2, 2, 17, 17);
  for (int y = 6; y <= 13; ++y)
    for (int x = 6; x <= 13; ++x) raster.clear(x, y);
  raster.write();
  const auto records = Trace();
  EXPECT_EQ(Moves(records), 2);
  // The outer contour is found first, at the square's top-left pixel.
  const auto points = RasterPoints(records);
  EXPECT_FLOAT_EQ(points.front().second, 1.5f);
}

TEST_F(BitmapTracerTest, AStraightEdgeCollapsesToItsMiddleAndEnds) {
  Raster raster(48, 10);
  raster.box(2, 2, 41, 6);
  raster.write();
  const auto points = RasterPoints(Trace());
  // The bottom edge runs from x 41.5 back to 1.5 at y 6.5: only its middle
  // point lies between the two corners.
  std::vector<float> between;
  // The strict limits on x leave out the two corners, which share y 6.5 with the edge.
  for (auto [x, y] : points)
    if (y == 6.5f && x > 1.5f && x < 41.5f) between.push_back(x);
  ASSERT_EQ(between.size(), 1u);
  EXPECT_NEAR(between[0], 21.5f, 1.0f);
}

// The same raster is traced twice, first with the blocks in memory and then with memory for only
// some of them. The output must not depend on which way was taken.
TEST_F(BitmapTracerTest, ARasterPagedThroughThePlaneFileTracesTheSame) {
  // 8192 / 8 gives rows of 1024 bytes, and 63 of them make a block of 64512 bytes. Block
  // boundaries therefore fall at rows 63, 126, 189 and 252.
  Raster raster(8192, 300);
  raster.box(5, 10, 60, 280);  // crosses every block boundary
  raster.disc(120, 130, 40);   // crosses one
  raster.box(200, 50, 260, 250);
  for (int y = 70; y <= 230; ++y)  // a ring with its hole across blocks
    for (int x = 220; x <= 240; ++x) raster.clear(x, y);
  raster.write();
  const auto whole = Trace();
  // An empty plane file shows that the first trace did no paging, so the comparison below really
  // sets two ways of working against each other.
  EXPECT_EQ(std::filesystem::file_size("Scan1.TMP"), 0u);
  // The box, the disc, and the ring's outside and hole.
  ASSERT_EQ(Moves(whole), 4);
  // Rows of 1024 bytes give five blocks of 63 rows: room for two only.
  BitmapTraceFreeMemory = [] { return std::int64_t{10000 + 6 * 64512}; };
  const auto paged = Trace();
  // 300 rows fill four blocks and part of a fifth, and the file holds the fifth at full size too.
  EXPECT_EQ(std::filesystem::file_size("Scan1.TMP"), 5u * 64512u);
  ASSERT_EQ(whole.size(), paged.size());
  for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_TRUE(SameRecord(whole[i], paged[i])) << i;
}

// In each case the missing OUT.TMP shows that the refusal comes before the output is created.
TEST_F(BitmapTracerTest, TooLittleDiskOrAnUnfitRasterWritesNoFile) {
  Raster raster(16, 14);
  raster.box(2, 2, 11, 11);
  raster.write();
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  // This is 56 bytes, exactly twice the raster's 28, and still counts as too little.
  BitmapTraceFreeDisk = [] { return std::int64_t{2 * 16 / 8 * 14}; };
  TraceBitmapOutlines(0, 0, false, 1, 1, 0, 0, "OUT.TMP");
  EXPECT_FALSE(std::filesystem::exists("OUT.TMP"));
  EXPECT_EQ(ErrorState, 0);
  // With the small disk figure left in place, the cases below could be refused for that reason and
  // would say nothing about the raster.
  BitmapTraceFreeDisk = nullptr;
  // A raster shorter than its rows, and a width no block can hold.
  ScanHeight = 15;
  // 15 rows of 2 bytes need 30 bytes, but the file holds 28.
  TraceBitmapOutlines(0, 0, false, 1, 1, 0, 0, "OUT.TMP");
  EXPECT_FALSE(std::filesystem::exists("OUT.TMP"));
  // A row would take 524288 / 8 = 65536 bytes, more than the 64512 of a whole block in the paging
  // test.
  ScanWidth = 524288;
  ScanHeight = 1;
  TraceBitmapOutlines(0, 0, false, 1, 1, 0, 0, "OUT.TMP");
  EXPECT_FALSE(std::filesystem::exists("OUT.TMP"));
}

TEST_F(BitmapTracerTest, EscOrAShortWriteEndsWithErrorState1) {
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  Raster raster(16, 14);
  raster.box(2, 2, 11, 11);
  raster.write();
  {
    // The check is limited to this block, as it would otherwise end the traces further down before
    // they reach a failing write.
    ScopedEscAbortCheck stop([] { return true; });
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(ErrorState, 1);
  }
  // On Linux /dev/full can be opened but fails writes with a full-disk error. Elsewhere the rest
  // is skipped, after the Esc half has run.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TraceBitmapOutlines(0, 0, false, 1, 1, 0, 0, "/dev/full");
  EXPECT_EQ(ErrorState, 1);
  // The smoothing tracer reports through this argument instead of the global. It starts at 0, so a
  // 1 must come from the call.
  std::int32_t error = 0;
  SmoothTraceOptions o;
  o.width = ScanWidth;
  o.height = ScanHeight;
  TraceBitmapOutlinesSmoothed(0, 0, false, 1, 1, 0, 0, o, error, "/dev/full");
  EXPECT_EQ(error, 1);
}

// The contour starts inside the top edge, runs clockwise through the four corners and closes with
// a draw to its start, which makes six records.
TEST_F(BitmapTracerTest, TheSimplifiedTracerKeepsTheCornersOfARectangle) {
  for (auto [w, h] : {std::pair{5, 5}, {9, 6}}) {
    Raster raster(24, 12);
    raster.box(3, 2, 2 + w, 1 + h);
    raster.write();
    TraceBitmapOutlinesSimplified(0, 0, false, 1, 1, 0, 0, "OUT.TMP");
    const auto records = test::ReadPathRecords("OUT.TMP");
    const auto p = RasterPoints(records);
    // For the 5 x 5 box these are 2.5, 7.5, 1.5 and 6.5. Halves are exact in a float, so the
    // points can be compared with ==.
    const float left = 2.5f, right = 2.5f + w, top = 1.5f, bottom = 1.5f + h;
    ASSERT_EQ(records.size(), 6u) << w << "x" << h;
    EXPECT_EQ(records[0].type, kPathMove);
    EXPECT_EQ(p[0].second, top);
    EXPECT_GT(p[0].first, left);
    EXPECT_LT(p[0].first, right);
    const std::vector<std::pair<float, float>> corners = {
        {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p[1 + i], corners[i]) << i;
      // The first three corners are marked as corner records; the last one, top left, is a plain
      // draw.
      EXPECT_EQ(records[1 + i].type, i < 3 ? kPathCorner : kPathDraw) << i;
    }
    EXPECT_EQ(records[5].type, kPathDraw);
    EXPECT_EQ(p[5], p[0]);
  }
}

// Runs the smoothing tracer with the fixture's raster. Size and offset in the caller's options are
// overwritten, so a test sets only the options it is about.
class SmoothedTracerTest : public BitmapTracerTest {
 protected:
  std::vector<PathRecord> Smooth(SmoothTraceOptions o = {}, float step = 1) {
    o.width = ScanWidth;
    o.height = ScanHeight;
    // Half a step moves the contour from the pixel centres out to the pixel boundary.
    o.offset = step / 2;
    // A value no test expects, so that a 0 afterwards shows the tracer has set it.
    error = -5;
    TraceBitmapOutlinesSmoothed(0, 0, false, step, step, 0, 0, o, error, "OUT.TMP");
    return test::ReadPathRecords("OUT.TMP");
  }
  // Compares with a tolerance, since smoothed points come out of float arithmetic.
  static bool Has(const std::vector<std::pair<float, float>>& points, std::pair<float, float> p) {
    return std::any_of(points.begin(), points.end(), [&](auto q) {
      return std::abs(q.first - p.first) < 1e-4f && std::abs(q.second - p.second) < 1e-4f;
    });
  }
  std::int32_t error = 0;
};

TEST_F(SmoothedTracerTest, ASquareKeepsItsCornersAndItsStraightEdges) {
  Raster raster(32, 26);
  raster.box(3, 3, 22, 22);
  raster.write();
  const auto records = Smooth();
  EXPECT_EQ(error, 0);
  ASSERT_GT(records.size(), 8u);
  EXPECT_EQ(Moves(records), 1);
  EXPECT_EQ(records.front().type, kPathMove);
  EXPECT_TRUE(SamePoint(records.front(), records.back()));
  const auto points = RasterPoints(records);
  // Offset half a pixel outwards: the pixel boundary 2.5 .. 22.5.
  for (auto corner : {std::pair{2.5f, 2.5f}, {22.5f, 2.5f}, {22.5f, 22.5f}, {2.5f, 22.5f}})
    EXPECT_TRUE(Has(points, corner)) << corner.first << "," << corner.second;
  // The contour must begin at one of the corners, whichever it is.
  EXPECT_TRUE(Has({points.front()}, {2.5f, 2.5f}) || Has({points.front()}, {22.5f, 2.5f}) ||
              Has({points.front()}, {22.5f, 22.5f}) || Has({points.front()}, {2.5f, 22.5f}));
  // Smoothing between corners must not pull points off the straight edges.
  for (auto [x, y] : points) {
    const bool onEdge = std::abs(x - 2.5f) < 1e-4f || std::abs(x - 22.5f) < 1e-4f ||
                        std::abs(y - 2.5f) < 1e-4f || std::abs(y - 22.5f) < 1e-4f;
    EXPECT_TRUE(onEdge) << x << "," << y;
  }
  EXPECT_LT(SignedArea(records), 0);
}

TEST_F(SmoothedTracerTest, AThresholdOfTwoSmoothsEveryContourClosed) {
  Raster raster(32, 26);
  raster.box(3, 3, 22, 22);
  raster.write();
  SmoothTraceOptions o;
  // At this threshold none of the square's corners is kept.
  o.cornerThreshold = 2;
  const auto points = RasterPoints(Smooth(o));
  // Needed before the checks below: an empty list would pass the corner checks and has no front or
  // back.
  ASSERT_GT(points.size(), 8u);
  for (auto corner : {std::pair{2.5f, 2.5f}, {22.5f, 2.5f}, {22.5f, 22.5f}, {2.5f, 22.5f}})
    EXPECT_FALSE(Has(points, corner)) << corner.first << "," << corner.second;
  EXPECT_EQ(points.front(), points.back());
}

// A disc has no corners to keep, so its contour is smoothed as one closed ring. Three strengths
// are compared: one beyond the bound, one at the bound and one far below it.
TEST_F(SmoothedTracerTest, ADiscIsSmoothedClosedWithItsStrengthBoundByItsPoints) {
  Raster raster(80, 80);
  raster.disc(40.5f, 40.5f, 29.6f);
  raster.write();
  SmoothTraceOptions o;
  o.strength = 200;
  // Half-millimetre pixels, as a relief's steps give them.
  const auto bounded = Smooth(o, 0.5f);
  ASSERT_GT(bounded.size(), 20u);
  EXPECT_EQ(Moves(bounded), 1);
  EXPECT_TRUE(SamePoint(bounded.front(), bounded.back()));
  // round(0.75 x points) lies below 200, so 200 smooths as that does, and a
  // strength of another band does not.
  o.strength = static_cast<std::int16_t>(std::lround(0.75 * bounded.size()));
  // Makes sure the second run uses another number than the first. It holds up to 265 records,
  // where 198.75 rounds to 199; 266 would give 200.
  ASSERT_LT(o.strength, 200);
  const auto same = Smooth(o, 0.5f);
  ASSERT_EQ(same.size(), bounded.size());
  for (std::size_t i = 0; i < same.size(); ++i) EXPECT_TRUE(SameRecord(same[i], bounded[i])) << i;
  o.strength = 10;
  const auto weaker = Smooth(o, 0.5f);
  // Strength moves the points but does not change how many there are, so the runs can be compared
  // index by index.
  ASSERT_EQ(weaker.size(), bounded.size());
  bool differs = false;
  for (std::size_t i = 0; i < weaker.size(); ++i) differs |= !SamePoint(weaker[i], bounded[i]);
  EXPECT_TRUE(differs);
  // Dividing by the step returns to pixels and 80 - y turns the rows back. The radius may be off
  // by one pixel at most, so strong smoothing must not shrink the disc.
  for (const auto& r : bounded)
    EXPECT_NEAR(std::hypot(r.x / 0.5f - 40.5f, 80 - r.y / 0.5f - 40.5f), 29.6, 1.0);
}

// The boundary of a 48 x 48 square has far more than 10 points. The small limit must neither split
// the contour, which would add a move, nor change a point.
TEST_F(SmoothedTracerTest, AContourLongerThanTheBufferStaysWhole) {
  Raster raster(64, 60);
  raster.box(3, 3, 50, 50);
  raster.write();
  const auto whole = Smooth();
  SmoothTraceOptions o;
  o.maxPoints = 10;
  const auto small = Smooth(o);
  ASSERT_EQ(small.size(), whole.size());
  EXPECT_EQ(Moves(small), 1);
  for (std::size_t i = 0; i < small.size(); ++i) EXPECT_TRUE(SameRecord(small[i], whole[i])) << i;
}

// The raster alone takes 32 / 8 * 26 = 104 bytes, more than the 100 reported as free. The tracer
// is called directly because there is no output for Smooth to read back.
TEST_F(SmoothedTracerTest, TooLittleDiskGivesError60AndNoFile) {
  Raster raster(32, 26);
  raster.box(3, 3, 22, 22);
  raster.write();
  BitmapTraceFreeDisk = [] { return std::int64_t{100}; };
  SmoothTraceOptions o;
  o.width = ScanWidth;
  o.height = ScanHeight;
  TraceBitmapOutlinesSmoothed(0, 0, false, 1, 1, 0, 0, o, error, "OUT.TMP");
  EXPECT_EQ(error, 60);
  EXPECT_FALSE(std::filesystem::exists("OUT.TMP"));
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(VectoriserSettingsTest, DefaultsAndSavingKeepTheTailOfSection8) {
  ParScanSettings s{};
  ScanSettingsDefaults(s);
  // Three 32-bit values, three single bytes and four more 32-bit values make 31 bytes without
  // padding. The second group starts at offset 15 and is unaligned, hence the memcpy in at32.
  std::uint8_t bytes[31];
  std::memcpy(bytes, &s, sizeof bytes);
  auto at32 = [&](int offset) {
    std::int32_t v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
  };
  EXPECT_EQ(at32(0), 1);
  EXPECT_EQ(at32(4), 1);
  EXPECT_EQ(at32(8), 300);
  EXPECT_EQ(bytes[12], 1);
  EXPECT_EQ(bytes[13], 0);
  // 78 is the letter N, which the check after saving reads as Char14.
  EXPECT_EQ(bytes[14], 78);
  EXPECT_EQ(at32(15), 100);
  EXPECT_EQ(at32(19), 6);
  EXPECT_EQ(at32(23), 6);
  EXPECT_EQ(at32(27), 6);

  // A fresh image of its own, freed again unless one was loaded before.
  const bool hadImage = ParImageLoaded();
  std::vector<std::uint8_t> image;
  if (hadImage) image.assign(ParImageBytes(), ParImageBytes() + kParTotalSize);
  ParImageAllocate();
  const auto saved =
      std::tuple{ScanWidth, ScanHeight, ScanResolution, ScanTraceTolerance, ScanTraceMode};
  ParScanSettings tail = s;
  // Differs from the default 6, so finding 77 after the save shows that fields without a global
  // are kept and not reset.
  tail.Long19 = 77;
  ParPutRecord(kParScanSection, tail);
  ScanWidth = 64;
  ScanHeight = 33;
  ScanResolution = 600;
  ScanTraceTolerance = 2;
  ScanTraceMode = 2;
  SaveVectoriserSettings();
  // Read again from the image, since the save changes the image and not the local copy.
  const auto after = ParGetRecord<ParScanSettings>(kParScanSection);
  EXPECT_EQ(after.ScanWidth, 64);
  EXPECT_EQ(after.ScanHeight, 33);
  EXPECT_EQ(after.ScanResolution, 600);
  EXPECT_EQ(after.ScanTraceTolerance, 2);
  EXPECT_EQ(after.ScanTraceMode, 2);
  EXPECT_EQ(after.Char14, 'N');
  EXPECT_EQ(+after.Long19, 77);
  std::tie(ScanWidth, ScanHeight, ScanResolution, ScanTraceTolerance, ScanTraceMode) = saved;
  if (hadImage)
    std::memcpy(ParImageBytes(), image.data(), image.size());
  else
    ParImageFree();
}

}  // namespace
}  // namespace pelo
