#pragma once
// The state of the session that layers from the view up read and set: the
// command the user chose, the work mode and the menu layout, the progress
// bar of the running job and its start time, the last sound. Each has this
// one definition; the command loop, the menus, the toolkit and the view all
// use it.
#include <cstdint>
#include <string>

namespace pelo {

// 0 none; 9998 and 9999 end the main loop.
inline std::uint16_t CommandNumber = 0;
// The header commands of the menu bar (9900 + the block they open) and the
// ends of the program are numbered from here on.
inline constexpr std::uint16_t kFirstHeaderCommandNumber = 9900;
// 0 drawing, 1 relief workflow (from the end of start-up on); 2, 3, 4, 5, 99
// and 261 are special screens.
inline std::uint16_t WorkMode = 0;
// 1 side menu only, 2 icon panel only, 3 both (settings section 3 byte 63).
inline std::uint8_t MenuMode = 2;
// Set while a screen works through its side menu alone (the machine set-up
// screen): the menus then draw and answer as with MenuMode 1, whatever the
// user's mode, so that no icon panel hides or takes the screen's entries.
inline std::uint8_t SideMenuOnly = 0;
// The mode the menus draw and answer in.
inline int EffectiveMenuMode() {
  return SideMenuOnly ? 1 : MenuMode;
}
// Bit 0 the menu bar is active, bit 1 the view toolbar's pick buttons are
// enabled, bit 2 relief mode (the icon panel exists only then).
inline std::uint8_t MenuStateFlags = 0;

// Drawing of the bar is allowed; the screen layout sets it. Every progress
// call does nothing while it is 0.
inline std::uint8_t ProgressEnabled = 0;
inline std::int32_t ProgressTotal = 1;
inline std::int16_t ProgressBarLeft = 0, ProgressBarBottom = 0, ProgressBarEnd = 0;
inline std::int16_t ProgressTickCount = 0;

struct TimeOfDay {
  std::uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The start time of the current job, set by MarkStartTime.
inline TimeOfDay JobStartTime;

// The alias under which the last sound file was opened; replay and stop use
// it. Empty at start and again when the program ends.
inline std::string LastSoundAlias;

}  // namespace pelo
