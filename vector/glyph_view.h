#pragma once
// Display type 6: one glyph of an engraving font, kept in VekAR3.TMP as path
// records of the glyph operation codes, drawn in font units on a grid with
// the font's guide lines.
#include <cstdint>
#include <string>

namespace pelo {

struct GlyphViewState {
  std::string fontName;  // empty: no font named
  std::uint8_t state = 255;
  std::uint16_t code = 65;
  float advance = 0;
};

void GlyphViewStateInit();
void GlyphViewRedraw();

}  // namespace pelo
