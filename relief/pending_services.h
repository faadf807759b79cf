#pragma once
// What start-up sets for the relief commands before their owners are built.
#include <string>

#include "relief/relief_slot_state.h"

namespace pelo {

}  // namespace pelo
