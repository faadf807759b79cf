/*
 * Chains tracer and filters through files, each stage reading what the one before it wrote, so
 * their order matters. The tolerances follow from the raster's steps and scale with the grid.
 */
#include "toolpath/relief_slice_trace.h"

#include <numbers>

#include "platform/error_state.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/bitmap_tracer.h"
#include "toolpath/contour_intersections.h"
#include "toolpath/corner_rounding.h"
#include "toolpath/path_reduction.h"
#include "vector/scan_raster.h"

namespace pelo {

namespace {

// Regenerated even points on the fitted circles, the middle point on the
// chord's bisector, no corner test.
constexpr std::uint8_t kSliceArcOptions = kArcFitRegenerate | kArcFitBisector;
constexpr float kSliceMaxRadius = 9999;
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

}  // namespace

void TraceSliceToContours(const ReliefHeader& header, std::int16_t mode,
                          const std::string& destName, float originX, float originY) {
  const float xStep = header.xStep, yStep = header.yStep;
  if (mode == 0 || mode == 1) {
    // With both steps 0.1, r is 0.2 in mode 0 and 0.1 in mode 1. The value passed to the fit is
    // then 0.025 against 0.1, and the reduction tolerance 0.0125 against 0.025, so mode 1 thins
    // more coarsely.
    const float r = mode == 0 ? xStep + yStep : (xStep + yStep) / 2;
    if (mode == 0)
      RunBitmapTracer(0, 0, false, xStep, yStep, originX, originY, "VekAR2.TMP");
    else
      RunBitmapTracerSimplified(0, 0, false, xStep, yStep, originX, originY, "VekAR2.TMP");
    RoundPathCorners("VekAR2.TMP", "VekAR1.TMP", -1, r);
    FitArcsFile("VekAR1.TMP", destName, kSliceArcOptions, kSliceMaxRadius, mode == 0 ? r / 8 : r,
                kFullTurn);
    ReducePathVectors(destName, mode == 0 ? xStep / 8 : xStep / 4);
    if (mode == 1) RemoveContourLoops(destName);
  } else if (mode == 2) {
    // The raster's size comes from the globals ScanWidth and ScanHeight, not from the header, so
    // they must already describe the raster file when this runs.
    SmoothTraceOptions o;
    o.width = ScanWidth;
    o.height = ScanHeight;
    o.rasterName = kScanFileName;
    o.planeName = "Scan1.TMP";
    o.holdBack = 6;
    o.offset = xStep / 2;
    o.strength = 40;
    o.factor = 0.75f;
    o.cornerThreshold = 0.52f;
    o.maxPoints = 100000;
    TraceBitmapOutlinesSmoothed(0, 0, false, xStep, yStep, originX, originY, o, ErrorState,
                                destName);
    ReducePathVectors(destName, xStep / 8);
  }
}

}  // namespace pelo
