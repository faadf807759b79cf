#pragma once
// A relief slice (the grown scan raster Scan0.TMP) traced into closed
// contours and passed through the 2D path filters into a path file.
#include <cstdint>
#include <string>

#include "relief/relief_header.h"

namespace pelo {

// Mode 0: the plain tracer into VekAR2.TMP, corners rounded into
// VekAR1.TMP, arcs fitted into destName, points reduced. Mode 1: the same
// with the simplified tracer, and loops removed. Mode 2: the smoothed tracer
// straight into destName, points reduced. Any other mode does nothing. Only
// the header's x and y steps are used; failures are left in ErrorState.
void TraceSliceToContours(const ReliefHeader& header, std::int16_t mode,
                          const std::string& destName, float originX, float originY);

}  // namespace pelo
