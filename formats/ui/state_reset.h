#pragma once

namespace pelo {

// Puts the program-wide state of formats/ui/ back to its start values.
void ResetFormatsUiState();

}  // namespace pelo
