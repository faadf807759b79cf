#include "nc/state_reset.h"

#include "nc/nc_slots_state.h"
#include "platform/state_reset.h"

namespace pelo {

namespace {

void RestoreNcStartValues() {
  RestoreStartValues<NcFixedMoment, NcSequenceSlots, NcUiSlots>();  // nc_slots_state.h
}

const StartValuesTaken kStartValuesTaken(RestoreNcStartValues);

}  // namespace

void ResetNcState() {
  RestoreNcStartValues();
}

}  // namespace pelo
