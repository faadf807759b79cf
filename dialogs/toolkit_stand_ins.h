#pragma once
// The shell's state globals that the toolkit reads and sets, until the
// shell's own can be reached from here. Each stands for the global of the
// same name outside this namespace.
#include <cstdint>

namespace pelo::dlgstandin {

// The shell's command number, work mode and menu state flags.
inline std::int16_t CommandNumber = 0;
inline std::uint16_t WorkMode = 1;
inline std::uint8_t MenuStateFlags = 0;

}  // namespace pelo::dlgstandin
