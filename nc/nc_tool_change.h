#pragma once

#include <string>
#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// Every rapid positioning between pieces: the dialect's tool-change sequence
// when the announced tool differs from the one in effect, its approach block
// otherwise. The target words are written in either case; an empty target
// with no change due writes nothing.
void NcWriteToolChange(NcWriterState& st, std::string_view target);

// The approach block of the dialect to the target words, as written when no
// tool change is due.
void NcWriteApproach(NcWriterState& st, std::string_view target);

// Puts the announced tool into the spindle by the dialect's rule: most take
// tool and speed; 25 takes stations above 1000 only as the speed (its feed
// move calls those tools itself); 29, 30 and 31 keep their speed; 38 and 44
// take nothing, so their sequence comes again at every positioning. A new
// tool starts its tool-life length at 0, also where no tool call is written.
void NcAdoptTool(NcWriterState& st);

// The pieces that the sequences build their blocks of.
// StartXY: PieceStart x and y rounded in place and taken into LastPosition,
// as X and Y words (a wrapped axis as its rotary word).
std::string NcStartXY(NcWriterState& st);
// StartXYZ: as StartXY with the Z word of PieceStart; the caller copies the
// whole PieceStart into LastPosition once the block is written.
std::string NcStartXYZ(NcWriterState& st);
// WrapTarget: the target, behind " Y" and the tool-change Y while a linear
// axis is wrapped.
std::string NcWrapTarget(const NcWriterState& st, std::string_view target);
// ToolNo: the tool in effect (its low 16 bits) as a plain decimal.
std::string NcToolNo(const NcWriterState& st);

// The tool-change sequence of one controller family. It writes the blocks
// of its dialect and returns true when its last block was the approach to
// the target; otherwise the frame writes the approach.
using NcToolChangeSequence = bool (*)(NcWriterState& st, std::string_view target);
struct NcToolChangeSequences {
  NcToolChangeSequence General;     // general G-code controllers
  NcToolChangeSequence LengthComp;  // length compensation, reference returns, measuring cycles
  NcToolChangeSequence Heidenhain;  // the Heidenhain controllers
  NcToolChangeSequence Special;     // isel, Eckelmann, Spinner, lathe, robot and special formats
};
// The sequences the frame calls; tests may replace one and put it back with
// NcResetToolChangeSequences.
NcToolChangeSequences& NcSequences();
void NcResetToolChangeSequences();

}  // namespace pelo
