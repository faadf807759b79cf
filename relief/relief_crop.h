#pragma once
// The rectangle crop of a 16-bit relief file: a window of columns and rows
// is kept, its heights are moved down to start at raw height 0 (the z origin
// takes up the difference) and missing heights are filled.
#include <string>

#include "relief/relief_display.h"

namespace pelo {

// Keeps columns x0 .. x1 - 1 and file rows y0 .. y1 - 1 of source. With
// originFlag the x and y origins move to the kept window; floorFlag 1 turns
// missing heights into -1 (and the raw minimum into -1), otherwise into 0.
// OperationState is 0 when the destination was written, 2 for a short
// header or an empty window, 1011 for a failed read or write.
void ReliefCropFile16(const std::string& source, const std::string& destination, int x0,
                      bool originFlag, int floorFlag, int y1, int x1, int y0);

// The crop with the window of a raster window (left, top, right, bottom);
// true when it succeeded.
bool ReliefCrop(const std::string& source, const std::string& target,
                const ReliefRasterWindow& window, bool originFlag, int floorFlag);

}  // namespace pelo
