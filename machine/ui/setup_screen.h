#pragma once
// The machine set-up screen: the entrance to direct machine control. It
// holds a working copy of the machine record and the machine job built
// from the path file, shows the job over the work area and runs the
// commands of side-menu block 27 until a header command leaves it.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;
struct MachineJob;

inline constexpr int kMachineSetupMenuBlock = 27;

// forcedType -1 uses the record's own type; 0 or more replaces the type of
// the working copy (never stored), and the type dialog is then not offered.
void MachineSetupScreen(const std::string& pathFile, std::int16_t forcedType);

// Side-menu items 2, 4 and 10 (tools, tool probe, probe and mill) are
// enabled unless the type cannot handle tools.
void EnableMachineMenuItems(std::uint8_t type);

// Command 3218: the tools of the job in the tool dialog; changed tools
// stay in the job for the following runs, and a change is pointed out with
// its help text.
void ReviewJobTools(MachineJob& job);

// True, after its message, for the types that cannot handle tools.
bool RefuseToolHandling(std::uint8_t screenType);
// The message that tool handling needs the Z guard value.
void ShowNoToolHandling();

}  // namespace pelo
