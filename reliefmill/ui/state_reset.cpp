#include "reliefmill/ui/state_reset.h"

#include "platform/state_reset.h"
#include "reliefmill/ui/vector_projection_ui_state.h"

namespace pelo {

void ResetReliefmillUiState() {
  RestoreStartValues<ProjectionSelectFileName>();  // vector_projection_ui_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetReliefmillUiState);

}  // namespace pelo
