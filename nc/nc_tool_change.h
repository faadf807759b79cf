#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The positioning rapid to the given move words, preceded by the tool change
// when the announced tool differs from the one in effect.
void NcWriteToolChange(NcWriterState& st, std::string_view target);

}  // namespace pelo
