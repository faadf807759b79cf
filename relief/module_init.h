#pragma once

namespace pelo {

// Registers what the relief subsystem gives the layers below it: the
// defaults of settings sections 48 (relief correction), 58 (relief display)
// and 74 (user palettes) and the palette and relief painters of the view
// hook slots.
void InitReliefModule();

}  // namespace pelo
