#pragma once

namespace pelo {

// Registers what the formats subsystem hooks into the layers below:
// the defaults of the settings sections it owns: path smoothing (23)
// and the HP-GL device output (75).
void InitFormatsModule();

}  // namespace pelo
