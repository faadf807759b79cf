#pragma once
// The light-rendered relief: the working relief, optionally thinned or
// reprojected along a tilted and turned view direction, smoothed and lit,
// becomes the working relief while the user's relief waits in its backup.
#include <cstdint>

#include "relief/relief_raster.h"

namespace pelo {

#pragma pack(push, 1)
// A point light; kind is 12 once the light panel has set it.
struct RenderLight {
  std::uint8_t kind;
  float x, y, z;
};
#pragma pack(pop)
static_assert(sizeof(RenderLight) == 13);

// The light of the panel's angles (degrees) and distance (mm).
RenderLight LightFromAngles(float wxDegrees, float wyDegrees, float distance);

// One step of the light panel's arrow with numeric-keypad key 1 to 9 (5
// does nothing): WX and WY change by 10 degrees, are rounded to whole
// degrees and held within -90 to 90.
void LightPanelStep(int keypadKey, float& wx, float& wy);

// Height factor of contrast modes 1 to 4 (0.5, 1, 2, 4); 1 for any other.
float RenderHeightFactor(int contrastMode);

// Thinning factor of the plan render for a relief whose larger side has
// size cells: 1 (none), 0.5, 1/3 or 0.25.
float RenderThinningFactor(int size);

// Largest side and cell count of a reprojected grid: larger grids get fewer
// cells per millimetre.
inline constexpr int kReprojectMaxSide = 65534;
inline constexpr std::int64_t kReprojectMaxCells = 100'000'000;
// Cells per mm of a reprojected grid of width x height mm from a source of
// the given steps: resolution mode cells per source step, at least 500
// cells across, at most the limits above.
void ReprojectCellsPerMm(double width, double height, double xStep, double yStep,
                         int resolutionMode, double& fx, double& fy);

// Resamples a 16-bit relief as seen along the view direction (tilt about
// the x axis, turn about the vertical through the relief's centre, both in
// radians) into a new grid of values 0 to 32000. bands > 1 rasterises the
// output rows in that many parallel bands (same result as one band). False
// when Esc stopped it (ErrorState 1) or the grid could not be made.
bool ReprojectRelief(const ReliefRaster& source, float tilt, float turn, int resolutionMode,
                     float heightFactor, ReliefRaster& result, int bands = 0);

// The pipeline: the render of RELAR0.BAK becomes RELAR0.TMR. Angles in
// radians; displayType < 0 skips the redraw. Clears ErrorState first and
// stops at the first step that sets it.
void RenderReliefImage(int contrastMode, int resolutionMode, int drawingMode, float tilt,
                       float turn, const RenderLight& light, int displayType);

// The render after a mesh was rasterised into the working relief: plan view,
// no smoothing, the light high at the back left, no redraw.
void RefreshReliefRender();

}  // namespace pelo
