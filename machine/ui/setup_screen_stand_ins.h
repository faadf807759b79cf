#pragma once
// Commands of the machine set-up screen whose dialogs and runs are still to
// come. Each keeps the signature its real implementation will have; until
// then it shows that the command is not available yet.
#include <cstdint>

// The parameter and tools dialogs are built; the screen reaches them here.
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/tools_dialog.h"
// Probe and mill is built; the screen reaches it here.
#include "machine/ui/probe_and_mill_menu.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// Command 3211: clamping devices and the job options.
void ClampingAndOptionsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job);
// Command 3214: the tool-probe set-up wizard.
void ToolProbeWizard(ParMachine& machine);

}  // namespace pelo
