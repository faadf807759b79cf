#pragma once
// The rubber-band rectangle with which the user picks an area of the
// drawing: two corners clicked, dragged or typed, both attracted by the
// guide lines.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// ok is 1 when a rectangle at least 0.001 wide and high was picked; box then
// holds it ordered (minimum corner first) and its frame stays drawn in XOR
// (drawing it again with XorColor removes it). A right click or Esc at
// either corner, or a too small rectangle, gives ok 0 and leaves no frame.
void RubberBandRectangle(PathBounds2D& box, std::uint8_t& ok);

}  // namespace pelo
