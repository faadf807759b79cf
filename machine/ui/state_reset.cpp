#include "machine/ui/state_reset.h"

#include "machine/ui/machine_files_state.h"
#include "machine/ui/probe_and_mill_state.h"
#include "machine/ui/setup_screen_state.h"
#include "platform/state_reset.h"

namespace pelo {

void ResetMachineUiState() {
  RestoreStartValues<MachineFilesSelectFileName>();  // machine_files_state.h
  RestoreStartValues<ProbeAndMillServices>();        // probe_and_mill_state.h
  RestoreStartValues<MachineSetupMenus>();           // setup_screen_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetMachineUiState);

}  // namespace pelo
