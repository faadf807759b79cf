#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Controllers with formats of their own: HALVEK, Kuhlmann, Cobalm, the wire
// machine, KOSY, XENETECH in inches and the DECKEL FP3NC in signed micrometres.
inline constexpr NcControllerRow kSpecialControllers[] = {
    {2,
     {.Name = "HALVEK",
      .Extension = ".PGM",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::EndThenRelativeFour}},
    {5,
     {.Name = "Kuhlmann FDIN",
      .Extension = ".PRG",
      .ToolChangeCode = 2,
      .Arc = NcArcForm::AbsoluteFourThenEnd}},
    {31,
     {.Name = "Cobalm IDEA Plus",
      .Extension = ".SBL",
      .ToolChangeCode = 1,
      .Number = NcNumberForm::Two,
      .Arc = NcArcForm::CentreAfterEachAxis,
      .ArcWord = NcArcWord::Cir}},
    {38,
     {.Name = "FANUC O-MA Drahterod.",
      .Extension = ".TXT",
      .ToolChangeCode = 1,
      .Point = NcPointMark::Point}},
    {48,
     {.Name = "KOSY - MAX Computer",
      .Extension = ".KNC",
      .ToolChangeCode = 3,
      .Number = NcNumberForm::EightCharacters,
      .StepsPerMm = 100,
      .Arc = NcArcForm::EndThenRelativeFour,
      .Comment = {";", ""}}},
    {78,
     {.Name = "HALVEK (Bohrzyklen)",
      .Extension = ".PGM",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::EndThenRelativeFour}},
    {80,
     {.Name = "XENETECH (INCH)",
      .Extension = ".CNC",
      .ToolChangeCode = 3,
      .Number = NcNumberForm::Inches,
      .StepsPerMm = 10000,
      .Arc = NcArcForm::InchesFourThenEnd}},
    {87,
     {.Name = "DECKEL FP3NC",
      .Extension = ".TXT",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 9999,
      .Number = NcNumberForm::SignedMicrometres,
      .Arc = NcArcForm::RelativeThenEnd}},
};

}  // namespace pelo
