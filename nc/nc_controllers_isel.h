#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// isel formats: the intermediate format in micrometres and the node-point
// format.
inline constexpr NcControllerRow kIselControllers[] = {
    {9,
     {"isel-Zwischenformat", ".NCP", 3, "\r\n", 999999, 1, NcNumberForm::Micrometres,
      NcPointMark::None, 1000},
     NcArcForm::AbsoluteThenEnd,
     NcArcWord::CwAbs},
    {56, {"isel-Knotenpkt.MM2000", ".NC", 3}},
    {106,
     {"isel-Zwi-Spec.COOLANT", ".NCP", 3, "\r\n", 999999, 1, NcNumberForm::Micrometres,
      NcPointMark::None, 1000},
     NcArcForm::AbsoluteThenEnd,
     NcArcWord::CwAbs},
};

inline constexpr NcCommentRow kIselComments[] = {
    {9, {";", ""}},
    {106, {";", ""}},
};

}  // namespace pelo
