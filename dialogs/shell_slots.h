#pragma once
// State of the shell that the toolkit reads and restores: start-up points
// the slot at the command loop's CommandNumber. Empty, the toolkit works
// with command number 0.
#include <cstdint>

namespace pelo {

inline std::uint16_t* CommandNumberSlot = nullptr;

inline std::uint16_t CurrentCommandNumber() {
  return CommandNumberSlot ? *CommandNumberSlot : 0;
}
inline void SetCurrentCommandNumber(std::uint16_t n) {
  if (CommandNumberSlot) *CommandNumberSlot = n;
}

}  // namespace pelo
