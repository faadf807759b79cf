#pragma once
// Pictures as rows of grey values or palette indices (GreyRows): a table of
// height row pointers, each to width signed 16-bit values, row 0 the top
// row. Values are 8-bit greys (0 black to 255 white) or, for pixels of 15,
// 16 and 24 bits loaded with a mode other than 0, grey times 100 (0 to
// 25500).
#include <array>
#include <cstdint>
#include <string>

#include "relief/picture_bitmap.h"

namespace pelo {

using GreyRows = std::int16_t**;
using PictureColourTable = std::array<std::array<std::uint8_t, 4>, 256>;

void AllocGreyRows(int width, int height, GreyRows& rows);
// Releases every row and the table; nothing for a null table.
void FreeGreyRows(int width, int height, GreyRows& rows);

// 0.30 red + 0.59 green + 0.11 blue, summed in floating point from blue to
// red and truncated; and the integer grey times 100.
std::uint8_t Grey8(std::uint8_t blue, std::uint8_t green, std::uint8_t red);
std::int32_t Grey100(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// Rows of greys by the bitmap's pixel format. Device-dependent and 32-bit
// pictures set ErrorState 200 and give no rows; custom ones give no rows
// and no status.
void BitmapToGrey(const PictureBitmap& bitmap, int mode, std::int32_t& width, std::int32_t& height,
                  GreyRows& rows);
// 8-bit pictures as palette indices (palette copied), 1-, 24- and 32-bit
// pictures as 8-bit greys; 4-, 15- and 16-bit pictures give no rows.
void BitmapToIndexRows(const PictureBitmap& bitmap, std::int32_t& width, std::int32_t& height,
                       PictureColourTable& palette, GreyRows& rows);

void LoadBmpAsGrey(const std::string& fileName, int mode, std::int32_t& width, std::int32_t& height,
                   GreyRows& rows);
void LoadJpegAsGrey(const std::string& fileName, int mode, std::int32_t& width,
                    std::int32_t& height, GreyRows& rows);
void LoadGifAsGrey(const std::string& fileName, int mode, std::int32_t& width, std::int32_t& height,
                   GreyRows& rows);
void LoadBmpAsIndexRows(const std::string& fileName, std::int32_t& width, std::int32_t& height,
                        PictureColourTable& palette, GreyRows& rows);
void LoadGifAsIndexRows(const std::string& fileName, std::int32_t& width, std::int32_t& height,
                        PictureColourTable& palette, GreyRows& rows);

}  // namespace pelo
