#pragma once

#include <cstddef>
#include <string_view>

#include "platform/path_record.h"
#include "relief/relief_header.h"
#include "toolpath/clearing_params.h"

namespace pelo {

// The planar outlines of the clearing strategies inside the closed contours
// of a path file and of the hatches over a whole relief, written to
// VekAR1.TMP. Line angles are in degrees, d is the stepover. Hatch errors
// become ErrorState 20 + the hatch error byte (23 for an Esc) for the
// contour builders and OperationState 1 for the box hatch.

// D: repeated inward offsets of the classified contours (reversed first when
// the clearing parameters' direction flag is set), ordered nearest first,
// always linked for side 'A'. A, a: one zigzag hatch; Z, z: separate hatch
// lines all running one way; A and Z then follow the contours as well.
void ContourClearingBuilder(std::string_view contourFile, char side, char letter,
                            const PathBounds2D& bounds, const ClearingParameters& clearing,
                            float lineAngle, float d);

// E (zigzag hatch) and F (separate lines), followed by one offset pass along
// the contours.
void CombinedClearingBuilder(std::string_view contourFile, char letter,
                             const ClearingParameters& clearing, const PathBounds2D& bounds,
                             float lineAngle, float d);

// B, Y, b: hatch of the box inset by half a grid step (xStep, yStep); Y adds
// a second hatch crossing the first at right angles; b writes separate lines.
void BoxHatchBuilder(const ReliefBox& box, char letter, float lineAngle, float xStep, float yStep,
                     float d);

}  // namespace pelo
