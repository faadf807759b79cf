/*
 * Offers set-up procedures that fit NcSetupHook, for sequences that depend on the run's state, and
 * piece texts for NcWriteSetupPieces where the blocks follow a fixed order.
 */
#pragma once
// The set-ups of the Eckelmann controllers, named in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

// With rotary wrap on, P2011 gets half the wrap diameter, 40 for 80, and RotaryWrapOn is cleared
// before the remaining blocks.
void NcSetupEckelmann(NcWriterState& st);           // 20
void NcSetupEckelmannMultiAxis(NcWriterState& st);  // 39
void NcSetupEckelmannNcMind(NcWriterState& st);     // 55
void NcSetupEckelmannPaso(NcWriterState& st);       // 59
void NcSetupPasoEccpu502(NcWriterState& st);        // 91
void NcSetupEckelmannExc66(NcWriterState& st);      // 101
void NcSetupPasoMultiAxis(NcWriterState& st);       // 108
void NcSetupPasoThreeAxis(NcWriterState& st);       // 109

// 66
inline constexpr char kNcSetupFlexicamEckelmann[] =
    "@tool|G17|G90|{T}{M}|{S} M3|@dwell|@start G0 X|G0 Z{Z}|@due|{C}";
// 88
inline constexpr char kNcSetupPortatecEckelmann[] =
    "@tool|G90|G40|G17|G60 X0|{T}{M}|{S} M3|M13|@start G0 X|G0 Z{Z}|@due|{C}";

}  // namespace pelo
