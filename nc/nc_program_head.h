#pragma once

#include <ctime>
#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// The program start, comment block and set-up block of the run's dialect.
void WriteNcProgramHeader(NcWriterState& st);

// The program start and comment block alone, with the last position the
// set-up block starts from.
void WriteNcProgramStart(NcWriterState& st);

// Date and time of the export line, "05.03.24  14:07:09 h ". Tests fix the
// moment; nullptr goes back to the clock.
std::string NcDateTimeText();
void NcSetFixedMoment(const std::tm* moment);

}  // namespace pelo
