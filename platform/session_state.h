#pragma once
// The state of the session that layers from the view up read and set: the
// command the user chose, the work mode and the menu layout. Each has this
// one definition; the command loop, the menus, the toolkit and the view all
// use it.
#include <cstdint>

namespace pelo {

// 0 none; 9998 and 9999 end the main loop.
inline std::uint16_t CommandNumber = 0;
// 0 drawing, 1 relief workflow (from the end of start-up on); 2, 3, 4, 5, 99
// and 261 are special screens.
inline std::uint16_t WorkMode = 0;
// 1 side menu only, 2 icon panel only, 3 both (settings section 3 byte 63).
inline std::uint8_t MenuMode = 2;
// Bit 0 the menu bar is active, bit 1 the view toolbar's pick buttons are
// enabled, bit 2 relief mode (the icon panel exists only then).
inline std::uint8_t MenuStateFlags = 0;

}  // namespace pelo
