#pragma once

namespace pelo {

// Puts the program-wide state of relief/ back to its start values.
void ResetReliefState();

}  // namespace pelo
