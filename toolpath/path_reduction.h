#pragma once

#include <cstdint>
#include <string_view>

namespace pelo {

// Thins closed contours in place: points on a straight line or too close to
// their neighbours go, and every contour ends exactly where it starts.
void ReducePathVectors(std::string_view name, float tolerance);

// Rounds positions to a grid of the step and drops repeated points and
// empty moves; flag bit 0x40 also drops pen records.
void SnapPathToGrid(std::string_view name, std::uint8_t flags, float step);

// Removes or lengthens segments shorter than the tolerance.
void FilterShortVectors(std::string_view name, float tolerance);

}  // namespace pelo
