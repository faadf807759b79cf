#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The body of the program: every record of SourcePathFile in order.
void WriteNcPathMoves(NcWriterState& st);

}  // namespace pelo
