#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// Every rapid positioning between pieces: the controller's tool-change sequence
// when the announced tool differs from the one in effect, its approach block
// otherwise. The target words are written in either case; an empty target
// with no change due writes nothing.
void NcWriteToolChange(NcWriterState& st, std::string_view target);

// The approach block of the controller to the target words (the Approach of
// its row), as written when no tool change is due.
void NcWriteApproach(NcWriterState& st, std::string_view target);

// Stations above this number are offset tools of the controllers that take
// them only as a speed (NcToolAdoption::OffsetToolsSpeedOnly): their feed
// move calls those tools itself.
constexpr std::int32_t kNcOffsetToolsAbove = 1000;

// Puts the announced tool into the spindle by the ToolAdoption of the
// controller's row. A new tool starts its tool-life length at 0, also where
// no tool call is written.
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

// The tool-change sequence of one controller family (the ToolChange of the
// row). It writes the blocks of its controller and returns true when its
// last block was the approach to the target; otherwise the frame writes the
// approach.
using NcToolChangeSequence = bool (*)(NcWriterState& st, std::string_view target);
struct NcToolChangeSequences {
  NcToolChangeSequence General;     // general G-code controllers
  NcToolChangeSequence LengthComp;  // length compensation, reference returns, measuring cycles
  NcToolChangeSequence Heidenhain;  // the Heidenhain controllers
  NcToolChangeSequence Special;     // isel, Eckelmann, Spinner, lathe, robot and special formats
};
// The sequences the frame calls, by default all NcWriteRowToolChange; tests
// may replace one and put it back with NcResetToolChangeSequences.
NcToolChangeSequences& NcSequences();
// Every sequence writing the row's tool change.
NcToolChangeSequences NcDefaultSequences();

// The tool change as the controller's row has it: the tool taken over before
// the ToolChangeBlocks or by them, the coolant words left as
// CoolantAfterChange says, the feed in effect forgotten where
// ChangeForgetsFeed is set.
bool NcWriteRowToolChange(NcWriterState& st, std::string_view target);
void NcResetToolChangeSequences();

}  // namespace pelo
