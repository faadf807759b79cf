#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The tool change of the G-code controllers that also return to the
// reference point or the change position, cancel and set the tool length
// compensation, call measuring cycles or position over the piece start
// before the approach. Returns true when the sequence ended with the
// approach (some approach the piece start itself and ignore the target).
bool NcToolChangeLengthComp(NcWriterState& st, std::string_view target);

}  // namespace pelo
