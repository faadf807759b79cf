#pragma once
// 8-bit BMP files with a colour table: a relief file one pixel per cell, its
// heights turned into colour indices, and a rectangle of the screen pixel by
// pixel in the program's palette.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/panels.h"

namespace pelo {

inline constexpr std::uint32_t kBmpHeadBytes = 1078;  // headers and colour table

#pragma pack(push, 1)
struct BmpHeader8 {
  std::uint16_t signature;  // 19778, "BM"
  std::uint32_t fileSize;
  std::uint16_t reserved1;
  std::uint16_t reserved2;
  std::uint32_t pixelOffset;
  std::uint32_t infoSize;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t planes;
  std::uint16_t bitsPerPixel;
  std::uint32_t compression;
  std::uint32_t imageSize;
  std::int32_t xPixelsPerMetre;
  std::int32_t yPixelsPerMetre;
  std::uint32_t coloursUsed;
  std::uint32_t coloursImportant;
};
#pragma pack(pop)
static_assert(sizeof(BmpHeader8) == 54);
static_assert(offsetof(BmpHeader8, fileSize) == 2);
static_assert(offsetof(BmpHeader8, pixelOffset) == 10);
static_assert(offsetof(BmpHeader8, infoSize) == 14);
static_assert(offsetof(BmpHeader8, width) == 18);
static_assert(offsetof(BmpHeader8, height) == 22);
static_assert(offsetof(BmpHeader8, planes) == 26);
static_assert(offsetof(BmpHeader8, bitsPerPixel) == 28);
static_assert(offsetof(BmpHeader8, compression) == 30);
static_assert(offsetof(BmpHeader8, imageSize) == 34);
static_assert(offsetof(BmpHeader8, xPixelsPerMetre) == 38);
static_assert(offsetof(BmpHeader8, yPixelsPerMetre) == 42);
static_assert(offsetof(BmpHeader8, coloursUsed) == 46);
static_assert(offsetof(BmpHeader8, coloursImportant) == 50);

// Row length padded to a multiple of 4.
inline std::uint32_t Align4(std::uint32_t width) {
  return width % 4 == 0 ? width : width / 4 * 4 + 4;
}
// False when the file would not fit the 32-bit size field.
bool BmpHeaderInit(BmpHeader8& header, std::uint32_t width, std::uint32_t height, double xStepMm,
                   double yStepMm);

// Colour index of a raw height: (height - raw minimum) * 255 / range,
// clamped to 0..255; a range of 0 and missing heights give 0.
std::uint8_t ReliefBmpIndex(int height, int rawMin, int range);

// False when nothing usable was written; Esc deletes the partial file.
bool WriteReliefBmp(const std::string& reliefName, const std::string& bmpName);
// The rectangle's four edges are included.
bool ExportScreenAreaBmp(const std::string& bmpName, const ClickArea& rect);

// The work frame on the screen, clamped into the drawing view; false when it
// is less than 2 pixels wide or high there.
bool WorkFrameScreenRect(ClickArea& rect);

// The file dialog for BMP names in the folder of the last picture; an empty
// name means cancelled.
void AskBmpFileName(std::string& fileName, bool save);
void ExportReliefBmp();
// Area 1 the work frame, 2 the drawing view.
void ExportAreaBmp(int area);
void ExportAreaBmpMenu();

}  // namespace pelo
