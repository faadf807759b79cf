#pragma once

namespace pelo {

// Registers what the machine subsystem hooks into the layers below: the
// defaults of settings section 22 (the machine record) and the drivers of
// the machine types built so far.
void InitMachineModule();

}  // namespace pelo
