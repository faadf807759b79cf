#pragma once
// Bitmaps by name: the bitmap library file Resourc1.DLL beside the program
// (our own format, built from readable sources under data/) and the
// program's own pictures, whose names are asked for with a leading "_".
//
// Library file, little-endian:
//   8 bytes "PELORES1", u32 picture count,
//   per picture a 25-byte entry: name (length byte and 16 characters),
//   u16 width, u16 height, u32 offset of its pixels from the file start,
//   pixels as u32 0x00RRGGBB, rows top to bottom.
// Names are looked up without regard to case.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/framebuffer.h"
#include "platform/file_state.h"
#include "platform/pstring.h"

namespace pelo {

inline constexpr const char* kBitmapLibraryName = "Resourc1.DLL";

#pragma pack(push, 1)
struct BitmapLibraryEntry {
  PString<16> name;
  std::uint16_t width;
  std::uint16_t height;
  std::uint32_t offset;
};
#pragma pack(pop)
static_assert(sizeof(BitmapLibraryEntry) == 25);

// Loads the library file from the folder of the program file, or from the
// current folder when it is not there. A file that is missing or not of this
// format leaves the handle 0.
void LoadBitmapLibrary();
// Loads a library file by its path; false (and handle 0) when it cannot be
// read or does not hold a valid library.
bool LoadBitmapLibraryFile(const std::string& path);
void FreeBitmapLibrary();

// Adds a picture to the program's own pictures (names without the "_").
void RegisterOwnBitmap(std::string_view name, const HostBitmap& bitmap);

// A new bitmap (the caller frees it), or nullptr when the name is not found.
HostBitmap* LoadBitmapByName(std::string_view name);
void LoadBitmapByName(std::string_view name, HostBitmap*& bitmap);

// Raster operations of the bit blits.
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020, kSrcPaint = 0x00EE0086, kSrcAnd = 0x008800C6,
                               kSrcInvert = 0x00660046, kNotSrcCopy = 0x00330008;

// Copies the bitmap (when not null) to (x, y) in the given size with the
// raster operation and frees it.
void BlitBitmapFree(HostBitmap*& bitmap, int x, int y, std::uint32_t rop, int height, int width);
void DrawResourceBitmap(int x, int y, int width, int height, std::string_view name,
                        std::uint32_t rop);
// Pixel values are 0x00RRGGBB. Bitmaps of more than 5160 pixels are drawn
// without recolouring.
void DrawBitmapRecolored(int x, int y, int width, int height, std::string_view name,
                         std::uint32_t keyColor, std::uint32_t newColor);

}  // namespace pelo
