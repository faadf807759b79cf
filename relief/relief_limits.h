#pragma once
// Cutting the working relief: to closed paths, by a border, at a height,
// to an excerpt rectangle, and setting its height zero.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "relief/relief_header.h"

namespace pelo {

// Keeps the cells of source inside the closed paths (draw records, a move
// record starts a new contour) and crops the result to the path bounds with
// every outside cell at -1. OperationState 0 when destination was written,
// 1 when Esc stopped the scan (nothing is written then), 2 for a source that
// cannot be read.
void ReliefContourCrop(const std::string& source, const std::string& destination,
                       const PathRecord* paths, int count, const PathBounds2D& bounds,
                       bool originFlag);

// The border on the working relief through its backup; the working relief is
// restored from the backup when the border fails (ErrorState above 0).
void ReliefBorderWork(char mode, float width, float height);

// Cuts the working relief at a raw height: flags bit 0 keeps the heights from
// the limit up (a lower limit), otherwise from the minimum up to it; bit 1
// works through the backup, otherwise through RELAR2.TMR.
void ReliefApplyZLimit(int flags, int rawLimit);

// Crops the working relief to the grid window of box (the relief becomes the
// undo copy first). A failed crop renames the undo copy back, so the working
// relief is never left only in the backup; true when it was cropped.
bool ReliefCropWorkToBox(const PathBounds2D& box, bool originFlag);

// Writes header over the start of the working relief after a copy of it went
// to the backup; a failed copy shows message 8 and changes nothing. True when
// the header was written.
bool ReliefCopyWithHeader(const ReliefHeader& header);

// The z origin that the start-up check accepts.
bool ReliefZOriginAllowed(double zOrigin);

// kind 1 puts the lowest point at height 0, kind 2 the highest. A z origin
// beyond the start-up check's limit is refused with a message.
void ReliefSetZOrigin(int kind);

// Moves the height zero so that a point of height h gets height v; refused
// with a message when the z origin would leave the allowed range. True when
// the header was written.
bool ReliefShiftZBy(double h, double v);

}  // namespace pelo
