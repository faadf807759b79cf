#pragma once
// One level of a relief as the one-bit scan raster Scan0.TMP: the cells
// whose height reaches the level are set, inside a frame of empty pixels
// (the first and last row and pixel 0 of every row). ScanWidth and
// ScanHeight (vector/scan_raster.h) hold the raster's size.
#include <cstdint>
#include <string>

namespace pelo {

// Relief row r becomes raster row r + 1 and column c pixel c + 1; rows are
// ceil((columns + 2) / 8) bytes, ScanWidth is 8 times that and ScanHeight
// rows + 2. levelFromZero measures the level (mm) down from height 0,
// otherwise down from the relief's top. Returns 1 (also after Esc, with
// ErrorState 1), or -1 when the 128-byte header cannot be read: nothing is
// written then and the two sizes keep their values.
std::int16_t ReliefSliceToBitmap(const std::string& reliefName, const std::string& bitmapName,
                                 bool levelFromZero, float level);

// Grows the set pixels of Scan0.TMP by one pixel in all eight directions;
// the frame of the result stays empty and it keeps its number of rows.
void ScanBitmapGrow();

}  // namespace pelo
