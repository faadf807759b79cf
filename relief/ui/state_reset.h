#pragma once

namespace pelo {

// Puts the program-wide state of relief/ui/ back to its start values.
void ResetReliefUiState();

}  // namespace pelo
