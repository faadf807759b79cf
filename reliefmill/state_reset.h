#pragma once

namespace pelo {

// Puts the program-wide state of reliefmill/ back to its start values.
void ResetReliefmillState();

}  // namespace pelo
