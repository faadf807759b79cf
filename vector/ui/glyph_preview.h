#pragma once
// The large glyph previews of the font and character choosers: glyphs are
// rendered into a path file, which is then drawn into a box of the page.
#include <string>

namespace pelo {

// Draws the moves and draws of the path file in black, a record's (x, y) at
// screen (left + x * scale, bottom - y * scale).
void DrawGlyphPreviewFile(const std::string& pathFile, int left, int bottom, double scale);

}  // namespace pelo
