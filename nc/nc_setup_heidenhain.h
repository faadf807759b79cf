#pragma once
// The set-ups of the Heidenhain controllers, named in their rows: the
// DIN/ISO dialect with its raw-part blocks, and the conversational dialects
// with their blank form, tool definition and call and "L" moves at rapid
// feed.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupHeidenhainDinIso(NcWriterState& st);      // 1
void NcSetupHeidenhainDialog(NcWriterState& st);      // 22
void NcSetupTnc407(NcWriterState& st);                // 47
void NcSetupHermleC800(NcWriterState& st);            // 54
void NcSetupItnc530(NcWriterState& st);               // 68
void NcSetupTnc426(NcWriterState& st);                // 69
void NcSetupTnc150(NcWriterState& st);                // 70
void NcSetupTnc155(NcWriterState& st);                // 71
void NcSetupTnc426AutoToolChange(NcWriterState& st);  // 73
void NcSetupTnc320(NcWriterState& st);                // 93
void NcSetupItnc530Dmu50(NcWriterState& st);          // 99
void NcSetupTnc426Rotary(NcWriterState& st);          // 105: turns the rotary axis to 0

// The conversational block that turns the rotary axis back to 0 at rapid
// feed ("L A0 F MAX"); nothing unless wrapping.
void NcHeidenhainRotaryZero(NcWriterState& st, bool wrapping);

}  // namespace pelo
