#pragma once
// Routines of the milling run that the set-up screen already calls; they
// move to the run's own files when it is built.
#include "machine/machine_record.h"

namespace pelo {

// The fly height that the Z offset of the record imposes on every tool:
// its value while it is switched on, else 0 (the tools keep their own).
inline float GetZOffset(const ParMachine& machine) {
  return machine.ZOffsetOn == 'J' ? machine.ZOffset : 0.0f;
}

}  // namespace pelo
