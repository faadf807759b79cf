#pragma once
// The state of the platform layer that one test may leave behind for the
// next when a whole test program runs in one process: the main window and
// its queue, the session state, the slots the start-up fills, the input and
// the error words. Every test starts from it put back.

namespace pelo::test {

void ResetProgramState();

}  // namespace pelo::test
