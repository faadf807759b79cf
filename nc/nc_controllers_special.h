#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_setup_gcode.h"
#include "nc/nc_setup_special.h"

namespace pelo {

// Controllers with formats of their own: HALVEK, Kuhlmann, Cobalm, the wire
// machine, KOSY, XENETECH in inches and the DECKEL FP3NC in signed micrometres.
inline constexpr NcControllerRow kSpecialControllers[] = {
    {2,
     {.Name = "HALVEK",
      .Extension = ".PGM",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::EndThenRelativeFour,
      .Setup = NcSetupHalvek}},
    {5,
     {.Name = "Kuhlmann FDIN",
      .Extension = ".PRG",
      .ToolChangeCode = 2,
      .Arc = NcArcForm::AbsoluteFourThenEnd,
      .Setup = NcSetupKuhlmann}},
    {31,
     {.Name = "Cobalm IDEA Plus",
      .Extension = ".SBL",
      .ToolChangeCode = 1,
      .Number = NcNumberForm::Two,
      .Arc = NcArcForm::CentreAfterEachAxis,
      .ArcWord = NcArcWord::Cir,
      .Setup = NcSetupCobalm}},
    {38,
     {.Name = "FANUC O-MA Drahterod.",
      .Extension = ".TXT",
      .ToolChangeCode = 1,
      .Point = NcPointMark::Point,
      .Setup = NcSetupFanucWireEdm}},
    {48,
     {.Name = "KOSY - MAX Computer",
      .Extension = ".KNC",
      .ToolChangeCode = 3,
      .Number = NcNumberForm::EightCharacters,
      .StepsPerMm = 100,
      .Arc = NcArcForm::EndThenRelativeFour,
      .Comment = {";", ""},
      .SetupPieces = "G74|@tool|M06 {T}|M25 {S}|M10 O6.1|M10 O2.1|@due|@approach 2"}},
    {78,
     {.Name = "HALVEK (Bohrzyklen)",
      .Extension = ".PGM",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::EndThenRelativeFour,
      .Setup = NcSetupHalvek}},
    {80,
     {.Name = "XENETECH (INCH)",
      .Extension = ".CNC",
      .ToolChangeCode = 3,
      .Number = NcNumberForm::Inches,
      .StepsPerMm = 10000,
      .Arc = NcArcForm::InchesFourThenEnd,
      .SetupPieces =
          "M90|G75|G0 G40 G90 X0 Y0|G0 G40 G90 X1 Y1 C01|@start G0 X|@tool|{T}|M11|@approach 2"}},
    {87,
     {.Name = "DECKEL FP3NC",
      .Extension = ".TXT",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 9999,
      .Number = NcNumberForm::SignedMicrometres,
      .Arc = NcArcForm::RelativeThenEnd,
      .SetupPieces = "@tool|G90|{T}{M}|{S}|@start G00 X|@due|{C}"}},
};

}  // namespace pelo
