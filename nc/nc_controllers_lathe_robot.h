#pragma once

#include "nc/nc_controller_row.h"
#include "nc/nc_setup_gcode.h"
#include "nc/nc_setup_siemens.h"
#include "nc/nc_setup_special.h"

namespace pelo {

// Lathes and robots: the Mazak lathe, the KUKA robot and the PC-NC lathe.
inline constexpr NcControllerRow kLatheRobotControllers[] = {
    {32,
     {.Name = "Mazak Drehm.Mark 1-3",
      .Extension = ".EIA",
      .ToolChangeCode = 1,
      .Point = NcPointMark::Point,
      .Setup = NcSetupMazakLathe}},
    {44,
     {.Name = "KUKA Roboter",
      .Extension = ".TXT",
      .ToolChangeCode = 3,
      .Arc = NcArcForm::ThroughMiddle,
      .ArcWord = NcArcWord::Circ,
      .Setup = NcSetupKukaRobot}},
    {100,
     {.Name = "WinPC-NC Drehmaschine",
      .Extension = ".NC",
      .ToolChangeCode = 1,
      .Arc = NcArcForm::AbsoluteFourThenEnd,
      .Setup = NcSetupWinPcNcLathe}},
};

}  // namespace pelo
