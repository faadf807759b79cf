/*
 * Draws small domes through the relief projection into a 120 by 90 pixel buffer and judges the
 * picture by which pixels still hold the background. The Draw helper chains the steps a caller
 * needs: window, fitted parameters, row range, colour table, then the drawing itself, fed from
 * memory or from an open file. Comparisons between two pictures show that tilt 0 ignores height
 * and that both row sources agree. The remaining tests cover the weight table, the buffer's
 * bounds, empty views and the files that are refused.
 */
#include "reliefmill/relief_projection_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "relief/relief_header.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

ReliefRaster Dome(int rows, int columns, int top = 1000) {
  ReliefRaster r;
  ReliefHeaderInit(r.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns),
                   0, static_cast<std::int16_t>(top), 1.0f, 1.0f, 0.01f, 0, 0, 0, "Kuppel");
  // An EXPECT, since gtest's fatal ASSERT contains a plain return and cannot stand in a function
  // that returns a value.
  EXPECT_TRUE(AllocReliefRows(r));
  const double cr = (rows - 1) / 2.0, cc = (columns - 1) / 2.0;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // The lower limit of 1 keeps a single row, where cr is 0, from dividing 0 by 0.
      const double d = std::hypot((j - cr) / std::max(cr, 1.0), (i - cc) / std::max(cc, 1.0));
      r.rows[j][i] = static_cast<std::int16_t>(std::lround(std::max(0.0, 1 - d * d) * top));
    }
  return r;
}

// Colour 1 + (raw height / 16) for a visible difference between heights.
std::vector<std::uint8_t> Colours() {
  std::vector<std::uint8_t> t(65536);
  // Colours stay within 1 to 200 and so cannot equal the background 240. Raw 3200 wraps back to
  // colour 1, as 200 % 200 is 0.
  for (int i = 0; i < 65536; ++i) t[i] = static_cast<std::uint8_t>(1 + (i / 16) % 200);
  return t;
}

ReliefPixelBuffer Draw(const ReliefRaster& relief, int mode, double tilt, double turn,
                       const PathBounds2D* window = nullptr, ReliefRowReader* reader = nullptr) {
  ReliefPixelBuffer buffer(120, 90);
  ProjectionParams p;
  p.tilt = tilt, p.turn = turn;
  const PathBounds2D box =
      window ? *window : ProjectionWholeWindow(relief.header, tilt, turn, 120, 90);
  ProjectionFitParams(p, box, 120, 90);
  int first = 0, last = relief.header.rows - 1;
  if (window) ProjectionRowRange(relief.header, tilt, turn, *window, first, last);
  const auto colours = Colours();
  ReliefRasterRows rows(relief);
  DrawReliefProjection(reader ? *reader : rows, mode, p, first, last, colours.data(), buffer);
  return buffer;
}

int Untouched(const ReliefPixelBuffer& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.at(x, y) == ReliefPixelBuffer::kBackground;
  return n;
}

TEST(ReliefProjectionDrawTest, RowWeightTable) {
  // The even tenths from 2 on lie on the edges of the steps. Taken through acos and back, 0.2 may
  // come out a hair low and must still give 0.7, not 0.6.
  const struct {
    int tenths;
    double weight;
  } cases[] = {{0, 0.6}, {1, 0.6}, {2, 0.7},  {3, 0.7},  {4, 0.8}, {5, 0.8},
               {6, 0.9}, {7, 0.9}, {8, 0.95}, {9, 0.95}, {10, 1.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ProjectionRowWeight(std::acos(c.tenths / 10.0)), c.weight) << c.tenths;
}

TEST(ReliefProjectionDrawTest, BufferIgnoresWritesOutsideAndStartsAt240) {
  ReliefPixelBuffer b(5, 3);
  for (long x : {-1L, 5L, 100000L}) b.set(x, 1, 7);
  for (long y : {-1L, 3L}) b.set(2, y, 7);
  EXPECT_EQ(Untouched(b), 15);
  b.set(4, 2, 9);
  EXPECT_EQ(b.at(4, 2), 9);
  // Every row is a one-pixel-high picture of the buffer's width.
  EXPECT_EQ(b.rowPicture(1)[0], 5);
  EXPECT_EQ(b.rowPicture(1)[2], 1);
}

TEST(ReliefProjectionDrawTest, TiltZeroIsAFlatPlan) {
  const ReliefPixelBuffer low = Draw(Dome(30, 40, 100), 3, 0, 0);
  const ReliefPixelBuffer high = Draw(Dome(30, 40, 3000), 3, 0, 0);
  const ReliefPixelBuffer tilted = Draw(Dome(30, 40, 3000), 3, 0.8, 0);
  int differ = 0, tiltedDiffer = 0;
  for (int y = 0; y < low.height(); ++y)
    for (int x = 0; x < low.width(); ++x) {
      // Compares coverage, not colours: the domes have different raw heights, so their colours can
      // differ even where the outlines agree.
      const bool a = low.at(x, y) == 240, b = high.at(x, y) == 240, c = tilted.at(x, y) == 240;
      differ += a != b;
      tiltedDiffer += b != c;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(tiltedDiffer, 0);
}

TEST(ReliefProjectionDrawTest, EveryModeDrawsTheDomeAndOneRowDrawsNothingInOneAndFour) {
  const ReliefRaster dome = Dome(30, 40);
  const ReliefRaster line = Dome(1, 40);
  for (int mode = 1; mode <= 4; ++mode) {
    EXPECT_LT(Untouched(Draw(dome, mode, 0.6, 0.3)), 120 * 90) << mode;
    if (mode == 1 || mode == 4) {
      EXPECT_EQ(Untouched(Draw(line, mode, 0.6, 0.3)), 120 * 90);
    }
  }
}

TEST(ReliefProjectionDrawTest, WindowOutsideTheReliefDrawsAnEmptyView) {
  const ReliefRaster dome = Dome(30, 40);
  // The relief measures about 40 by 30 mm from the origin, so a window that starts at 500 misses
  // it.
  const PathBounds2D away{{0, 500, 500}, {0, 600, 575}};
  for (int mode = 1; mode <= 4; ++mode)
    EXPECT_EQ(Untouched(Draw(dome, mode, 0.5, 0.2, &away)), 120 * 90) << mode;
}

TEST(ReliefProjectionDrawTest, TheFileReadRowByRowDrawsWhatTheReliefInMemoryDraws) {
  test::TempProgramFolder folder;
  ReliefRaster dome = Dome(30, 40);
  // Cells without height are drawn at the raw minimum.
  for (int i = 0; i < 40; i += 3) dome.rows[12][i] = kReliefNoHeight;
  SaveRelief16(dome, "Kuppel.TMR", false);
  const PathBounds2D part{{0, 8, 5}, {0, 30, 20}};
  // The cast gives both list entries the same pointer type, without which the loop could not
  // deduce the type of its list.
  for (int mode = 1; mode <= 4; ++mode)
    for (const PathBounds2D* window : {static_cast<const PathBounds2D*>(nullptr), &part}) {
      const auto file = OpenReliefRows("Kuppel.TMR");
      ASSERT_TRUE(file);
      // The relief in memory still supplies the header here; the rows come from the file.
      const ReliefPixelBuffer fromFile = Draw(dome, mode, 0.7, 0.4, window, file.get());
      const ReliefPixelBuffer fromMemory = Draw(dome, mode, 0.7, 0.4, window);
      int differ = 0;
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) differ += fromFile.at(x, y) != fromMemory.at(x, y);
      EXPECT_EQ(differ, 0) << mode << (window ? " window" : " whole");
      // Two empty pictures would also agree, so something must have been drawn.
      EXPECT_LT(Untouched(fromFile), 120 * 90) << mode;
    }
}

TEST(ReliefProjectionDrawTest, AMissingShortOrSingleFloatFileHasNoRows) {
  test::TempProgramFolder folder;
  EXPECT_FALSE(OpenReliefRows("Fehlt.TMR"));
  SaveRelief16(Dome(30, 40), "Kurz.TMR", false);
  // Two bytes less than the header plus 2400 bytes of rows: a single missing cell is enough for a
  // refusal.
  std::filesystem::resize_file("Kurz.TMR", kReliefHeaderBytes + 30 * 40 * 2 - 2);
  EXPECT_FALSE(OpenReliefRows("Kurz.TMR"));
  ReliefRaster single;
  single.header = Dome(3, 4).header;
  single.header.rowFormat = kReliefFloatRows;
  ASSERT_TRUE(AllocReliefRows(single));
  SaveReliefSingle(single, "Single.TMR", false);
  EXPECT_FALSE(OpenReliefRows("Single.TMR"));
}

}  // namespace
}  // namespace pelo
