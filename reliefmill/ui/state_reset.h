#pragma once

namespace pelo {

// Puts the program-wide state of reliefmill/ui/ back to its start values.
void ResetReliefmillUiState();

}  // namespace pelo
