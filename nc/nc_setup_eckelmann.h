#pragma once
// The set-ups of the Eckelmann controllers, named in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupEckelmann(NcWriterState& st);           // 20
void NcSetupEckelmannMultiAxis(NcWriterState& st);  // 39
void NcSetupEckelmannNcMind(NcWriterState& st);     // 55
void NcSetupEckelmannPaso(NcWriterState& st);       // 59
void NcSetupFlexicamEckelmann(NcWriterState& st);   // 66
void NcSetupPortatecEckelmann(NcWriterState& st);   // 88
void NcSetupPasoEccpu502(NcWriterState& st);        // 91
void NcSetupEckelmannExc66(NcWriterState& st);      // 101
void NcSetupPasoMultiAxis(NcWriterState& st);       // 108
void NcSetupPasoThreeAxis(NcWriterState& st);       // 109

}  // namespace pelo
