#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_header.h"

namespace pelo {

// The depths of a relief's cells in the convention of DepthSignFlag, one
// float a cell, row 0 the top row. A cell without height takes the depth of
// the relief's lowest present cell, so that no sample lies below it.
struct ReliefDepthGrid {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  double xOrigin = 0, yTop = 0, xStep = 1, yStep = 1;
  std::vector<float> depth;
};

// False (OperationState set by the loader) when the relief cannot be read.
bool LoadReliefDepthGrid(const std::string& reliefName, bool floatRows, ReliefDepthGrid& grid);

// The depth at a point, interpolated between the four cells around it; 0
// outside the grid. Raises greatest when the depth is larger.
float SampleReliefDepth(const ReliefDepthGrid& grid, double x, double y, float& greatest);

// The 3D points of the current straight run of a draped line.
struct DrapedRun {
  PathRecord points[11]{};
  std::int32_t count = 0;
};

void StartDrapedPath(DrapedRun& run, float x, float y, float z);

// Adds the next sample of a line to the run; true with x, y, z replaced by
// the point that has to be written to keep the path within the tolerance of
// the surface (the tolerance tightens as the run grows).
bool AddDrapedPoint(DrapedRun& run, float& x, float& y, float& z, float tolerance);

// Drapes the moves and lines of a planar path onto a relief (here a
// tool-centre surface): a new destination of moves (z 0) and 3D points
// (z = depth minus the allowance), every line sampled at the smaller grid
// step (at least step / 8) and thinned to the tolerance. greatest returns
// the greatest depth met. A negative allowance counts as 0 and keeps the
// view undrawn. Does nothing while OperationState is above 0; an Esc
// between blocks sets it to 1 and keeps what was written.
void DrapePaths(const std::string& sourceName, const std::string& destName,
                const std::string& reliefName, const ReliefHeader& header, float allowance,
                float step, float& greatest, float tolerance);
void DrapePathsOnRelief(const std::string& sourceName, const std::string& destName,
                        const std::string& reliefName, float tolerance, float& greatest, float step,
                        float allowance);
void DrapePathsOnRelief16(const std::string& sourceName, const std::string& destName,
                          const std::string& reliefName, float tolerance, float& greatest,
                          float step, float allowance);

}  // namespace pelo
