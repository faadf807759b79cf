#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The program start, comment block and set-up block of the run's dialect.
void WriteNcProgramHeader(NcWriterState& st);

}  // namespace pelo
