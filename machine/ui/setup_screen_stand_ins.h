#pragma once
// Commands of the machine set-up screen whose dialogs and runs are still to
// come. Each keeps the signature its real implementation will have; until
// then it shows that the command is not available yet.
#include <cstdint>

namespace pelo {

struct ParMachine;
struct MachineJob;

// Command 3209: drive, work area, park, axes, serial line and machine files.
void MachineParameterDialog(ParMachine& machine, std::uint8_t screenType);
// The machine files page: load, save and delete .PAM machine set-ups.
void MachineFilesDialog(ParMachine& machine, std::uint8_t screenType);
// Command 3210: tool measuring, tool lengths and changer pockets.
void ToolsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job);
// Command 3211: clamping devices and the job options.
void ClampingAndOptionsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job);
// Command 3214: the tool-probe set-up wizard.
void ToolProbeWizard(ParMachine& machine);
// Command 3228: probe and mill.
void ProbeAndMillMenu(ParMachine& machine, MachineJob& job);

}  // namespace pelo
