/*
 * Checks how a one-bit scan raster is scaled, fitted to the view and drawn. The inputs are the
 * globals ScanWidth, ScanHeight and ScanDpi plus a file of packed bits, which Raster sets
 * together. FitScanView turns a world rectangle into zoom steps and a window origin, and the drawn
 * result is read back from a headless screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/view_background.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/scan_raster.h"
#include "vector/scan_state.h"

namespace pelo {
namespace {

class ScanRasterTest : public ::testing::Test {
 protected:
  ScanRasterTest() : screen_(640, 480) {
    test::UseViewLayout();
    // The raster size and resolution are process-wide, so they are kept here and put back by the
    // destructor.
    saved_ = {ScanWidth, ScanHeight, ScanDpi};
  }
  ~ScanRasterTest() override {
    ScanWidth = saved_.w;
    ScanHeight = saved_.h;
    ScanDpi = saved_.dpi;
  }
  void Raster(int width, int height, float dpi, const std::string& bytes) {
    ScanWidth = width;
    ScanHeight = height;
    ScanDpi = dpi;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the scan is read.
    std::ofstream(kScanFileName, std::ios::binary) << bytes;
  }
  struct {
    std::int32_t w, h;
    float dpi;
  } saved_{};
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
};

TEST_F(ScanRasterTest, PixelSizeAndZoomSteps) {
  ScanDpi = 300;
  // 25.4 / 300 is about 0.0846667; the exact comparison pins the slightly smaller value that the
  // code yields.
  EXPECT_EQ(ScanMmPerPixel(), 0.08465576171875f);
  // Enlarging takes whole steps and goes down to one it has: 7.2 gives 6 and 9 gives 8. Reducing
  // rounds the divisor up, so 1 / 0.3 = 3.33 gives 4, and 1 / 0.001 = 1000 is held to 141.
  const struct {
    float zoom;
    int steps;
    int reduce;
  } cases[] = {{6.6f, 6, 0}, {7.2f, 6, 0}, {9, 8, 0}, {1, 1, 0}, {0.3f, 4, 1}, {0.001f, 141, 1}};
  for (const auto& c : cases) {
    SetScanZoom(c.zoom);
    EXPECT_EQ(ScanZoomSteps, c.steps) << c.zoom;
    EXPECT_EQ(+ScanZoomReduce, c.reduce) << c.zoom;
    const float scale = c.reduce ? 1.0f / c.steps : static_cast<float>(c.steps);
    EXPECT_FLOAT_EQ(ScaleX, scale / ScanMmPerPixel()) << c.zoom;
  }
  ScanDpi = 0;
  EXPECT_EQ(ScanMmPerPixel(), 0);
}

TEST_F(ScanRasterTest, FitAlignsTheWindowToWholeRasterBytes) {
  Raster(800, 600, 25.4f, "");
  // At 25.4 dpi a pixel is 1 mm and a raster byte 8 mm wide. 12.5 / 8 = 1.56 rounds to byte 2, and
  // 11.9 / 8 = 1.49 to byte 1.
  for (const auto& [x1, minX] : {std::pair{12.5f, 16.0f}, std::pair{11.9f, 8.0f}}) {
    FitScanView(PathBounds2D{{0, x1, 20}, {0, x1 + 100, 120}});
    EXPECT_EQ(WorldMinX, minX) << x1;
    EXPECT_EQ(WorldMinY, 20);
  }
  // A rectangle wholly left of the raster leaves the window alone.
  FitScanView(PathBounds2D{{0, -50, 0}, {0, -10, 100}});
  EXPECT_EQ(WorldMinX, 8);
}

TEST_F(ScanRasterTest, DrawsDarkBitsMagnifiedFromTheTopRow) {
  // 16 x 8 pixels; the top row has its leftmost pixel dark, the rest light.
  std::string bytes(16, '\0');
  // A row takes two bytes, and the highest bit of the first one is the leftmost pixel.
  bytes[0] = static_cast<char>(0x80);
  Raster(16, 8, 25.4f, bytes);
  FitScanView(PathBounds2D{{0, 0, 0}, {0, 16, 8}});
  ASSERT_EQ(ScanZoomSteps, 8);
  ASSERT_EQ(+ScanZoomReduce, 0);
  // One scan pixel is an 8 x 8 square: eight dark rows in the first eight
  // columns, none beside them, and the rest of the raster light.
  auto darkRows = [&](int x) {
    int count = 0;
    for (int y = ViewRect.top; y <= ViewRect.bottom; ++y)
      count += screen_.pixel(x, y) == test::Drawn(18);
    return count;
  };
  EXPECT_EQ(darkRows(ViewRect.left), 8);
  EXPECT_EQ(darkRows(ViewRect.left + 7), 8);
  EXPECT_EQ(darkRows(ViewRect.left + 8), 0);
  EXPECT_EQ(screen_.pixel(ViewRect.left + 8, ViewRect.bottom - 8), test::Drawn(25));
}

TEST_F(ScanRasterTest, NarrowRastersOrNoResolutionShowNothing) {
  for (const auto& [width, dpi] :
       {std::pair{7, 25.4f}, std::pair{16, 0.0f}, std::pair{16, -3.0f}}) {
    // All bits are dark, so anything drawn would change the probed pixel. Width 7 is less than one
    // whole byte, yet the bitmap still counts as available, because that follows the resolution.
    Raster(width, 8, dpi, std::string(16, '\xff'));
    ClearView();
    const ColorRef before = screen_.pixel(ViewRect.left + 2, ViewRect.bottom - 2);
    DrawScanRaster(0, 8, 8, 0);
    EXPECT_EQ(screen_.pixel(ViewRect.left + 2, ViewRect.bottom - 2), before) << width;
    EXPECT_EQ(ScanBitmapAvailable(), dpi > 0) << width;
  }
}

}  // namespace
}  // namespace pelo
