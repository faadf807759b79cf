#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Siemens controllers (8M, 810, 840D main and sub programs) and the
// machines that run the Siemens or Fanuc lathe forms of Spinner and Portatec.
inline constexpr NcControllerRow kSiemensControllers[] = {
    {34, {.Name = "Siemens 8M", .Extension = ".DID", .ToolChangeCode = 1}},
    {35, {.Name = "Siemens 8M Unterprog.", .Extension = ".DID", .ToolChangeCode = 1}},
    {36,
     {.Name = "Siemens 840D-LANG", .Extension = ".MPF", .ToolChangeCode = 1, .Comment = {";", ""}}},
    {51,
     {.Name = "Siemens 810",
      .Extension = ".MPF",
      .ToolChangeCode = 3,
      .ArcWord = NcArcWord::G02,
      .Comment = {";", ""}}},
    {64,
     {.Name = "Siemens 840D-Unterpr.",
      .Extension = ".SPF",
      .ToolChangeCode = 1,
      .Comment = {";", ""}}},
    {72,
     {.Name = "Siemens 840D-Standard",
      .Extension = ".MPF",
      .ToolChangeCode = 1,
      .Comment = {";", ""}}},
    {74,
     {.Name = "Spinner PD Umfang840D",
      .Extension = ".MPF",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AxisCentreKJ}},
    {75,
     {.Name = "Spinner PD Stirn 840D",
      .Extension = ".MPF",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AxisCentreIJ}},
    {83,
     {.Name = "Portatec-S840D",
      .Extension = ".MPF",
      .ToolChangeCode = 1,
      .BlockNumberLimit = 999999999,
      .Comment = {";", ""}}},
    {102,
     {.Name = "SpinnerPD UmfFanuc18i",
      .Extension = "",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AbsoluteFourThenEnd}},
    {103,
     {.Name = "SpinnerPD StiFanuc18i",
      .Extension = "",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::RelativeThreeThenEnd,
      .ArcWord = NcArcWord::G02}},
};

}  // namespace pelo
