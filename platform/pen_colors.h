#pragma once
// Pen numbers to colour codes: the colours of layers, tools and pen records
// in every view, dialog and export.
#include <cstdint>

#include "platform/main_window.h"
#include "platform/path_record.h"

namespace pelo {

// The colour code of pen n, by (n mod 50) mod 27; negative pens give 6.
ColorCode PenColorIndex(int pen);
// The 16-colour index of an RGB value (red in the low byte); colours
// outside the 16 give 15.
std::uint8_t RgbToPenColor(std::uint32_t rgb);
// For a colour record (type 151) the index of its RGB value, else 0.
ColorCode RecordColorIndex(const PathRecord& record);
// Black on the light pen colours, white on the others.
ColorCode PenTextColor(int pen);

}  // namespace pelo
