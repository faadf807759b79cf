/*
 * Offers functions for the set-ups that need code, and strings for those that are a fixed run of
 * pieces. The functions return nothing: their result is the blocks appended and the changes left
 * in the writer state. In the strings, bars separate the pieces, names in braces stand for words
 * built from the state, and an at sign marks a step such as taking the tool or raising the coolant
 * flag. The numbers beside the entries are the dialects served.
 */
#pragma once
// The set-ups of the ISO/DIN G-code controllers, named in their rows: the
// procedural ones as hooks, the twins of blocks of words only as texts of
// pieces (see NcWriteSetupPieces); the other texts stand in their rows.

#include "nc/nc_output_settings.h"

namespace pelo {

void NcSetupDinIso(NcWriterState& st);             // 0
// Leaves the feed in effect at 0, so no feed carries over from the approach into the program.
void NcSetupEberle(NcWriterState& st);             // 3
void NcSetupAndronic(NcWriterState& st);           // 7
void NcSetupMahoPhilips432(NcWriterState& st);     // 11
void NcSetupMovtec(NcWriterState& st);             // 13
void NcSetupFagor8050(NcWriterState& st);          // 18
// Leaves out the tool call, speed and coolant flag for a first station above 1000; the variant for
// 81 writes them whatever the station.
void NcSetupMultiCam(NcWriterState& st);           // 25
void NcSetupFidia(NcWriterState& st);              // 33
// Reads the global WorkArea besides the state, so both must be filled before the call.
void NcSetupBesGrav(NcWriterState& st);            // 37
// Records the first tool as in effect without writing a tool call or a spindle word.
void NcSetupFanucWireEdm(NcWriterState& st);       // 38
void NcSetupRoeders(NcWriterState& st);            // 40
void NcSetupFanucHitachiSeiki(NcWriterState& st);  // 42
void NcSetupCharlyRobot(NcWriterState& st);        // 50
void NcSetupSelcaIsper(NcWriterState& st);         // 52
// Records x and y as 0, since it travels to X0 Y0 and not to the start position.
void NcSetupFagorLnc500(NcWriterState& st);        // 62
void NcSetupAndronicMikromat(NcWriterState& st);   // 63
void NcSetupBeamicon(NcWriterState& st);           // 76
void NcSetupAndronicKm2060(NcWriterState& st);     // 77
void NcSetupShCnc(NcWriterState& st);              // 79
void NcSetupMultiCamG41G42(NcWriterState& st);     // 81
void NcSetupOkumaOsp(NcWriterState& st);           // 84
void NcSetupPnc1(NcWriterState& st);               // 92
// Without a start position the recorded y becomes 0, even if the first move has another y.
void NcSetupWinPcNcLathe(NcWriterState& st);       // 100

// 6
inline constexpr char kNcSetupDeckelDialog11[] =
    "@raw %12345*%|@tool|G64 G17 G90{S} M3 {T}|{T}{M}|{S} M3|@due|@approach 2";
// 41
inline constexpr char kNcSetupAutoGrav[] =
    "@raw %12345*%|@tool|G64 G17 G90 {S} M3 {T}|{T}{M}|{S} M3|@due|@approach 2";
// 8, 10: "%1", start move, lift
inline constexpr char kNcSetupPercentOneStart[] = "@raw %1|@start G0 G90 X{P} Z{Z}|G0 Z{Z}";
// 15, 17
inline constexpr char kNcSetupCallSpindleApproach[] = "@tool|{T}|{S} M3|@due|@approach 2";
// 19
inline constexpr char kNcSetupDigmaHsm4[] =
    "@raw %1|@start G0 G90 X{P} Z{Z}|@tool|{M} {T}|M100 {T}|{S}|@due";
// 24
inline constexpr char kNcSetupFanucOMD[] =
    "@tool|G90 G40 G49 G17|{M} {T}|G0 G43 H{t} Z{Z}|@start G0 X|@due|{S} M3";
// 27
inline constexpr char kNcSetupRotexMitsubishi[] =
    "@tool|G90 G54 G40 G17|{M} {T}|G0 G43 H{t} Z{Z}|@start G0 X|@due|{S} M3";
// 30
inline constexpr char kNcSetupFidiaNoTool[] = "@tool|@first G00 X|G00 Z{Z}|@due";
// 49
inline constexpr char kNcSetupBoschCc220[] =
    "G0 G76 Z0 M5 M70|G22 V1|G54|G60 X0 Y0 Z0|@tool|{T}|{M}|{S} M3|@due|@approach 2";
// 56
inline constexpr char kNcSetupIselMm2000[] =
    "@tool|G17|G90|{T}{M}|{S} M3|@due|{C}|@start G0 X|G0 Z{Z}";
// 57
inline constexpr char kNcSetupMachMitsubishi[] =
    "@tool|G54|G17|G90|{T}{M}|{S} M3|@due|{C}|@start G0 X|G0 Z{Z}";
// 58, 107
inline constexpr char kNcSetupWinPcNc[] =
    "@raw %12345*%|@tool|G64 G17 G90 |{T}{M}|{S} M3|@due|{C}|@start G0 X";
// 61
inline constexpr char kNcSetupKitamura[] =
    "G17 G40 G49 G80 G90|@tool|{T}|{M}|{S} M3|@due|@start G0 G58 G43 X{P} Z{Z} H{t} {N} {C}";
// 65
inline constexpr char kNcSetupMach8Mitsubishi[] =
    "@tool|G54|G17|G90|G61.1|{T}{M}|{S} M3|G0 X0 Y0|G43 Z3 H{t}|@due|{C}|@start G0 X|G0 Z{Z}";
// 85
inline constexpr char kNcSetupHaas[] =
    "@tool|G54|G17|G90|{T}{M}|{S} M3|@start G0 X|G43 Z3 H{t}|@due|{C}";
// 94, 95
inline constexpr char kNcSetupPowerCut[] = "G90 G17|@tool|{T}{M}|{S} M03|@approach 0|@due";
// 96, in millimetres
inline constexpr char kNcSetupAxyz[] = "G90 G21 G17|@tool|{T}{M}|{S} M03|@approach 0|@due";
// 110
inline constexpr char kNcSetupCncGraf[] = "@tool|G90 G40 G17|{T}{M}|{S} M3|@due|@approach 1";
// The Mazak machining centres (28, 89).
inline constexpr char kNcSetupMazak[] =
    "@tool|G17 G40 G80 G90 G94 G98|{T}{M}|@approach 0|@due|{S} M3";
// Mach3 (86, 111).
inline constexpr char kNcSetupMach3[] =
    "@tool|G17|G40 G50 G80 G90 G91.1|{T}{M}|{S} M3|@start G0 X|@due|{C}";

}  // namespace pelo
