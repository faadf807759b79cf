#pragma once
// The bitmap outline tracers: the scan raster Scan0.TMP (ScanWidth x
// ScanHeight, vector/scan_raster.h) becomes closed contours in a path file,
// each a move and draws in millimetres with z = 0: a raster point (px, py)
// lands at x = px * xStep + originX, y = (height - py) * yStep + originY.
// scale, yOffset and divide only place the drawing of the points in the
// view (scale 0 draws nothing). Outer outlines run clockwise.
#include <cstdint>
#include <string>

namespace pelo {

// Points half a pixel outwards, thinned by ScanTraceTolerance (quarter
// pixels) in the way ScanTraceMode chooses. Not enough disk for twice the
// raster: message 59 and no file. ErrorState 1 after Esc or a short write
// (message 8).
void TraceBitmapOutlines(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                         float yStep, float originX, float originY, const std::string& destName);
// The same points, with the corners between straight runs as type 18 and
// the points between them dropped.
void TraceBitmapOutlinesSimplified(std::int32_t scale, std::int32_t yOffset, bool divide,
                                   float xStep, float yStep, float originX, float originY,
                                   const std::string& destName);

// Pixel centres, each contour offset outwards and smoothed with binomial
// windows while its corners stay in place. errorWord becomes 0, 60 when the
// disk is too small (no file), 1 after Esc or a short write.
struct SmoothTraceOptions {
  std::int32_t width = 0, height = 0;
  std::string rasterName = "Scan0.TMP", planeName = "Scan1.TMP";
  std::int16_t holdBack = 6;        // held to 6 .. 20
  float offset = 0.5f;              // mm, lowered to 2 * xStep
  std::int16_t strength = 40;       // lowered to 200
  float factor = 0.75f;             // bounds the strength of a contour without corners
  float cornerThreshold = 0.52f;    // pixels; 2 or more finds no corners
  std::int32_t maxPoints = 100000;  // the contour buffer's first size
};
void TraceBitmapOutlinesSmoothed(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                                 float yStep, float originX, float originY,
                                 const SmoothTraceOptions& options, std::int32_t& errorWord,
                                 const std::string& destName);

// The tracers with the view prepared for drawing: the drawing area as view
// port, copy mode in colour 1, and the full view port afterwards.
void RunBitmapTracer(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                     float yStep, float originX, float originY, const std::string& destName);
void RunBitmapTracerSimplified(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                               float yStep, float originX, float originY,
                               const std::string& destName);

// Keeps the raster size, resolution and trace settings in settings section
// 8; the rest of the section is carried unchanged.
void SaveVectoriserSettings();

}  // namespace pelo
