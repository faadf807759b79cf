#pragma once
// The scan raster: the one-bit picture Scan0.TMP (rows of ScanWidth div 8
// bytes, top row first, the leftmost pixel in the high bit, a set bit dark)
// shown under the drawing at a scale where every scan pixel covers whole
// screen pixels.
#include <cstdint>

#include "platform/path_record.h"
#include "vector/scan_state.h"

namespace pelo {

inline constexpr const char* kScanFileName = "Scan0.TMP";

// Reads section 8 into the globals; a width of 0 deletes Scan0.TMP.
void LoadScanSettings();
// Scan0.TMP holds more than 3 bytes and the raster is wider and higher
// than 4 pixels (and has a resolution).
bool ScanBitmapAvailable();
// Millimetres per scan pixel, quantised to 1/16384 mm; 0 without a
// resolution.
float ScanMmPerPixel();
// (0, 0) to the raster's size in millimetres; the first type byte becomes
// 10, the second keeps its value.
void ScanExtents(PathBounds2D& box);
// Chooses the display scale nearest the zoom and sets ScaleX and ScaleY.
void SetScanZoom(float zoom);
// The scale in the coordinate field of the side panel.
void ShowScanZoom(std::int32_t steps, std::uint8_t reduce);
// Fits the world window to the rectangle at an allowed scale, aligned to
// whole raster bytes, and draws the raster.
void FitScanView(const PathBounds2D& box);
void ScanFitCurrentWindow();
// Draws the raster from byte column a with raster row v at the bottom edge
// of the view.
void DrawScanRaster(std::int32_t a, std::int32_t v, std::int32_t steps, std::uint8_t reduce);

}  // namespace pelo
