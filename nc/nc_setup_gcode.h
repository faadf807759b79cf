#pragma once
// The set-ups of the ISO/DIN G-code controllers, named in their rows: the
// procedural ones as hooks, the twins of blocks of words only as texts of
// pieces (see NcWriteSetupPieces); the other texts stand in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupDinIso(NcWriterState& st);               // 0
void NcSetupEberle(NcWriterState& st);               // 3
void NcSetupDeckelDialog11(NcWriterState& st);       // 6
void NcSetupAndronic(NcWriterState& st);             // 7
void NcSetupPercentOneStart(NcWriterState& st);      // 8, 10: "%1", start move, lift
void NcSetupMahoPhilips432(NcWriterState& st);       // 11
void NcSetupMovtec(NcWriterState& st);               // 13
void NcSetupCallSpindleApproach(NcWriterState& st);  // 15, 17
void NcSetupFagor8050(NcWriterState& st);            // 18
void NcSetupDigmaHsm4(NcWriterState& st);            // 19
void NcSetupFanucOMD(NcWriterState& st);             // 24
void NcSetupMultiCam(NcWriterState& st);             // 25
void NcSetupRotexMitsubishi(NcWriterState& st);      // 27
void NcSetupFidiaNoTool(NcWriterState& st);          // 30
void NcSetupFidia(NcWriterState& st);                // 33
void NcSetupBesGrav(NcWriterState& st);              // 37
void NcSetupFanucWireEdm(NcWriterState& st);         // 38
void NcSetupRoeders(NcWriterState& st);              // 40
void NcSetupAutoGrav(NcWriterState& st);             // 41
void NcSetupFanucHitachiSeiki(NcWriterState& st);    // 42
void NcSetupBoschCc220(NcWriterState& st);           // 49
void NcSetupCharlyRobot(NcWriterState& st);          // 50
void NcSetupSelcaIsper(NcWriterState& st);           // 52
void NcSetupIselMm2000(NcWriterState& st);           // 56
void NcSetupMachMitsubishi(NcWriterState& st);       // 57
void NcSetupWinPcNc(NcWriterState& st);              // 58, 107
void NcSetupKitamura(NcWriterState& st);             // 61
void NcSetupFagorLnc500(NcWriterState& st);          // 62
void NcSetupAndronicMikromat(NcWriterState& st);     // 63
void NcSetupMach8Mitsubishi(NcWriterState& st);      // 65
void NcSetupBeamicon(NcWriterState& st);             // 76
void NcSetupAndronicKm2060(NcWriterState& st);       // 77
void NcSetupShCnc(NcWriterState& st);                // 79
void NcSetupMultiCamG41G42(NcWriterState& st);       // 81
void NcSetupOkumaOsp(NcWriterState& st);             // 84
void NcSetupHaas(NcWriterState& st);                 // 85
void NcSetupPnc1(NcWriterState& st);                 // 92
void NcSetupPowerCut(NcWriterState& st);             // 94, 95
void NcSetupAxyz(NcWriterState& st);                 // 96
void NcSetupWinPcNcLathe(NcWriterState& st);         // 100
void NcSetupCncGraf(NcWriterState& st);              // 110

// The Mazak machining centres (28, 89).
inline constexpr char kNcSetupMazak[] =
    "@tool|G17 G40 G80 G90 G94 G98|{T}{M}|@approach 0|@due|{S} M3";
// Mach3 (86, 111).
inline constexpr char kNcSetupMach3[] =
    "@tool|G17|G40 G50 G80 G90 G91.1|{T}{M}|{S} M3|@start G0 X|@due|{C}";

}  // namespace pelo
