#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// Coolant and spindle off, retract, park move and end codes of the dialect.
void WriteNcProgramEnd(NcWriterState& st);

// True for the subprogram formats, whose end (the lift, the spindle and the
// end code) belongs to the program that calls them.
bool NcEndIsLeftToTheCaller(int dialect);

}  // namespace pelo
