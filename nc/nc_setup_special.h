#pragma once
// The set-ups of the robot, isel, Cobalm, Kuhlmann and HALVEK formats, named
// in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupHalvek(NcWriterState& st);       // 2, 78
void NcSetupKuhlmann(NcWriterState& st);     // 5
void NcSetupIsel(NcWriterState& st);         // 9
void NcSetupIselCoolant(NcWriterState& st);  // 106
void NcSetupCobalm(NcWriterState& st);       // 31
void NcSetupKukaRobot(NcWriterState& st);    // 44

}  // namespace pelo
