#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// The approach to a pending piece (retract, positioning over the piece start,
// radius compensation where the dialect has it) and the plunge to depth d
// (path convention). Does nothing unless a piece start or a 3D cut is pending.
void WriteNcPieceApproach(NcWriterState& st, float depth);
// The retract to the fly height, written only when the tool is not there yet.
// The piece start takes the fly height in either case, before a tool change
// that the retract may carry sees it.
void NcRetractToFlyHeight(NcWriterState& st);
// The rapid of the rotary axis to x of a safe-height record.
void WriteNcRapidMove(NcWriterState& st, const PathRecord& r);

}  // namespace pelo
