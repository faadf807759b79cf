/*
 * Describes a text object as 160 packed bytes, so the place and width of each field are part of
 * the stored format. The assertions after the structure stop the build when an edit moves a field,
 * and a separate function supplies starting values for a new settings image.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/pstring.h"

namespace pelo {

constexpr int kParTextParamsSection = 38;

#pragma pack(push, 1)
// A text object: its reference point, font, letter sizes, alignment and
// text. Settings section 38 keeps one as the stored text parameters.
struct TextObjectRecord {
  float X;
  float Y;
  // Takes 13 bytes, offsets 8 to 20, which just fits a 12-character name such as G1500010.HZE.
  PString<12> FontFile;
  char LetterMode;
  float LetterHeight;
  char WidthKind;
  float WidthFactor;
  float TotalWidth;
  float SlantAngle;
  float LetterSpacing;
  std::uint8_t Alignment;
  float ArcRadius;
  float Angle;
  char Side;
  float RealSetting;
  PString<100> Text;
  std::uint16_t LayerNumber;
};
#pragma pack(pop)

// Without one-byte packing the float after LetterMode would move from offset 22 to 24 and shift
// what follows.
static_assert(sizeof(TextObjectRecord) == 160);
static_assert(offsetof(TextObjectRecord, X) == 0);
static_assert(offsetof(TextObjectRecord, Y) == 4);
static_assert(offsetof(TextObjectRecord, FontFile) == 8);
static_assert(offsetof(TextObjectRecord, LetterMode) == 21);
static_assert(offsetof(TextObjectRecord, LetterHeight) == 22);
static_assert(offsetof(TextObjectRecord, WidthKind) == 26);
static_assert(offsetof(TextObjectRecord, WidthFactor) == 27);
static_assert(offsetof(TextObjectRecord, TotalWidth) == 31);
static_assert(offsetof(TextObjectRecord, SlantAngle) == 35);
static_assert(offsetof(TextObjectRecord, LetterSpacing) == 39);
static_assert(offsetof(TextObjectRecord, Alignment) == 43);
static_assert(offsetof(TextObjectRecord, ArcRadius) == 44);
static_assert(offsetof(TextObjectRecord, Angle) == 48);
static_assert(offsetof(TextObjectRecord, Side) == 52);
static_assert(offsetof(TextObjectRecord, RealSetting) == 53);
static_assert(offsetof(TextObjectRecord, Text) == 57);
static_assert(offsetof(TextObjectRecord, LayerNumber) == 158);

// The defaults of a new settings image.
void TextParamsDefaults(TextObjectRecord& s);

}  // namespace pelo
