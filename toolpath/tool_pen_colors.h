#pragma once

#include <cstdint>

namespace pelo {

// The two pen colour mappings the tool data needs: the default colour index
// of tool (layer) n, and the colour index of an RGB integer read back from a
// header block. They follow the pen colour table of the drawing code, which
// is to take their place once it is there.
std::int16_t ToolLayerPenColor(std::int16_t n);
std::uint8_t ToolRgbToPenColor(std::uint32_t rgb);

}  // namespace pelo
