#pragma once
// Text point lists read as 3D polylines: DOC (one "x y z" point a line) and
// FIA (modal X, Y and Z words; an M word starts a new polyline).
#include <cstdint>
#include <string>

namespace pelo {

// The records a point list import appended, and whether it read at all
// (false when the source or the target could not be opened).
struct PointListResult {
  bool read = false;
  std::int32_t records = 0;
};

// Both append to the existing path file target: a move to the first point
// of each polyline and 3D draws to the points that lie more than minStep
// from the last written one in x or y. Esc ends the reading; what was read
// stays. Message 42 is shown for a source too short (DOC, FIA) or one that
// gave no point (FIA).
PointListResult ReadDocPointList(const std::string& source, const std::string& target,
                                 float minStep);
PointListResult ReadFiaPointList(const std::string& source, const std::string& target,
                                 float minStep);

// A number field of a point list line: skips to the first of 0-9 + - . E,
// converts that run and removes it and the one character after it. False
// (value 0) when the run is no number or not finite as a 32-bit float.
bool ParsePointListNumber(std::string& line, double& value);

}  // namespace pelo
