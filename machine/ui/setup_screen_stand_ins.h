#pragma once
// Commands of the machine set-up screen whose dialogs and runs are still to
// come. Each keeps the signature its real implementation will have; until
// then it shows that the command is not available yet.
#include <cstdint>

// The parameter and tools dialogs, the job options and the tool-probe
// wizard are built; the screen reaches them here.
#include "machine/ui/job_options_dialog.h"
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/tool_probe_wizard.h"
#include "machine/ui/tools_dialog.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// The machine files page: load, save and delete .PAM machine set-ups.
void MachineFilesDialog(ParMachine& machine, std::uint8_t screenType);
// The two refusals of the screen's tool commands, whole, until the screen
// itself is built. The tools dialog and the tool-probe wizard are refused
// for these types
// (vhf, Gravograph, Roland): true after messages 2443 and 1605.
bool RefuseToolHandling(std::uint8_t screenType);
// Messages 1995 to 1997: tools are handled only with the Z guard on.
void ShowNoToolHandling();
// Commands 3223 to 3227: mode 1 run, 2 resume, 3 preview, 4 preview from a
// chosen start, 5 manual tool change.
void RunMachineJob(ParMachine& machine, MachineJob& job, int mode);
// Command 3228: probe and mill.
void ProbeAndMillMenu(ParMachine& machine, MachineJob& job);

}  // namespace pelo
