#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// Fills the regions bounded by the closed contours of a path file with a
// planar pattern and appends it, clipped to each region, to destFile:
// G a zigzag of rows t apart (moves left after clipping become lines where
// the gap is at most linkDistance, raised to 1.05 t), Q rectangular rings
// (sub-letter 'A' from the outside in), q a spiral (angle step e in radians,
// 0.0018326 or less for the adaptive step; 'A' inward), U and u rings from
// the region's outer contour towards a seed segment or point ('A' from the
// contour towards the seed). A region is an outer contour with the contours
// inside it.
//
// Work files: VekAR6.TMP (contours, then regions), VekAR7.TMP (classified
// contours), VekAR9.TMP and VekAR10.TMP (pattern of one region). A contour
// file of fewer than 4 records sets OperationState 2 and touches nothing;
// else OperationState is 0 and destFile is written anew. The region loop
// stops when ErrorState becomes positive (an Esc while grouping).
void GenerateReliefPattern(std::string_view contourFile, char letter, char subLetter, float t,
                           float e, float linkDistance, std::string_view destFile);

// The contours of a classified contour file grouped into regions: the
// contours inside a leading contour, the leading contour, a type-128
// separator. Leaders are taken in reading order from a 20 by 20 scan of
// cells; contours never taken follow without a separator.
void GroupContoursIntoRegions(const std::vector<PathRecord>& contours,
                              std::vector<PathRecord>& regions);

// The unclipped pattern of one region (its records, moves tagged by a z of
// -10000 or less become moves) into a new pattern file.
void WriteRegionPattern(std::vector<PathRecord>& region, char letter, char subLetter, float t,
                        float e, std::string_view patternFile);

}  // namespace pelo
