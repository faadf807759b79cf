#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/quiet_files.h"
#include "vector/intersection_points_section.h"

namespace pelo {

constexpr int kIntersectionPointLimit = 20000;

// Every crossing and double point found, in the order found.
struct IntersectionPoints {
  std::int32_t count = 0;
  std::vector<float> x, y;
};

// Counts the crossings and double points of the contours of a path file,
// stores the first ones in section 37 and tells the user. True when the
// contours are unfit for machining: something was found, the check was
// stopped, or the file holds nothing.
bool CountContourIntersections(std::string_view name, bool stopAtFirst, bool redraw);

// The search over a grid of cells of about 80 (100 from 10 000 records on)
// records each. The indexed form sorts the segments into their cells once
// and gives the same result as the plain one, which walks the whole list
// for every cell.
void CountIntersectionsInGrid(const PathList& list, IntersectionPoints& points, bool stopAtFirst,
                              bool strict, bool show, std::int32_t& doublePoints,
                              std::int32_t& crossings, bool& stopped, bool indexed = true);

// Cuts the small loops where a contour crosses itself within a few points
// and writes the file back; a file that cannot be loaded stays as it is.
void RemoveContourLoops(std::string_view name);

}  // namespace pelo
