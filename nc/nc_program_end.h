#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// Coolant and spindle off, retract, park move and end codes of the dialect.
void WriteNcProgramEnd(NcWriterState& st);

}  // namespace pelo
