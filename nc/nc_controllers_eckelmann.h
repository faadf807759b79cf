#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Eckelmann controllers and their PASO and multi-axis forms.
inline constexpr NcControllerRow kEckelmannControllers[] = {
    {20, {"Eckelmann (ME)", ".DIN", 1}},         {39, {"Eckelmann MAchsen(ME)", ".DIN", 1}},
    {55, {"Eckelmann-NCMind", ".DIN", 1}},       {59, {"Eckelmann PASO", ".DIN", 1}},
    {66, {"Eckelmann FLEXICAM C.", ".DIN", 1}},  {88, {"Portatec Eckelmann EC", ".DIN", 1}},
    {91, {"Eckelm.PASO ECCPU 502", ".DIN", 1}},  {101, {"Eckelm.ExC66 Nutzentr", ".DIN", 1}},
    {108, {"Eckelm. MAchsen(Paso)", ".DIN", 1}}, {109, {"Eckelm. 3Achsen(Paso)", ".DIN", 1}},
};

}  // namespace pelo
