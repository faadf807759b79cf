#pragma once
// The set-ups of the Siemens controllers, the Spinner lathes with driven
// tools and the Mazak lathe, named in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupMazakLathe(NcWriterState& st);             // 32
void NcSetupSiemens8M(NcWriterState& st);              // 34
void NcSetupSiemens810(NcWriterState& st);             // 51
void NcSetupSiemens840DSubprogram(NcWriterState& st);  // 64
void NcSetupSpinnerCylinder840D(NcWriterState& st);    // 74

// 35
inline constexpr char kNcSetupSiemens8MSubprogram[] = "@tool|{T}{M}|{S}|@due";
// 36
inline constexpr char kNcSetupSiemens840DLong[] =
    "@tool|L_KOPF|G00 Z{Z}|G54|@start G00 G40 G90 X|{T}{M}|{S} M3|@due";
// 72
inline constexpr char kNcSetupSiemens840D[] =
    "@tool|{T}|{M}|{S} M3|G54|TRANS Z1000|G00 Z{Z}|@due|{C}|@start G00 G40 G90 X";
// 75
inline constexpr char kNcSetupSpinnerFace840D[] =
    "G0 X300 D0|G0 Z150 D0|@tool|G17 {T} D1 M7|SPOS[1]=0|DIAMOF|TRANSMIT|G54|"
    "G0 G40 G90 G94 Z5 {S} M2=3|@due|{C}|@start G0 X";
// 83
inline constexpr char kNcSetupPortatec840D[] =
    "@tool|Z_HOCH|G501|G90 G40 G17|HSCCFG(1,0.030,3,0.30)|FFWON|SOFT|{T}|{M}|D1|"
    "M13 M46 M21|M3 {S}|G0 Z{Z}|@start G0 X|@due|{C}";
// 102, 103: fixed lines only, no tool, no flag, no approach
inline constexpr char kNcSetupSpinnerFanuc18i[] = "G98|G01 E550 F12000|G54|G18|G01 X250 T00|Z150";

}  // namespace pelo
