#pragma once

namespace pelo {

// Puts the program-wide state of machine/ back to its start values.
void ResetMachineState();

}  // namespace pelo
