#pragma once
// Command 3214 of the machine set-up screen: seven steps that set up the
// tool-length measuring of a MIMAKI or LANG MCG machine (reference tool and
// its length, measuring mode, probe position, reference height and the
// origin of clamping device 1), over the screen's working copy of the
// machine record, which is stored at the end however the wizard ended.
#include <cstdint>

namespace pelo {

struct ParMachine;

void ToolProbeWizard(ParMachine& machine);

// Before a positioning of steps 4 and 5 on a machine of less than 150 mm Z
// travel: whether to go to the park position at Z 0 first (parkFlag 128).
// A cancel sets step to 0.
void AskZTravelForProbe(int& step, const ParMachine& machine, std::uint8_t& parkFlag);

}  // namespace pelo
