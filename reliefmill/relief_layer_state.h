#pragma once
// What the relief layer job keeps between calls: the slot of its level loop.
#include "reliefmill/relief_outline_paths.h"

namespace pelo {

inline ReliefOutlineSlots ReliefOutlineHooks;

}  // namespace pelo
