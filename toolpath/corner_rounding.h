#pragma once

#include <cstdint>
#include <string_view>

namespace pelo {

// Replaces the sharp corners inside contours by short curves that start the
// blend distance d before the corner: n = -1 three points, 0 or 1 as many as
// the sides allow, 2..8 exactly n.
void RoundPathCorners(std::string_view source, std::string_view destination, std::int16_t n,
                      float d);

// Turns a closed contour of 2..8 records made of arcs on one circle into
// one full-circle arc record.
void MergeArcsToCircles(std::string_view name, float tolerance);

// Replaces each arc record by cubic Bezier pieces of at most 35 degrees.
void ArcsToBezierFile(std::string_view name);

}  // namespace pelo
