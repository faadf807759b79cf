#pragma once
// The set-up block between the comment block and the first move: the
// pieces its sequences share, and the choice of the dialect's sequence.

#include <string>
#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// Takes the job's first tool: station and spindle speed in effect.
void NcTakeFirstTool(NcWriterState& st);
// The start move P + X + " Y" + Y + Q: to the tool-change point when it is
// set (the last position stays), otherwise to the first move, which becomes
// the last position.
void NcStartMove(NcWriterState& st, std::string_view p, std::string_view q);
// As NcStartMove, with its own opening for each case.
void NcStartMove(NcWriterState& st, std::string_view pSet, std::string_view pUnset,
                 std::string_view q);
// Always the move to the first move, taken as the last position.
void NcFirstMoveBlock(NcWriterState& st, std::string_view p, std::string_view q);

// The Siemens 8M pattern of 33 and 34: the blank block (the job's lower
// corner, its upper corner with a tenth of the fly height more), the first
// tool with its spindle and the lift to the safe height.
void NcBlankToolAndLift(NcWriterState& st);

// The set-up block of the run's dialect, then the common end: the announced
// tool is the one in effect and the fly height the safe height.
void WriteNcSetupBlock(NcWriterState& st);

}  // namespace pelo
