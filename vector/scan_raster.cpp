/*
 * Shows a stored one-bit raster under the drawing and keeps the world window aligned with it.
 * LoadScanSettings fills the shared globals that the size, millimetre and zoom functions work
 * from. FitScanView drives the display: SetScanZoom picks a scale of whole steps, the world window
 * is computed from that scale, and DrawScanRaster then reads the file row by row. Each screen row
 * is first built as bits and then painted as strips by DrawScanRow. The scale has to be set before
 * the upper window limits, which are derived from ScaleX and ScaleY.
 */
#include "vector/scan_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "platform/view_background.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "vector/scan_settings.h"
#include "vector/scan_state.h"

namespace pelo {

namespace {

// Limits the reduction: 1 / 0.0071425 is just over 140, which SetScanZoom truncates and raises by
// one, so 1/141 is the smallest scale.
constexpr float kSmallestZoom = 0.0071425f;
constexpr std::size_t kRowBufferMin = 4096;
constexpr ColorCode kDarkColour = 18;
constexpr ColorCode kLightColour = 25;

// One screen row of the raster: a bit per pixel, MSB first.
struct BitRow {
  std::vector<std::uint8_t> bits;
  int pixels = 0;
};

// Each run of equal bits becomes one filled strip of the row.
void DrawScanRow(const BitRow& row, int y) {
  // The line at ViewRect.top itself is not painted, and DrawScanRaster relies on this test when
  // its first line comes out above the view. A start column beyond the raster gives a pixel count
  // below 0 and paints nothing.
  if (y <= ViewRect.top || row.pixels <= 0) return;
  const ColorRef dark = ColorCodeToRGB(kDarkColour), light = ColorCodeToRGB(kLightColour);
  auto bit = [&](int i) { return (row.bits[i / 8] >> (7 - i % 8)) & 1; };
  for (int i = 0; i < row.pixels;) {
    const int value = bit(i);
    int j = i + 1;
    while (j < row.pixels && bit(j) == value) ++j;
    FillBoxRGB(ViewRect.left + i, y, ViewRect.left + j - 1, y, value ? dark : light);
    i = j;
  }
}

// Each bit of source becomes n equal bits of the row, MSB first.
void Widen(std::uint8_t source, int n, std::uint8_t* out) {
  // Only set bits are written, by OR, so out must be zeroed beforehand. With n = 3, source bit 2
  // fills output bits 6, 7 and 8 and so crosses into the next byte.
  for (int bit = 0; bit < 8; ++bit) {
    if (!((source >> (7 - bit)) & 1)) continue;
    for (int k = 0; k < n; ++k) {
      const int at = bit * n + k;
      out[at / 8] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
    }
  }
}

}  // namespace

void LoadScanSettings() {
  const auto s = ParGetRecord<ParScanSettings>(kParScanSection);
  ScanWidth = s.ScanWidth;
  ScanHeight = s.ScanHeight;
  ScanResolution = s.ScanResolution;
  ScanTraceTolerance = s.ScanTraceTolerance;
  ScanTraceMode = s.ScanTraceMode;
  ScanDpi = static_cast<float>(ScanResolution);
  if (ScanWidth == 0) DeleteFileIfExists(kScanFileName);
}

bool ScanBitmapAvailable() {
  return FileSizeByName(kScanFileName) > 3 && ScanWidth > 4 && ScanHeight > 4 && ScanDpi > 0;
}

float ScanMmPerPixel() {
  if (!(ScanDpi > 0)) return 0;
  // At 300 dpi, 25.4 / 300 * 16384 is 1387.18, rounded to 1387, which gives about 0.084656 mm.
  return static_cast<float>(std::round(25.4 / ScanDpi * 16384.0) / 16384.0);
}

void ScanExtents(PathBounds2D& box) {
  const float mm = ScanMmPerPixel();
  box.min = {kPathDraw, 0, 0};
  box.max.x = static_cast<float>(ScanWidth) * mm;
  box.max.y = static_cast<float>(ScanHeight) * mm;
}

void SetScanZoom(float zoom) {
  float scale;
  if (zoom >= 1) {
    ScanZoomReduce = 0;
    // Magnification is a whole number up to 8, with 7 lowered to 6: a zoom of 2.5 gives 3 and 7.2
    // gives 6.
    ScanZoomSteps = std::min<std::int32_t>(static_cast<std::int32_t>(std::lround(zoom)), 8);
    if (ScanZoomSteps == 7) ScanZoomSteps = 6;
    scale = static_cast<float>(ScanZoomSteps);
  } else {
    ScanZoomReduce = 1;
    zoom = std::max(zoom, kSmallestZoom);
    // Truncating and adding one keeps the scale below the clamped zoom: for 0.4 the quotient 2.5
    // becomes 2 and then 3 steps, a scale of 1/3. An exact 0.5 also ends at 1/3.
    ScanZoomSteps = static_cast<std::int32_t>(1 / zoom) + 1;
    scale = 1.0f / static_cast<float>(ScanZoomSteps);
  }
  const float mm = ScanMmPerPixel();
  // Screen pixels per scan pixel divided by millimetres per scan pixel gives screen pixels per
  // millimetre. Without a resolution the previous scale stays.
  if (mm > 0) ScaleX = ScaleY = scale / mm;
}

void ShowScanZoom(std::int32_t steps, std::uint8_t reduce) {
  DrawCoordBox(false);
  SetDrawMode(kRopCopyPen, kColorBlack);
  std::string text = std::to_string(std::clamp<std::int32_t>(steps, 0, 9999));
  if (reduce) text = "1/" + text;
  TextOutSmall(SidePanelX + 8, SidePanelRect.top + 4, text);
}

void FitScanView(const PathBounds2D& box) {
  const float mm = ScanMmPerPixel();
  if (!(mm > 0)) return;
  // The lower left corner is held at least ten scan pixels short of the far edges, so some raster
  // stays in view.
  float x1 = std::min(+box.min.x, (ScanWidth - 10) * mm);
  float y1 = std::min(+box.min.y, (ScanHeight - 10) * mm);
  float x2 = box.max.x, y2 = box.max.y;
  // A rectangle starting left of the raster is moved right at full width: -5 to 20 becomes 0 to
  // 25. One that also ends left of it leaves the view unchanged.
  if (x1 < 0) {
    if (x2 < 0) return;
    x2 -= x1;
    x1 = 0;
  }
  if (y1 < 0) {
    if (y2 < 0) return;
    y2 -= y1;
    y1 = 0;
  }
  const float width = static_cast<float>(ViewRect.right - ViewRect.left);
  const float height = static_cast<float>(ViewRect.bottom - ViewRect.top);
  // An empty rectangle gives the largest magnification.
  const float zx = x2 > x1 ? mm * (width + 1) / (x2 - x1) : 8;
  const float zy = y2 > y1 ? mm * (height + 1) / (y2 - y1) : 8;
  SetScanZoom(std::min(zx, zy));
  // DrawScanRaster starts at a whole byte, so the left edge goes to a multiple of 8 scan pixels:
  // pixel 21 is 2.625 bytes, rounded to 3, hence pixel 24. Vertically a whole pixel is enough.
  WorldMinX = mm * 8 * std::round(x1 / mm / 8);
  WorldMinY = mm * std::round(y1 / mm);
  WorldMaxX = width / ScaleX + WorldMinX;
  WorldMaxY = height / ScaleY + WorldMinY;
  ClearView();
  ShowScanZoom(ScanZoomSteps, ScanZoomReduce);
  // World y runs upwards but raster rows run downwards: with 1000 rows and the lower edge at pixel
  // 200, row 800 is passed.
  DrawScanRaster(static_cast<std::int32_t>(std::lround(WorldMinX / mm)) / 8,
                 ScanHeight - static_cast<std::int32_t>(std::lround(WorldMinY / mm)), ScanZoomSteps,
                 ScanZoomReduce);
}

void ScanFitCurrentWindow() {
  FitScanView(PathBounds2D{{0, WorldMinX, WorldMinY}, {0, WorldMaxX, WorldMaxY}});
}

void DrawScanRaster(std::int32_t a, std::int32_t v, std::int32_t n, std::uint8_t reduce) {
  if (ScanWidth <= 7 || ScanHeight <= 0 || !(ScanDpi > 0) || a < 0) return;
  FileRec f;
  const int errorBefore = ErrorState;
  FileAssign(f, kScanFileName);
  FileReset(f, 1, 0);
  if (!f.isOpen()) {
    // A raster that cannot be opened is simply not shown; the ErrorState from before the attempt
    // is put back.
    ErrorState = errorBefore;
    return;
  }
  if (n < 1) n = 1;
  const bool magnified = reduce == 0 || n == 1;
  const int top = ViewRect.top, bottom = ViewRect.bottom;
  const int viewWidth = ViewRect.right - ViewRect.left;
  const std::int32_t H = bottom - top + 1;
  // d is the first raster row to read, found by counting back from v by the rows the view can
  // hold. Below 0, the raster starts further down the view: n = 2, 600 view lines and v = 200
  // magnified give d = -100, so drawing starts at top + 200 with row 0.
  std::int32_t d = magnified ? v - H / n : v - n * H;
  std::int32_t y0;
  if (d < 0) {
    y0 = magnified ? top + n * (-d) : top + (-d) / n;
    d = 0;
  } else {
    // Bands of n lines are counted up from the bottom edge. Magnified by 4, a view of 603 lines
    // holds 150 bands and y0 is top + 2; with 600 lines it is top - 1, a line DrawScanRow skips.
    y0 = bottom - n * (H / n);
    if (!magnified) y0 -= 2;
  }
  const std::int32_t B = ScanWidth / 8;
  const std::int32_t R = std::max<std::int32_t>(B - a + 1, 0);
  // The row buffer holds a whole raster row, and the widened row of the view.
  std::vector<std::uint8_t> source(std::max<std::size_t>(kRowBufferMin, B + 1));
  BitRow row;
  // Widen writes n bytes per source byte, and the last one may begin beyond the view's right edge,
  // so the buffer needs room past the view width.
  row.bits.assign(std::max<std::size_t>(kRowBufferMin, (viewWidth + 8) / 8 + 8 * n + B), 0);
  auto readRow = [&](std::int64_t at) {
    SysSeek(f, at);
    std::int64_t got = 0;
    if (IOResult() == 0) SysBlockRead(f, source.data(), B, got);
    IOResult();
    // A short read, as happens past the end of the file, ends the drawing loop.
    return got == B;
  };
  int y = y0;
  if (magnified) {
    row.pixels = std::min(n * (ScanWidth - 8 * a) - 1, viewWidth);
    const std::int32_t P = std::min(viewWidth / n / 8 + 1, R);
    for (std::int64_t r = d; y <= bottom; ++r) {
      if (!readRow(a + r * B)) break;
      std::fill(row.bits.begin(), row.bits.end(), 0);
      // A read of B bytes from column a runs on into the next raster row, so p has to stay below B
      // - a.
      for (std::int32_t p = 0; p <= P && p < B - a; ++p)
        if (source[p]) Widen(source[p], n, row.bits.data() + p * n);
      for (int k = 0; k < n && y <= bottom; ++k) DrawScanRow(row, y++);
    }
  } else {
    row.pixels = std::min((ScanWidth - 8 * a) / n - 1, viewWidth);
    const std::int32_t P = std::min(viewWidth / 8, R / n - 1);
    for (std::int64_t k = 0; y <= bottom; k += n) {
      if (!readRow(a + (d + k) * B)) break;
      std::fill(row.bits.begin(), row.bits.end(), 0);
      for (std::int32_t p = 0; p <= P; ++p) {
        std::uint8_t out = 0;
        for (int i = 0; i < 8; ++i) {
          // Reduction takes every n-th pixel of every n-th row without averaging. With n = 3, p =
          // 1 and i = 2, pixel 30 is taken: byte 3, bit 6 from the left.
          const std::int64_t pixel = static_cast<std::int64_t>(n) * (8 * p + i);
          const std::int64_t byte = pixel / 8;
          if (byte >= B - a) break;
          if ((source[byte] >> (7 - pixel % 8)) & 1) out |= static_cast<std::uint8_t>(0x80 >> i);
        }
        row.bits[p] = out;
      }
      DrawScanRow(row, y++);
    }
  }
  SysClose(f);
  IOResult();
}

}  // namespace pelo
