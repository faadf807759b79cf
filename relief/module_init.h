#pragma once

namespace pelo {

// Registers what the relief subsystem hooks into the layers below:
// the defaults of the settings sections it owns: relief correction (48) and
// relief palettes (74).
void InitReliefModule();

}  // namespace pelo
