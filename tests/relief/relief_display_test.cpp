/*
 * Paints small reliefs from a temporary folder onto a headless screen and checks the pixels and
 * the counts kept in LastReliefPaint. A typical test writes the relief file, sets the display
 * style, places the world window and only then draws, because drawing depends on all three. Colour
 * index, light shading and cell windows are also tested directly, without a picture. The view, the
 * settings image and the shaded relief kept between paints are global, so the fixture resets them
 * around each test.
 */
#include "relief/relief_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "relief/module_init.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_view_state.h"
#include "relief/screen_palette.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/headless_screen.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {
namespace {

constexpr ColorRef kShadow = MakeRgb(80, 80, 150);

// A headless screen whose view runs from (20, 40) to (600, 460), the grey
// ramp in the palette and a settings image of zeros but the display style.
class ReliefView : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    keepView_ = ViewRect;
    keepSide_ = SidePanelX;
    ViewRect = {1, 20, 40, 600, 460};
    SidePanelX = 603;
    ResetScreenPalette();
    // A shaded relief kept from an earlier test could otherwise be painted in place of this test's
    // file, which has the same name.
    ForgetShadedRelief();
  }
  void TearDown() override {
    ForgetShadedRelief();
    ViewRect = keepView_;
    SidePanelX = keepSide_;
    ParImageFree();
  }
  void setStyle(std::uint8_t style, std::uint8_t contrast = 3) {
    ReliefDisplaySettings s;
    // Starts from the defaults, so that only the style and the contrast differ from a fresh
    // section.
    ReliefDisplayDefaults(s);
    s.displayStyle = style;
    s.slopeContrast = contrast;
    ParPut(kParReliefDisplaySection, &s, sizeof s);
  }
  // The whole relief of rows x columns cells of step 1 mm fills the view.
  void showWhole(int rows, int columns) {
    // Cell centres lie on whole millimetres, so the window reaches half a cell beyond them: 200
    // columns span -0.5 to 199.5.
    SetWorldWindow(PathBounds2D{{0, -0.5f, -0.5f}, {0, columns - 0.5f, rows - 0.5f}});
  }
  std::vector<ColorRef> viewPixels() const {
    std::vector<ColorRef> out;
    // Both edges belong to the view, and the pixels come row by row, so two results can be
    // compared as a whole.
    for (int y = ViewRect.top; y <= ViewRect.bottom; ++y)
      for (int x = ViewRect.left; x <= ViewRect.right; ++x) out.push_back(screen_.pixel(x, y));
    return out;
  }
  // The fill is not a grey, so pixels that a grey image leaves untouched stay recognisable.
  void clearView() { FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, MakeRgb(1, 2, 3)); }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
  std::int16_t keepSide_ = 0;
};

// Each row rises evenly from 0 in the first column to top in the last. At least two columns are
// needed because of the division by columns - 1. With 40 columns and a top of 1000, column 20
// holds 20 * 1000 / 39, rounded to 513.
test::Rows16 RisingRows(int rows, int columns, int top) {
  test::Rows16 cells(rows, std::vector<std::int16_t>(columns));
  for (auto& row : cells)
    for (int c = 0; c < columns; ++c)
      row[c] = static_cast<std::int16_t>(std::lround(c * double(top) / (columns - 1)));
  return cells;
}

TEST_F(ReliefView, GreyImageRunsFromBlackToWhiteWithItsShadow) {
  test::WriteRelief(kWorkReliefName, RisingRows(100, 200, 25500), 1.0f);
  setStyle(1);
  showWhole(100, 200);
  RedrawRelief();
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  const ReliefScreenWindowInfo window = ReliefScreenWindow(h);
  ASSERT_TRUE(window.drawable());
  std::int16_t sx, y;
  WorldToScreen(0, 50, sx, y);
  // Starts below black so that the first pixel passes the comparison. After the loop it holds the
  // grey of the rightmost pixel, which must be white.
  int previous = -1;
  for (int x = window.pictureLeft; x < window.pictureLeft + window.pictureWidth; ++x) {
    const ColorRef c = screen_.pixel(x, y);
    EXPECT_TRUE(RedOf(c) == GreenOf(c) && RedOf(c) == BlueOf(c)) << x;
    EXPECT_GE(static_cast<int>(RedOf(c)), previous) << x;
    previous = RedOf(c);
  }
  EXPECT_EQ(screen_.pixel(window.pictureLeft, y), MakeRgb(0, 0, 0));
  EXPECT_EQ(previous, 255);
  DrawReliefShadow();
  // The shadow frames the box of the relief: a band at the right and one
  // at the bottom.
  ReliefBox box;
  ReliefHeaderToBox(h, box, true);
  std::int32_t bl, bt, br, bb;
  // World y runs upwards and screen y downwards, so the top left corner takes maxY and the bottom
  // right one minY.
  WorldToScreen32(box.minX, box.maxY, bl, bt);
  WorldToScreen32(box.maxX, box.minY, br, bb);
  EXPECT_EQ(screen_.pixel(br + 2, (bt + bb) / 2), kShadow);
  EXPECT_EQ(screen_.pixel((bl + br) / 2, bb + 2), kShadow);
  EXPECT_NE(screen_.pixel(br + 2, bt), kShadow);  // the band starts 3 below the top
}

TEST_F(ReliefView, ZoomedInEveryStoredRowIsReadOnce) {
  test::WriteRelief(kWorkReliefName, RisingRows(20, 30, 1000), 1.0f);
  setStyle(1);
  SetWorldWindow(PathBounds2D{{0, 2, 2}, {0, 8, 8}});  // many lines per row
  DrawReliefGrey();
  EXPECT_GT(LastReliefPaint.linesDrawn, 100);
  std::set<int> rows;
  // Collects the distinct stored rows that the lines of the view fall on, leaving out lines above
  // or below the relief. Reading a row again for each of its lines would make rowsRead larger than
  // this set.
  for (int y = ViewRect.top + 1; y <= ViewRect.bottom; ++y) {
    ReliefHeader h;
    ReadWorkReliefHeader(h);
    const int r = ReliefStoredRowForLine(h, y);
    if (r >= 0 && r < 20) rows.insert(r);
  }
  EXPECT_EQ(LastReliefPaint.rowsRead, static_cast<int>(rows.size()));
}

TEST_F(ReliefView, FlatReliefHasNoSlopeImageAndOneColour) {
  test::WriteRelief(kWorkReliefName, test::Rows16(10, std::vector<std::int16_t>(12, 7)), 1.0f);
  showWhole(10, 12);
  clearView();
  DrawReliefSlopeImage();
  // Without height differences there is no slope to show and no line is drawn, whereas the grey
  // image below must still cope with a height range of 0.
  EXPECT_EQ(LastReliefPaint.linesDrawn, 0);
  DrawReliefGrey();
  EXPECT_GT(LastReliefPaint.linesDrawn, 0);
  std::int16_t x1, y1, x2, y2;
  // The sampled area runs between the centres of two opposite corner cells, which keeps the
  // background out of it.
  WorldToScreen(0, 9, x1, y1);
  WorldToScreen(11, 0, x2, y2);
  std::set<ColorRef> colours;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) colours.insert(screen_.pixel(x, y));
  EXPECT_EQ(colours.size(), 1u);
}

TEST_F(ReliefView, SlopeImageShowsTheStepAndItsContrast) {
  // The factor doubles with each step, from 4 at 1 to 64 at 5. Values outside the range, such as 0
  // and 9, fall back to 4.
  EXPECT_EQ(SlopeContrastFactor(1), 4);
  EXPECT_EQ(SlopeContrastFactor(2), 8);
  EXPECT_EQ(SlopeContrastFactor(3), 16);
  EXPECT_EQ(SlopeContrastFactor(5), 64);
  EXPECT_EQ(SlopeContrastFactor(0), 4);
  EXPECT_EQ(SlopeContrastFactor(9), 4);
  // A step in the middle of a flat relief is darker than the flat parts.
  test::Rows16 cells(10, std::vector<std::int16_t>(20, 0));
  for (auto& row : cells)
    for (int c = 10; c < 20; ++c) row[c] = 100;
  test::WriteRelief(kWorkReliefName, cells, 1.0f);
  setStyle(2, 1);
  showWhole(10, 20);
  RedrawRelief();
  EXPECT_GT(LastReliefPaint.linesDrawn, 0);
  std::int16_t x, y, xFlat, yFlat;
  // Column 9 is the last one before the rise from 0 to 100, while column 3 has only equal
  // neighbours.
  WorldToScreen(9, 5, x, y);
  WorldToScreen(3, 5, xFlat, yFlat);
  EXPECT_LT(RedOf(screen_.pixel(x, y)), RedOf(screen_.pixel(xFlat, yFlat)));
}

TEST_F(ReliefView, ThresholdImageSplitsAtTheHeight) {
  // The height step of 0.001 turns raw 1000 into a height of 1. Column 5 then lies at 0.128 and
  // column 35 at 0.897, on either side of the threshold 0.5.
  test::WriteRelief(kWorkReliefName, RisingRows(10, 40, 1000), 1.0f, 0.001f);
  showWhole(10, 40);
  DrawReliefThreshold(0.5f);
  std::int16_t low, high, y;
  WorldToScreen(5, 5, low, y);
  WorldToScreen(35, 5, high, y);
  EXPECT_EQ(screen_.pixel(low, y), MakeRgb(255, 255, 255));  // below the height
  EXPECT_EQ(screen_.pixel(high, y), MakeRgb(0, 0, 0));
}

TEST_F(ReliefView, ScaledImageTakesContrastZeroAsTheNeutralTen) {
  // ReliefGamma is global and is restored at the end of the test.
  const std::int16_t keep = ReliefGamma;
  test::WriteRelief("Hintergr.TMH", RisingRows(10, 40, 1000), 1.0f);
  showWhole(10, 40);
  ReliefGamma = 10;
  clearView();
  DrawReliefFileStyled("Hintergr.TMH");
  const auto neutral = viewPixels();
  clearView();
  ReliefGamma = 0;
  DrawReliefFileStyled("Hintergr.TMH");
  EXPECT_EQ(viewPixels(), neutral);
  ReliefGamma = -20;  // twice the contrast: the upper half all white
  DrawReliefGreyScaled("Hintergr.TMH");
  std::int16_t x, y;
  // Column 30 holds 769 of 1000, well inside the upper half.
  WorldToScreen(30, 5, x, y);
  EXPECT_EQ(screen_.pixel(x, y), MakeRgb(255, 255, 255));
  ReliefGamma = keep;
}

TEST_F(ReliefView, EscEndsTheSlopeImage) {
  test::ServiceRecorder services;
  test::ServiceRecorder::escAfterCalls = 0;
  test::WriteRelief(kWorkReliefName, RisingRows(10, 40, 1000), 1.0f);
  showWhole(10, 40);
  DrawReliefSlopeImage();
  // Esc is reported from the start, yet one line is painted, so the drawing stops after a line and
  // not before the first.
  EXPECT_EQ(LastReliefPaint.linesDrawn, 1);
}

TEST_F(ReliefView, ViewRedrawOfTheReliefTypeGoesThroughTheModuleHooks) {
  // InitReliefModule changes the hooks and the default registrations for the whole program, so
  // both are undone at the end.
  const ReliefViewHookSlots keep = ReliefViewHooks;
  InitReliefModule();
  test::WriteRelief(kWorkReliefName, RisingRows(20, 40, 1000), 1.0f);
  setStyle(1);
  showWhole(20, 40);
  clearView();
  RedrawCurrentView("", 7);
  std::int16_t x, y;
  WorldToScreen(39, 10, x, y);
  // Six pixels left of the last column's centre the relief is still almost white, and the sample
  // keeps clear of the picture's edge.
  EXPECT_GT(RedOf(screen_.pixel(x - 6, y)), 230);  // the relief's high end
  ReliefViewHooks = keep;
  ParRegisterDefaults(kParReliefDisplaySection, nullptr);
  ParRegisterDefaults(kParUserPaletteSection, nullptr);
}

TEST_F(ReliefView, OneRowOrOneColumnDrawsNothing) {
  for (auto [rows, columns] : {std::pair{1, 30}, std::pair{30, 1}}) {
    test::Rows16 cells(rows, std::vector<std::int16_t>(columns, 5));
    // One differing height gives the relief a range, so a flat relief cannot be the reason why
    // nothing is drawn.
    cells[0][0] = 90;
    test::WriteRelief(kWorkReliefName, cells, 1.0f);
    showWhole(30, 30);
    clearView();
    const auto before = viewPixels();
    DrawReliefGrey();
    DrawReliefShadow();
    EXPECT_EQ(viewPixels(), before) << rows << " x " << columns;
  }
}

TEST_F(ReliefView, ShortFileEndsThePainting) {
  test::Rows16 cells = RisingRows(40, 30, 500);
  ReliefRaster raster = test::RasterOf(cells, 1.0f);
  std::string bytes = test::FileBytesOf(raster.header, cells);
  // 128 header bytes plus ten rows of 30 two-byte heights plus 7 make 735 bytes. The header still
  // claims 40 rows, so the painting must end when a read falls short; the attempt at the eleventh
  // row may be counted.
  bytes.resize(128 + 10 * 30 * 2 + 7);  // ten rows and a bit of the eleventh
  test::writeFileBytes(kWorkReliefName, bytes);
  showWhole(40, 30);
  DrawReliefGrey();
  EXPECT_LE(LastReliefPaint.rowsRead, 11);
  EXPECT_GT(LastReliefPaint.linesDrawn, 0);
}

TEST_F(ReliefView, CachedRenderingPaintsAsThePlainOneAndFollowsTheFile) {
  test::Rows16 cells(24, std::vector<std::int16_t>(32));
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 32; ++c)
      cells[r][c] = static_cast<std::int16_t>(300 * std::sin(r / 4.0) * std::cos(c / 5.0));
  test::WriteRelief(kWorkReliefName, cells, 1.0f, 0.01f);
  showWhole(24, 32);
  clearView();
  DrawReliefRendered(kWorkReliefName);
  const auto plain = viewPixels();
  clearView();
  DrawReliefRenderedCached(kWorkReliefName);
  EXPECT_EQ(viewPixels(), plain);
  clearView();
  DrawReliefRenderedCached(kWorkReliefName);  // from the kept raster
  EXPECT_EQ(viewPixels(), plain);

  // The negated relief has the same name, rows, columns and steps, so those alone cannot tell the
  // painter that its kept raster is out of date.
  for (auto& row : cells)
    for (auto& v : row) v = static_cast<std::int16_t>(-v);
  test::WriteRelief(kWorkReliefName, cells, 1.0f, 0.01f);
  clearView();
  DrawReliefRendered(kWorkReliefName);
  const auto changed = viewPixels();
  // Makes sure that the two pictures differ, as otherwise the last comparison would also pass with
  // the old raster.
  EXPECT_NE(changed, plain);
  clearView();
  DrawReliefRenderedCached(kWorkReliefName);
  EXPECT_EQ(viewPixels(), changed);
}

TEST(ReliefLightShadingTest, LightValuesOfFacingAndTurnedAwayCells) {
  test::ServiceRecorder services;
  ReliefRaster raster = test::RasterOf(test::Rows16(4, std::vector<std::int16_t>(5, 0)), 1.0f);
  raster.header.xOrigin = 10;
  raster.header.yOrigin = 20;
  const ReliefHeader before = raster.header;
  // Straight above cell (row 0, column 0): the light's y frame runs from the
  // top row down.
  ASSERT_TRUE(ReliefLightShading(raster, 10, 20 + 4, 1000));
  EXPECT_NEAR(raster.rows[0][0], 22627, 1);
  EXPECT_EQ(+raster.header.xStep, +before.xStep);
  EXPECT_EQ(+raster.header.xOrigin, +before.xOrigin);
  EXPECT_EQ(+raster.header.yOrigin, +before.yOrigin);
  EXPECT_EQ(raster.rows[0][4], raster.rows[0][3]);  // last column copies
  EXPECT_EQ(raster.rows[3], raster.rows[2]);        // last row copies
  // The shading replaces the heights in the raster, so the raw range changes with them: it runs
  // from 0 to the brightest cell, here the one below the light. The steps and origins must come
  // out unchanged.
  EXPECT_EQ(+raster.header.rawMin, 0);
  EXPECT_EQ(+raster.header.rawMax, raster.rows[0][0]);

  // A light in the plane of a flat relief is 90 degrees off every normal.
  ReliefRaster flat = test::RasterOf(test::Rows16(3, std::vector<std::int16_t>(3, 0)), 1.0f);
  ASSERT_TRUE(ReliefLightShading(flat, -5000, 5000, 0));
  for (const auto& row : flat.rows)
    for (std::int16_t v : row) EXPECT_EQ(v, 0);

  // Esc stops the shading and leaves the heights.
  test::ServiceRecorder::escAfterCalls = 0;
  ReliefRaster stopped = test::RasterOf(test::Rows16(3, std::vector<std::int16_t>(3, 9)), 1.0f);
  EXPECT_FALSE(ReliefLightShading(stopped, 0, 0, 100));
  // The heights are still complete after Esc, so a caller that gets false keeps its raster.
  EXPECT_EQ(stopped.rows[1][1], 9);
}

TEST_F(ReliefView, FittedWindowAndPreviewScale) {
  ViewRect = {1, 0, 0, 1200, 900};  // a large screen
  SidePanelX = 1203;
  SetWorldWindowFitted(0, 0, 1, 1, false);
  // A window of 1 x 1 mm would need several hundred dots more per millimetre to fill this view;
  // the scale is held at 500.
  EXPECT_FLOAT_EQ(ScaleX, 500);
  EXPECT_FLOAT_EQ(ScaleY, 500);
  ViewRect = {1, 20, 40, 600, 460};
  SidePanelX = 603;
  SetWorldWindowFitted(0, 0, 600, 100, true);
  EXPECT_FLOAT_EQ(ScaleX, 1);  // 600 / 600 across
  EXPECT_FLOAT_EQ(WorldMinX, 0);
  // The view is 460 - 40 = 420 lines high, so at scale 1 the window reaches up to 420, far beyond
  // the 100 asked for.
  EXPECT_FLOAT_EQ(WorldMaxY, 420);
  SetWorldWindowFitted(0, 0, 6000, 100, true);
  EXPECT_FLOAT_EQ(ScaleX, 1);  // rounded down to 0, kept at 1
  EXPECT_DOUBLE_EQ(ReliefPreviewScale(42, 10), 10);
  // A size of 0 yields a scale of 0, so a caller must not divide by the result unchecked.
  EXPECT_DOUBLE_EQ(ReliefPreviewScale(0, 10), 0);
}

TEST(ReliefHeightColourIndexTest, StaysOnTheRamp) {
  struct Case {
    int raw, reference;
    double factor;
    int index;
  };
  // The index is 32 + (raw - reference) * factor, kept between 32 and 245: 10 * 1.5 gives 47,
  // while -500 stays at 32 and 30000 at 245. In the last case the difference of -65534 no longer
  // fits into 16 bits.
  const Case cases[] = {{0, 0, 1, 32},      {-500, 0, 1, 32},  {10, 0, 1.5, 47},
                        {30000, 0, 1, 245}, {0, 30000, 2, 32}, {-32767, 32767, 213, 32}};
  for (const Case& c : cases)
    EXPECT_EQ(ReliefHeightColourIndex(c.raw, c.reference, c.factor), c.index) << c.raw;
}

TEST(ReliefWindowForBoxTest, CellsOfABox) {
  ReliefHeader h = test::HeaderFor(10, 20, 0.5f);
  ReliefRasterWindow w;
  GetReliefWindowForHeader(h, PathBounds2D{{1, 1.0f, 1.0f}, {5, 3.0f, 2.0f}}, w);
  // With a step of 0.5, x from 1 to 3 gives columns 2 to 6. Rows count from the top, so y = 2
  // becomes row 10 - 4 = 6 and y = 1 row 10 - 2 = 8.
  EXPECT_EQ(w.left, 2);
  EXPECT_EQ(w.right, 6);
  EXPECT_EQ(w.top, 6);
  EXPECT_EQ(w.bottom, 8);
  // A box larger than the relief is cut to its first and last cells.
  GetReliefWindowForHeader(h, PathBounds2D{{1, -50, -50}, {5, 50, 50}}, w);
  EXPECT_EQ(w.left, 0);
  EXPECT_EQ(w.right, 19);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.bottom, 9);
  // A header without rows has no cell to name, and the window comes back as zeros.
  h.rows = 0;
  GetReliefWindowForHeader(h, PathBounds2D{{1, 1, 1}, {5, 3, 2}}, w);
  EXPECT_EQ(w.left + w.right + w.top + w.bottom, 0);
}

TEST_F(ReliefView, CellMarkerAtTheViewEdgeIsNotDrawn) {
  ReliefHeader h = test::HeaderFor(10, 10, 1.0f);
  showWhole(10, 10);
  clearView();
  const auto before = viewPixels();
  DrawReliefCellBox(h, 0, 9, 3, 3, 3, 200, 12);  // reaches left of the view
  // A marker that crosses the edge is left out as a whole and not clipped to the view.
  EXPECT_EQ(viewPixels(), before);
  DrawReliefCellFrame(h, 9, 0, 3, 300, 3, 3);  // reaches right of it
  EXPECT_EQ(viewPixels(), before);
  DrawReliefCellBox(h, 5, 5, 3, 3, 3, 3, 12);
  // The marker inside the view does change pixels, which shows that the equal pictures above are
  // not due to markers never being drawn.
  EXPECT_NE(viewPixels(), before);
}

}  // namespace
}  // namespace pelo
