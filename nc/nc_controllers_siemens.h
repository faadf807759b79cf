#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Siemens controllers (8M, 810, 840D main and sub programs) and the
// machines that run the Siemens or Fanuc lathe forms of Spinner and Portatec.
inline constexpr NcControllerRow kSiemensControllers[] = {
    {34, {"Siemens 8M", ".DID", 1}},
    {35, {"Siemens 8M Unterprog.", ".DID", 1}},
    {36, {"Siemens 840D-LANG", ".MPF", 1}},
    {51, {"Siemens 810", ".MPF", 3}, NcArcForm::EndThenRelative, NcArcWord::G02},
    {64, {"Siemens 840D-Unterpr.", ".SPF", 1}},
    {72, {"Siemens 840D-Standard", ".MPF", 1}},
    {74, {"Spinner PD Umfang840D", ".MPF", 1}, NcArcForm::AxisCentreKJ},
    {75, {"Spinner PD Stirn 840D", ".MPF", 1}, NcArcForm::AxisCentreIJ},
    {83, {"Portatec-S840D", ".MPF", 1, "\r\n", 999999999, 1}},
    {102, {"SpinnerPD UmfFanuc18i", "", 1}, NcArcForm::AbsoluteFourThenEnd},
    {103, {"SpinnerPD StiFanuc18i", "", 1}, NcArcForm::RelativeThreeThenEnd, NcArcWord::G02},
};

inline constexpr NcCommentRow kSiemensComments[] = {
    {36, {";", ""}}, {51, {";", ""}}, {64, {";", ""}}, {72, {";", ""}}, {83, {";", ""}},
};

}  // namespace pelo
