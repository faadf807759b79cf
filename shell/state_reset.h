#pragma once

namespace pelo {

// Puts the program-wide state of shell/ back to its start values.
void ResetShellState();

}  // namespace pelo
