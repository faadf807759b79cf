#pragma once

namespace pelo {

// Registers what the vector subsystem hooks into the layers below:
// the defaults of the settings sections it owns: relief projection (5), scan
// settings (8), export menu (21), text parameters (38), relief display (58)
// and LG1 options (71).
void InitVectorModule();

}  // namespace pelo
