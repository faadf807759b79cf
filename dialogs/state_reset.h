#pragma once

namespace pelo {

// Puts the program-wide state of dialogs/ back to its start values.
void ResetDialogsState();

}  // namespace pelo
