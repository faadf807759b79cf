#pragma once
// The toolkit panel of the jog window, filled by the machine ui module.
#include "machine/jog_window.h"

namespace pelo {

inline JogWindowSlot JogWindowPanel = nullptr;

}  // namespace pelo
