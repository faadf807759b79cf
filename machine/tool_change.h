#pragma once
// Bringing a tool into the spindle and measuring its length: inside a run
// (RunToolChange, on RunState) by the automatic changer, by the driver or
// by the operator after a prompt, and as the tool-change commands of the
// set-up screen and the probing menu. A length is reference height minus
// the height at which the tip touched the tool setter; it is stored for
// tools 1 to 99 only when that height differs from the measuring point Z.
#include <cstdint>

namespace pelo {

struct ParMachine;
struct MachineJob;

// The tool change of the run state's next tool, with the spindle start.
void RunToolChange();
// Deposits the spindle tool and fetches the next one (changer), or lets
// the operator change it; inside a run.
void ChangerExchangeTools();
// The six moves and the clamp switch at tool n's pocket, in machine
// coordinates: through the run (RunMoveRaw) and directly (MachineMove).
void ChangerPocketVisit(std::int16_t tool, bool fetch);
void ManualPocketVisit(const ParMachine& machine, std::int16_t tool, bool fetch);

// The tool-change command: asks the tool number, changes and measures.
void ChangeToolAndMeasure(MachineJob& job, ParMachine& machine, bool ask, bool park);
// The same for the vhf controller, which changes by its own command.
void ChangeToolVhf(MachineJob& job, ParMachine& machine, bool park);
// Gravograph and Roland: only the number of the tool now in the spindle.
void RecordToolNumber(ParMachine& machine);
// The tool change offered by the probing menu, which needs a usable
// reference tool.
void PromptToolChange(MachineJob& job, ParMachine& machine, bool park);
// The one-field tool number form (minimum to 99); the form's exit code,
// 3 when cancelled (tool then unchanged).
std::uint8_t AskToolNumber(std::int16_t& tool, std::int16_t minimum, const ParMachine& machine);

}  // namespace pelo
