#include "relief/ui/state_reset.h"

#include "platform/state_reset.h"
#include "relief/ui/relief_ui_state.h"

namespace pelo {

namespace {

void RestoreReliefUiStartValues() {
  RestoreStartValues<FilePreviewGuard, LastReliefReadout, OpenReliefInfo>();
}

const StartValuesTaken kStartValuesTaken(RestoreReliefUiStartValues);

}  // namespace

void ResetReliefUiState() {
  RestoreReliefUiStartValues();
}

}  // namespace pelo
