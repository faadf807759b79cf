#include "machine/ui/state_reset.h"

#include "machine/ui/machine_files_state.h"
#include "machine/ui/probe_and_mill_state.h"
#include "machine/ui/setup_screen_state.h"
#include "platform/state_reset.h"

namespace pelo {

namespace {

void RestoreMachineUiStartValues() {
  RestoreStartValues<MachineFilesSelectFileName>();  // machine_files_state.h
  RestoreStartValues<ProbeAndMillServices>();        // probe_and_mill_state.h
  RestoreStartValues<MachineSetupMenus>();           // setup_screen_state.h
}

const StartValuesTaken kStartValuesTaken(RestoreMachineUiStartValues);

}  // namespace

void ResetMachineUiState() {
  RestoreMachineUiStartValues();
}

}  // namespace pelo
