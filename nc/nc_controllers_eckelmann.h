#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Eckelmann controllers and their PASO and multi-axis forms.
inline constexpr NcControllerRow kEckelmannControllers[] = {
    {20, {"Eckelmann (ME)", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {39, {"Eckelmann MAchsen(ME)", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {55, {"Eckelmann-NCMind", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {59, {"Eckelmann PASO", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {66, {"Eckelmann FLEXICAM C.", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {88, {"Portatec Eckelmann EC", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {91, {"Eckelm.PASO ECCPU 502", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {101, {"Eckelm.ExC66 Nutzentr", ".DIN", 1}, NcArcForm::AbsoluteFourAfterM14},
    {108, {"Eckelm. MAchsen(Paso)", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
    {109, {"Eckelm. 3Achsen(Paso)", ".DIN", 1}, NcArcForm::RelativeThreeThenEnd},
};

}  // namespace pelo
