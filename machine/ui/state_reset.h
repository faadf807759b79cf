#pragma once

namespace pelo {

// Puts the program-wide state of machine/ui/ back to its start values.
void ResetMachineUiState();

}  // namespace pelo
