#pragma once
// The set-up block between the comment block and the first move: the
// pieces its sequences share, and the writing of the row's set-up.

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

// Writes a set-up of blocks of words from its text of pieces, split at "|":
// "@tool" takes the first tool, "@due" marks the coolant due, "@dwell" waits
// for the spindle as its speed asks, "@start P"
// writes the move to the start position behind P (with "{P}" in it, the
// position stands there and the words behind it follow), "@approach N" the
// positioning in mode N, "@first P" the move to the first move behind P
// whether or not a start position is set, "@raw TEXT" the text and the block end without a
// block number; any other piece is a block in which {T} stands for the tool
// call, {M} the tool-change code, {S} the spindle word, {Z} the safe height,
// {t} the tool number, {N} the tool-number word and {C} the coolant word,
// each built when its block is.
void NcWriteSetupPieces(NcWriterState& st, std::string_view pieces);

// The set-up of the run's controller row (its hook, or else its pieces),
// then the common end: the announced tool is the one in effect and the fly
// height the safe height.
void WriteNcSetupBlock(NcWriterState& st);

}  // namespace pelo
