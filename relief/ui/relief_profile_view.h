#pragma once
// The live height profile of the relief row under the view cursor, drawn in
// a strip above the view, and its export as a drawing.
#include <string>

#include "relief/relief_header.h"

namespace pelo {

// Command 1710 and the profile entry of the volume view.
void ReliefProfileView();
// Offers the export of the profile of row; true when it was exported.
bool ProfileExportMenu(const ReliefHeader& header, int row);
// Appends the whole row (every column) as a polyline to the intermediate
// vector file: x along the row, the heights without the z origin as y
// offsets from the y origin, z 0.
void ProfileExportRow(const ReliefHeader& header, int row);

}  // namespace pelo
