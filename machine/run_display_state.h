#pragma once
// The toolkit panels of the run display, filled by the machine ui module.
#include "machine/run_display.h"

namespace pelo {

inline RunDisplaySlots RunDisplay;

}  // namespace pelo
