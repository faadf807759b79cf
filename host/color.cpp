#include "host/color.h"

#include <array>

namespace pelo {

ColorRef HostSysColor(int index) {
  static constexpr std::array<ColorRef, 31> kClassic = {
      MakeRgb(212, 208, 200),  // 0 scroll bar
      MakeRgb(58, 110, 165),   // 1 desktop
      MakeRgb(10, 36, 106),    // 2 active caption
      MakeRgb(128, 128, 128),  // 3 inactive caption
      MakeRgb(212, 208, 200),  // 4 menu
      MakeRgb(255, 255, 255),  // 5 window
      MakeRgb(0, 0, 0),        // 6 window frame
      MakeRgb(0, 0, 0),        // 7 menu text
      MakeRgb(0, 0, 0),        // 8 window text
      MakeRgb(255, 255, 255),  // 9 caption text
      MakeRgb(212, 208, 200),  // 10 active border
      MakeRgb(212, 208, 200),  // 11 inactive border
      MakeRgb(128, 128, 128),  // 12 application workspace
      MakeRgb(10, 36, 106),    // 13 highlight
      MakeRgb(255, 255, 255),  // 14 highlight text
      MakeRgb(212, 208, 200),  // 15 button face
      MakeRgb(128, 128, 128),  // 16 button shadow
      MakeRgb(128, 128, 128),  // 17 grey text
      MakeRgb(0, 0, 0),        // 18 button text
      MakeRgb(212, 208, 200),  // 19 inactive caption text
      MakeRgb(255, 255, 255),  // 20 button highlight
      MakeRgb(64, 64, 64),     // 21 3D dark shadow
      MakeRgb(212, 208, 200),  // 22 3D light
      MakeRgb(0, 0, 0),        // 23 tooltip text
      MakeRgb(255, 255, 225),  // 24 tooltip background
      MakeRgb(181, 181, 181),  // 25 (unused slot)
      MakeRgb(0, 0, 128),      // 26 hot-tracked item
      MakeRgb(166, 202, 240),  // 27 active caption gradient
      MakeRgb(192, 192, 192),  // 28 inactive caption gradient
      MakeRgb(49, 106, 197),   // 29 menu highlight
      MakeRgb(236, 233, 216),  // 30 menu bar
  };
  if (index < 0 || index >= static_cast<int>(kClassic.size())) return MakeRgb(0, 0, 0);
  return kClassic[static_cast<std::size_t>(index)];
}

}  // namespace pelo
