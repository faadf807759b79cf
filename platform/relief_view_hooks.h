#pragma once
// The relief subsystem's palette and relief painters as the layers below it
// reach them: slots that the relief module's initialisation fills. An empty
// slot does nothing (the palette and the view stay as they are).
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "platform/slot_state.h"

namespace pelo {}  // namespace pelo
