#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The tool change of the general G-code controllers: retract, tool call with
// its change code, spindle start and the rapid to the target. Returns true
// when the sequence ended with the approach to the target; the controllers
// without an approach block of their own leave it to the frame.
bool NcToolChangeGeneral(NcWriterState& st, std::string_view target);

}  // namespace pelo
