#pragma once
// The end of the program: the exit hook that start-up installs (the shutdown
// routine) and the halt that runs it before the process ends.
#include "platform/slot_state.h"

namespace pelo {

// Ends the program with the exit code: takes the exit hook out of its slot
// and runs it (so that it runs once even when it halts itself), repeating
// while a hook put another one back, then ends the process.
[[noreturn]] void ProgramHalt(int exitCode);

}  // namespace pelo
