#pragma once
// Command 3210 of the machine set-up screen: a tab frame of three pages
// about the tools on the machine, over the screen's working copy of the
// machine record: how tool lengths are measured (with the probe position
// and the reference height, both of which can be taught by jogging), the
// table of the 99 tool lengths, and the tool changer with its 99 pockets.
#include <cstdint>
#include <span>

#include "machine/ui/machine_form_rows.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

void ToolsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job);

void ToolMeasuringPage(ParMachine& machine, std::uint8_t screenType, MachineJob& job);
void ToolTableEditor(ParMachine& machine);
void ToolChangeSettingsPage(ParMachine& machine, MachineJob& job);

// The rows of the measuring page a machine type shows (bit k: row k).
std::uint16_t ToolMeasuringMask(std::uint8_t type);
std::span<const MachineFormRow> ToolMeasuringRows();

// Where the panels of the two list pages open on the current screen.
struct ToolListPanelPlace {
  int x, y;
};
ToolListPanelPlace ToolTablePlace();
ToolListPanelPlace ToolChangePlace();

}  // namespace pelo
