#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_program_end.h"

namespace pelo {

// Lathes and robots: the Mazak lathe, the KUKA robot and the PC-NC lathe.
inline constexpr NcControllerRow kLatheRobotControllers[] = {
    {32,
     {.Name = "Mazak Drehm.Mark 1-3",
      .Extension = ".EIA",
      .ToolChangeCode = 1,
      .Point = NcPointMark::Point,
      .EndCoolantOff = "M9",
      .EndCoolantPlace = NcEndCoolantPlace::AfterRetract,
      .EndStopsAfterRetract = "M212",
      .EndCodes = NcEndLatheHome}},
    {44,
     {.Name = "KUKA Roboter",
      .Extension = ".TXT",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::ThroughMiddle,
      .ArcWord = NcArcWord::Circ,
      .EndCodes = NcEndRobotHome}},
    {100,
     {.Name = "WinPC-NC Drehmaschine",
      .Extension = ".NC",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AbsoluteFourThenEnd,
      .EndCoolantOff = "M9",
      .EndStops = "M5",
      .EndPark = NcEndPark::XYBlock}},
};

}  // namespace pelo
