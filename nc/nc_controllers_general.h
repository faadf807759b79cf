#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// General G-code (DIN/ISO) controllers: set-up, tool change and end pieces
// of the common form.
inline constexpr NcControllerRow kGeneralControllers[] = {
    {0, {"DIN / ISO", "", 3}},
    {3, {"EBERLE", ".NC", 3}},
    {4,
     {"BOSTOMATIC", ".TXT", 3, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000}},
    {6, {"DECKEL Dialog11", ".NC", 1}},
    {8, {"HEIDENHAIN Cont12", ".ISO", 3}},
    {10, {"DIGMA-PC", ".ISO", 1}},
    {11, {"MAHO-PHILIPS 432", ".TXT", 1}},
    {13, {"MOVTEC", ".NC", 1}},
    {14, {"HECKERT", ".TXT", 3}},
    {15, {"BENCHMAN 4000", ".TXT", 1}},
    {16,
     {"M\xE9"
      "canum\xE9"
      "ric",
      ".ISO", 1}},
    {17, {"WABECO", ".ISO", 3}},
    {18, {"Proteo FAGOR 8050M", ".TXT", 1}},
    {19, {"DIGMA PC HSM4", ".ISO", 1}},
    {21, {"VENTURE", ".CNC", 1}},
    {23,
     {"Walter-Seibu", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::ThreeKeepOne, NcPointMark::None,
      1000}},
    {25, {"MultiCam", ".CNC", 1, "\r\n", 99999, 1, NcNumberForm::Four, NcPointMark::None, 10000}},
    {28,
     {"Mazak Bearbeitungsz.", ".EIA", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::Point, 1000}},
    {29,
     {"K\xD6"
      "BLER CNC bis 1990",
      ".CNC", 1}},
    {30,
     {"FIDIA no TOOL", ".TXT", 1, "\r\n", 999999999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
      1000}},
    {33, {"FIDIA", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000}},
    {37, {"BES-Grav", ".DIN", 1, "\r\n", 999999999, 1}},
    {41, {"AutoGrav", ".NC", 1}},
    {45, {"FlexiCAM", ".CNC", 1, "\r\n", 99999, 1, NcNumberForm::Four, NcPointMark::None, 10000}},
    {46, {"TESSAVIND V4", ".TXT", 1}},
    {49, {"BOSCH CC220", ".TXT", 3}},
    {52, {"SELCA ISPER", ".DAT", 3}},
    {53, {"MAHO MH600", ".TXT", 1}},
    {57, {"MACH 2/3/4 Mitsubishi", ".PRG", 1}},
    {58, {"WinPC-NC / PC-NC", ".NC", 1}},
    {60,
     {"Mazak M2 UP", ".EIA", 3, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000}},
    {79, {"S&H CNC", ".GIO", 3}},
    {81,
     {"Multicam G41/42", ".CNC", 1, "\r\n", 99999, 1, NcNumberForm::Four, NcPointMark::None,
      10000}},
    {82, {"Step Four", ".S4G", 1}},
    {86, {"Mach3", ".TAP", 1}},
    {89,
     {"Mazak Mazatrol U-Prog", ".EIA", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::Point, 1000}},
    {92, {"PNC1 / Sicom 3000", ".NC", 1}},
    {94, {"PowerCut", ".CNC", 1}},
    {95, {"VicCam", ".NC", 1}},
    {96, {"AXYZ", ".TXT", 1}},
    {97, {"Maho MH600-432", ".TXT", 1}},
    {104, {"Cosign", ".NC", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000}},
    {107, {"WinPC-NC Spec.Snnnn=Z", ".NC", 1}},
    {110, {"cncGraF (Tusmedo)", ".NC", 1}},
    {111, {"Mach3 Spec.Snnnn=Z", ".TAP", 1}},
};

}  // namespace pelo
