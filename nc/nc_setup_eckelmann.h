#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The set-up block of the Eckelmann controllers; false (and nothing
// written) for a dialect of another family.
bool WriteNcEckelmannSetup(NcWriterState& st);

}  // namespace pelo
