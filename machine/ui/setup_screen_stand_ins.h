#pragma once
// Commands of the machine set-up screen whose dialogs and runs are still to
// come. Each keeps the signature its real implementation will have; until
// then it shows that the command is not available yet.
#include <cstdint>

// The parameter and tools dialogs are built; the screen reaches them here.
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/tools_dialog.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// Command 3211: clamping devices and the job options.
void ClampingAndOptionsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job);
// Command 3214: the tool-probe set-up wizard.
void ToolProbeWizard(ParMachine& machine);
// Command 3228: probe and mill.
void ProbeAndMillMenu(ParMachine& machine, MachineJob& job);

}  // namespace pelo
