#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_program_end.h"

namespace pelo {

// isel formats: the intermediate format in micrometres and the node-point
// format.
inline constexpr NcControllerRow kIselControllers[] = {
    {9,
     {.Name = "isel-Zwischenformat",
      .Extension = ".NCP",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 999999,
      .Number = NcNumberForm::Micrometres,
      .Arc = NcArcForm::AbsoluteThenEnd,
      .ArcWord = NcArcWord::CwAbs,
      .Comment = {";", ""},
      .EndStopHook = NcEndStopsCoolantWords,
      .EndBlocks = "SPINDLE CW RPM0 TIME2000|PROGEND"}},
    {56,
     {.Name = "isel-Knotenpkt.MM2000",
      .Extension = ".NC",
      .ToolChangeCode = 3,
      .EndStopsAfterRetract = "M9",
      .EndBlocks = "S0 M5|M30"}},
    {106,
     {.Name = "isel-Zwi-Spec.COOLANT",
      .Extension = ".NCP",
      .ToolChangeCode = 3,
      .BlockNumberLimit = 999999,
      .Number = NcNumberForm::Micrometres,
      .Arc = NcArcForm::AbsoluteThenEnd,
      .ArcWord = NcArcWord::CwAbs,
      .Comment = {";", ""},
      .EndStopHook = NcEndStopsCoolantWords,
      .EndBlocks = "SPINDLE CW RPM0 TIME2000|PROGEND"}},
};

}  // namespace pelo
