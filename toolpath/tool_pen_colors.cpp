#include "toolpath/tool_pen_colors.h"

namespace pelo {

std::int16_t ToolLayerPenColor(std::int16_t n) {
  // Colour codes by (n mod 50) mod 27; entry 0 is the grey of a light work
  // area, the colour the settings defaults give layer 0.
  static constexpr std::int16_t kCodes[11] = {8, 6, 2, 3, 1, 5, 14, 10, 11, 9, 13};
  int i = (n % 50) % 27;
  if (i < 0) return 6;
  if (i <= 10) return kCodes[i];
  return static_cast<std::int16_t>(i + 5);
}

std::uint8_t ToolRgbToPenColor(std::uint32_t rgb) {
  switch (rgb) {
    case 0x000000:
      return 0;
    case 0x800000:
      return 1;
    case 0x008000:
      return 2;
    case 0x808000:
      return 3;
    case 0x800080:
      return 5;
    case 0x000080:
      return 6;
    case 0xC0C0C0:
      return 7;
    case 0x808080:
      return 8;
    case 0xFF0000:
      return 9;
    case 0x00FF00:
      return 10;
    case 0xFFFF00:
      return 11;
    case 0x0000FF:
      return 12;
    case 0xFF00FF:
      return 13;
    case 0x00FFFF:
      return 14;
    default:
      return 15;
  }
}

}  // namespace pelo
