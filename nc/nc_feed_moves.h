#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The feed move to a target record (path convention) with the rotary angles
// in effect and a feed in metres per minute.
void NcWriteCutMove(NcWriterState& st, PathRecord& target, const PathRecord& angles, float feed);
// The blocks of a feed move to the given move words.
void NcWriteFeedMove(NcWriterState& st, std::string_view words, float feed);

}  // namespace pelo
