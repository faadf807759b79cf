#pragma once
// What the command loop remembers: a command was chosen, the loop has
// started, the step of the guided workflow and the view button pressed.
#include <cstdint>

namespace pelo {

// Set when a number was chosen in the current pass of the chooser.
inline bool CommandChosen = false;
// 1 from the start of the main loop on.
inline std::uint8_t LoopStarted = 0;
inline std::uint8_t WorkflowStep = 0;
// Bit 0: the last command repeats on a click in the view; bit 1: a repeat
// is pending (the hand-move button).
inline std::uint8_t ViewButtonState = 0;

}  // namespace pelo
