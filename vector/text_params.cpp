/*
 * Sets font, letter, side and alignment values only; position, slant, arc, angle, text and layer
 * stay unchanged.
 */
#include "vector/text_params.h"

namespace pelo {

void TextParamsDefaults(TextObjectRecord& s) {
  s.FontFile.set("G1500010.HZE");
  s.LetterMode = 'K';
  s.LetterHeight = 10.0f;
  s.WidthKind = 'V';
  s.WidthFactor = 1.0f;
  s.TotalWidth = 1.0f;
  s.LetterSpacing = 2.5f;
  s.Alignment = 90;
  s.Side = 'P';
  s.RealSetting = 15.0f;
}

}  // namespace pelo
