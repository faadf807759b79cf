#pragma once

#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The feed move to a target record (path convention) with the rotary angles
// in effect and a feed in metres per minute. The target's coordinates are
// rounded in place to the dialect's resolution.
void NcWriteCutMove(NcWriterState& st, PathRecord& target, const PathRecord& angles, float feed);
// The blocks of a feed move to the given move words: spindle, feed and
// coolant words in the dialect's order. Empty move words write nothing; a
// changed speed or feed then waits for the next move that has words.
void NcWriteFeedMove(NcWriterState& st, std::string_view words, float feed);

}  // namespace pelo
