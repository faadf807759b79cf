#pragma once
// The state of the machine job: its state word and the drivers' records.
#include <cstdint>

#include "machine/machine_dispatcher.h"

namespace pelo {

// Error state of the running job: kind in the low byte, detail in the high
// byte. While it is not 0 the drivers send nothing.
inline std::uint16_t MachineJobState = 0;
inline MachineDriverContexts MachineDriverContext;

}  // namespace pelo
