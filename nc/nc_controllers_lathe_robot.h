#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Lathes and robots: the Mazak lathe, the KUKA robot and the PC-NC lathe.
inline constexpr NcControllerRow kLatheRobotControllers[] = {
    {32,
     {"Mazak Drehm.Mark 1-3", ".EIA", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::Point, 1000}},
    {44, {"KUKA Roboter", ".TXT", 3}, NcArcForm::ThroughMiddle, NcArcWord::Circ},
    {100, {"WinPC-NC Drehmaschine", ".NC", 1}, NcArcForm::AbsoluteFourThenEnd},
};

}  // namespace pelo
