#pragma once
// The least form of the services that the toolkit calls and that are built
// elsewhere: the calculator and its timer, number texts, and the shell's
// state globals. Each stands for the routine of the same name outside this
// namespace; the real ones replace them as they land.
#include <cstdint>
#include <string>

#include "platform/main_window.h"
#include "platform/path_record.h"

namespace pelo::dlgstandin {

// The shell's command number, work mode and menu state flags.
inline std::int16_t CommandNumber = 0;
inline std::uint16_t WorkMode = 1;
inline std::uint8_t MenuStateFlags = 0;
// The menu mode of the shell (1 side menu, 2 icon panel, 3 both).
inline std::uint8_t MenuMode = 1;

// Times blinking and key repeat: true once interval hundredths of a second
// have passed since last, which it then moves on.
bool CentisecondTimerElapsed(std::int16_t& last, int interval);
// The calculator; the stand-in gives no result.
void Calculator(std::string& result);

// A number right-aligned in width characters with that many decimals.
void RealToStr(int width, int decimals, std::string& text, double value);

}  // namespace pelo::dlgstandin
