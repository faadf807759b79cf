#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The set-up block of the Heidenhain controllers: the DIN/ISO dialect with
// its raw-part blocks, and the conversational dialects with their blank
// form, tool definition and call and "L" moves at rapid feed; false (and
// nothing written) for a dialect of another family.
bool WriteNcHeidenhainSetup(NcWriterState& st);

// The conversational block that turns the rotary axis back to 0 at rapid
// feed ("L A0 F MAX"); nothing unless wrapping.
void NcHeidenhainRotaryZero(NcWriterState& st, bool wrapping);

}  // namespace pelo
