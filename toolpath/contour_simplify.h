#pragma once

#include <cstddef>  // offsetof in path_record.h
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// Thins out the points of the closed contours of a path file before they are
// offset. mode is minus the reduction choice of the clearing parameters
// (-6 copies the file unchanged, -5 keeps the scale 1, -4..-1 scale by the
// drawing's extent); reach multiplies the scale when above 1; step is unused.
void SimplifyContourFile(const std::string& sourceName, const std::string& targetName,
                         std::int16_t colour, float tolerance, float mode, float reach, float step);

// In-memory form: contours of source records in, simplified contours out.
void SimplifyContourRecords(const std::vector<PathRecord>& source, std::vector<PathRecord>& target,
                            float tolerance, float mode, float reach);

// Two-phase point reduction of one contour p0..pn (move record first) at
// tolerance t and coordinate scale s (coordinates are already divided by s).
// The result is closed: its last point repeats its first.
void ReduceContourPoints(std::vector<PathRecord>& points, float tolerance, float scale);

}  // namespace pelo
