#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Controllers with formats of their own: HALVEK, Kuhlmann, Cobalm, the wire
// machine, KOSY, XENETECH in inches and the DECKEL FP3NC in signed micrometres.
inline constexpr NcControllerRow kSpecialControllers[] = {
    {2, {"HALVEK", ".PGM", 3}, NcArcForm::EndThenRelativeFour},
    {5, {"Kuhlmann FDIN", ".PRG", 2}, NcArcForm::AbsoluteFourThenEnd},
    {31,
     {"Cobalm IDEA Plus", ".SBL", 1, "\r\n", 99999, 1, NcNumberForm::Two, NcPointMark::None, 1000},
     NcArcForm::CentreAfterEachAxis,
     NcArcWord::Cir},
    {38,
     {"FANUC O-MA Drahterod.", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::Point, 1000}},
    {48,
     {"KOSY - MAX Computer", ".KNC", 3, "\r\n", 99999, 1, NcNumberForm::EightCharacters,
      NcPointMark::None, 100},
     NcArcForm::EndThenRelativeFour},
    {78, {"HALVEK (Bohrzyklen)", ".PGM", 3}, NcArcForm::EndThenRelativeFour},
    {80,
     {"XENETECH (INCH)", ".CNC", 3, "\r\n", 99999, 1, NcNumberForm::Inches, NcPointMark::None,
      10000},
     NcArcForm::InchesFourThenEnd},
    {87,
     {"DECKEL FP3NC", ".TXT", 3, "\r\n", 9999, 1, NcNumberForm::SignedMicrometres,
      NcPointMark::None, 1000},
     NcArcForm::RelativeThenEnd},
};

inline constexpr NcCommentRow kSpecialComments[] = {
    {48, {";", ""}},
};

}  // namespace pelo
