#pragma once
// One line of text in an engraving font, straight or on a circular arc:
// measured, framed and turned into path records glyph by glyph.
#include <cstddef>
#include <cstdint>

#include "platform/drawing.h"
#include "vector/sld_header.h"
#include "vector/text_params.h"

namespace pelo {

#pragma pack(push, 1)
// The outline of a laid-out text object; HS01.TMP keeps one behind each
// object. Straight text: the four corners of its box (bottom left, bottom
// right, top right, top left). Arc text: arc A is the baseline from corner 1
// to corner 2, arc B runs a letter height across from corner 3 to corner 4.
struct TextFrame {
  float ArcARadius;
  float ArcAStart;
  float ArcASweep;
  float ArcBRadius;
  float ArcBStart;
  float ArcBSweep;
  float Corner[4][2];
  std::uint8_t OnArc;
  std::uint8_t Spare[2];
};
#pragma pack(pop)
static_assert(sizeof(TextFrame) == kTextFrameSize);
static_assert(offsetof(TextFrame, ArcBRadius) == 12);
static_assert(offsetof(TextFrame, Corner) == 24);
static_assert(offsetof(TextFrame, OnArc) == 56);

// Control codes inside a text; each toggles a state that starts off.
enum TextControlCode : std::uint8_t {
  kTextVerticalShear = 4,
  kTextSlant = 15,
  kTextSpacing = 19,
  kTextEnlarge = 24,
  kTextReduce = 25,
  kTextHalfStepForward = 26,
  kTextHalfStepBack = 27,
  kTextWiden = 29,
  kTextSuperscript = 30,
  kTextSubscript = 31,
};

// Selects the object's font and measures its line; applies the width kind
// (may change the width factor or the total width).
void MeasureTextLine(const SldHeaderRecord& settings, TextObjectRecord& text, float& height,
                     float& width);
// Computes the frame; with draw set, the frame held before is drawn first
// (with exclusive-or that erases it) and the new one after.
void ComputeTextObjectFrame(const SldHeaderRecord& settings, TextObjectRecord& text,
                            TextFrame& frame, int rasterMode, ColorCode color, bool draw);
// Renders the line into the output slot (0: screen only) and, unless draw
// is false, draws it.
void LayoutTextLine(const SldHeaderRecord& settings, const TextObjectRecord& text,
                    const TextFrame& frame, std::int16_t slot, bool draw = true);
// The entry of all callers: mirrored text (a negative width factor) gets its
// contours reversed so that they keep their turning sense. The object is
// the same afterwards.
void TextObjectToVectors(const SldHeaderRecord& settings, TextObjectRecord& text,
                         const TextFrame& frame, std::int16_t slot, bool draw = true);
void DrawTextFrame(const TextFrame& frame, ColorCode color, int rasterMode);

}  // namespace pelo
