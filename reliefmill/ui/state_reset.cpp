#include "reliefmill/ui/state_reset.h"

#include "platform/state_reset.h"
#include "reliefmill/ui/vector_projection_ui_state.h"

namespace pelo {

namespace {

void RestoreReliefmillUiStartValues() {
  RestoreStartValues<ProjectionSelectFileName>();  // vector_projection_ui_state.h
}

const StartValuesTaken kStartValuesTaken(RestoreReliefmillUiStartValues);

}  // namespace

void ResetReliefmillUiState() {
  RestoreReliefmillUiStartValues();
}

}  // namespace pelo
