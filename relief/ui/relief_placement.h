#pragma once
// Where the working relief lies relative to the work area and the machine
// zero. Only the header's origins and the work area change, never the
// heights.
#include <cstdint>

#include "relief/relief_header.h"

namespace pelo {

// Zero-point code: x part 0 left, 1 centre, 2 right; y part 0 bottom, 4
// centre, 8 top; z part 0 top, 16 middle, 32 bottom; 128 no standard
// position, or a cell picked on the relief.
inline constexpr std::uint8_t kReliefZeroPicked = 128;

// Command 1739.
void ReliefPlacementMenu();
// The work area becomes the relief's x-y box; also after the limits menu
// and after a relief was opened or imported.
void ReliefFitWorkArea();
void ReliefCentreOnWorkArea();
void ReliefCentreOnOrigin();
void ReliefMoveByDrag();
void ReliefZeroPointDialog();
// Lets the user pick a cell that becomes the point (0, 0, 0) of header;
// false when nothing was picked (header unchanged).
bool ReliefZeroAtPickedPoint(ReliefHeader& header);
// The one-time notice that heights are now shown with the z origin.
void ShowReliefNotice();

// The code of where the box's zero lies, each test within 0.001 mm.
std::uint8_t ReliefZeroPointCode(const ReliefBox& box);
// Sets the origins of header for a standard code (below 128).
void ApplyReliefZeroPointCode(ReliefHeader& header, std::uint8_t code);
// The marker of code in the zero-point picture, in pixels from its corner;
// false for a code without a marker.
bool ReliefZeroPointMarker(std::uint8_t code, int& x, int& y);
// The code of the marker within 3 pixels of (x, y) in the picture, or -1.
int ReliefZeroPointCodeAt(int x, int y);

}  // namespace pelo
