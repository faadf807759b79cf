#pragma once
// Character-set files of an older engraving system (*.ZEI): up to 100 glyphs
// of length-framed records with fixed-point numbers of two decimals. The
// program writes whole drawings into them as glyph 33 of a numbered file
// series and reads single glyphs back as path records.
#include <cstdint>
#include <string>
#include <string_view>

#include "vector/font_state.h"

namespace pelo {

// The whole file is one image: a 21-byte title, 101 glyph table entries of
// 6 bytes (unused byte, width hundredths, u16 width, u16 record offset from
// kZeiRecordsOffset), the records, and a closing 0.
inline constexpr int kZeiImageSize = 50628;
inline constexpr int kZeiTableOffset = 21;
inline constexpr int kZeiRecordsOffset = 627;
inline constexpr int kZeiLoadLimit = 50000;
// A part is closed once its records pass this size (a move already at 40000).
inline constexpr int kZeiPartLimit = 45000;
inline constexpr int kZeiMoveLimit = 40000;
inline constexpr int kZeiDrawingGlyph = 33;

// Record codes.
inline constexpr std::uint8_t kZeiRelPoint = 1;
inline constexpr std::uint8_t kZeiAbsPoint = 2;
inline constexpr std::uint8_t kZeiArc = 3;
inline constexpr std::uint8_t kZeiFeed = 24;
inline constexpr std::uint8_t kZeiCurveOpen = 26;
inline constexpr std::uint8_t kZeiCurveClose = 27;
inline constexpr std::uint8_t kZeiRel3D = 101;
inline constexpr std::uint8_t kZeiPenDraw = 'E';
inline constexpr std::uint8_t kZeiPenMove = 'A';

// Fixed-point numbers: u16 whole part and a byte of hundredths, the byte
// carrying the sign from 100 on.
struct ZeiNumber {
  std::uint16_t whole = 0;
  std::uint8_t hundredths = 0;
};
ZeiNumber ZeiEncode(double value, bool rounded);
double ZeiDecode(std::uint16_t whole, std::uint8_t hundredths);

// Fills the image with the title and zeroes the rest.
void ZeiHeaderInit();
std::uint16_t ZeiGlyphOffset(const std::uint8_t* image, int glyph);

// Writes the path records of the source as base name + two-digit part number
// + ".ZEI", starting with partNumber, which ends as the number of the last
// file written; stop is set when the export was stopped (disk full, the
// hundredth part, Esc).
void ZeiExportDrawing(const std::string& sourceFile, const std::string& baseName,
                      std::uint8_t& partNumber, std::uint8_t& stop, int displayRow);
std::string ZeiPartFileName(const std::string& baseName, int partNumber);

// Reading: a missing file leaves a loaded image without glyphs.
void ZeiLoad(const std::string& fileName);
void ZeiFree();
bool ZeiGlyphPresent(int glyph);

struct ZeiRenderParams {
  bool centred = false;
  bool draw = false;
  int curveSteps = 10;
  double rotation = 0;  // radians
  double shearY = 0;
  double shearX = 0;
  double widthFactor = 1;
  double scale = 1;
  double originY = 0;
  double originX = 0;
};
// Appends the path records of glyph b to the file open in slot (a move to
// the origin first); nothing for b above 99.
void ZeiRenderGlyph(std::int16_t slot, int glyph, const ZeiRenderParams& params);

}  // namespace pelo
