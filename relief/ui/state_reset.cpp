#include "relief/ui/state_reset.h"

#include "platform/state_reset.h"
#include "relief/ui/relief_ui_state.h"

namespace pelo {

void ResetReliefUiState() {
  RestoreStartValues<FilePreviewGuard, LastReliefReadout, OpenReliefInfo>();
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetReliefUiState);

}  // namespace pelo
