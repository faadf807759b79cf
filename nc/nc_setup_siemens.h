#pragma once
// The set-ups of the Siemens controllers, the Spinner lathes with driven
// tools and the Mazak lathe, named in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupMazakLathe(NcWriterState& st);             // 32
void NcSetupSiemens8M(NcWriterState& st);              // 34
void NcSetupSiemens8MSubprogram(NcWriterState& st);    // 35
void NcSetupSiemens840DLong(NcWriterState& st);        // 36
void NcSetupSiemens810(NcWriterState& st);             // 51
void NcSetupSiemens840DSubprogram(NcWriterState& st);  // 64
void NcSetupSiemens840D(NcWriterState& st);            // 72
void NcSetupSpinnerCylinder840D(NcWriterState& st);    // 74
void NcSetupSpinnerFace840D(NcWriterState& st);        // 75
void NcSetupPortatec840D(NcWriterState& st);           // 83
void NcSetupSpinnerFanuc18i(NcWriterState& st);        // 102, 103: fixed lines only

}  // namespace pelo
