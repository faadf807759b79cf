#include "reliefmill/state_reset.h"

#include "platform/state_reset.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_layer_state.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/vector_projection_state.h"

namespace pelo {

void ResetReliefmillState() {
  RestoreStartValues<DepthSignFlag>();          // relief_milling_state.h
  RestoreStartValues<ReliefMillingDialogs>();   // relief_milling_state.h
  RestoreStartValues<ReliefOutlineHooks>();     // relief_layer_state.h
  RestoreStartValues<ProjectionExportHooks>();  // vector_projection_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetReliefmillState);

}  // namespace pelo
