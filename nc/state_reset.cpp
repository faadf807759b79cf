#include "nc/state_reset.h"

#include "nc/nc_slots_state.h"
#include "platform/state_reset.h"

namespace pelo {

void ResetNcState() {
  RestoreStartValues<NcFixedMoment, NcSequenceSlots, NcUiSlots>();  // nc_slots_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetNcState);

}  // namespace pelo
