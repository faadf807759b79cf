/*
 * Calls one reset function per folder in a fixed sequence from the platform up to the shell;
 * within relief, reliefmill, machine and formats the plain reset runs before that of the ui
 * folder, and a new folder needs its call at its own level.
 */
#include "shell/program_state.h"

#include "dialogs/state_reset.h"
#include "formats/state_reset.h"
#include "formats/ui/state_reset.h"
#include "machine/state_reset.h"
#include "machine/ui/state_reset.h"
#include "nc/state_reset.h"
#include "platform/state_reset.h"
#include "relief/state_reset.h"
#include "relief/ui/state_reset.h"
#include "reliefmill/state_reset.h"
#include "reliefmill/ui/state_reset.h"
#include "shell/state_reset.h"
#include "toolpath/state_reset.h"
#include "vector/state_reset.h"

namespace pelo {

void ResetProgramState() {
  ResetPlatformState();
  ResetDialogsState();
  ResetVectorState();
  ResetReliefState();
  ResetReliefUiState();
  ResetToolpathState();
  ResetReliefmillState();
  ResetReliefmillUiState();
  ResetNcState();
  ResetMachineState();
  ResetMachineUiState();
  ResetFormatsState();
  ResetFormatsUiState();
  ResetShellState();
}

}  // namespace pelo
