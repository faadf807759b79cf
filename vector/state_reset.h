#pragma once

namespace pelo {

// Puts the program-wide state of vector/ back to its start values.
void ResetVectorState();

}  // namespace pelo
