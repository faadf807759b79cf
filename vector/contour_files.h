#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/path_record.h"

namespace pelo {

// Reverses every contour of a path file. A colour of 0 or more draws each
// reversed contour in it. A contour longer than the contour buffer leaves
// the file as it was and OperationState 1101.
void ReverseVectorFile(std::string_view name, std::int16_t colour);

// Reverses the whole path file into one polyline.
void ReverseContoursInFile(std::string_view name);

// Appends the contours of source to the existing destination, outer ones
// counter-clockwise and inner ones clockwise; markZ tags each move with z -4
// (outer) or -5 (inner), show draws them with a progress bar, careful counts
// only the crossings clearly left of a contour.
void ClassifyContoursInOut(std::string_view source, std::string_view destination, bool markZ,
                           bool show, bool careful);

// "dx=.. dy=.. R=.. Wi=.." of the step from point 1 to point 2, the angle in
// degrees between -90 and 270.
void FormatDistanceText(const PathRecord& p1, const PathRecord& p2, std::string& text);

}  // namespace pelo
