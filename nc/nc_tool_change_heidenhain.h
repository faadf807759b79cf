#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The tool change of the Heidenhain controllers: the DIN/ISO dialect and the
// conversational ones, which position with "L" blocks at rapid feed and
// several of which declare the tool with "TOOL DEF" before calling it.
// Returns true when the sequence ended with the approach to the target; the
// TNC320 without Z moves writes none and leaves it to the frame.
bool NcToolChangeHeidenhain(NcWriterState& st, std::string_view target);

}  // namespace pelo
