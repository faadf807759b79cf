#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The set-up block of the ISO/DIN G-code controllers; false (and nothing
// written) for a dialect of another family.
bool WriteNcGcodeSetup(NcWriterState& st);

}  // namespace pelo
