/*
 * Gives compile-time rows of settings for a group of controllers, each row opened by the
 * controller's number, and a second table that adds comment marks under the same numbers. The
 * values are positional: row 26 has to spell out "\r\n", 99999 and 1 to reach its number form, so
 * a value inserted in the middle shifts those behind it. The name in row 40 is split into two
 * literals because the hex escape \xF6 would otherwise swallow the letters "de" as further digits.
 */
#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// G-code controllers that call the tool length compensation (G43 H) or
// return to the reference point at a tool change.
inline constexpr NcControllerRow kLengthCompControllers[] = {
    {7, {"ANDRONIC", ".ISO", 1}, NcArcForm::AbsoluteFourThenEnd},
    {12, {"ALLEN BRADLEY", "", 1}, NcArcForm::AbsoluteFourThenEnd},
    {24, {"FANUC O-MD", ".TXT", 1, ";\r\n", 99999, 1}},
    {26,
     {"MaxNC", ".T", 1, "\r\n", 99999, 1, NcNumberForm::FourKeepOne, NcPointMark::None, 10000},
     NcArcForm::EndThenRelativeFour},
    {27,
     {"ROTEX / Mitsubishi", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
      1000}},
    {40,
     {"R\xF6"
      "ders RMS6 Gravur",
      ".ROD", 3, "\r\n", 999999999, 1},
     NcArcForm::AbsoluteFourThenEnd},
    {42,
     {"FANUC / HITACHI SEIKI", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::PointZero, 1000},
     NcArcForm::AbsoluteThreeThenEnd},
    {43,
     {"FADAL VMC4020HT", ".NC", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
      1000}},
    {50, {"CHARLYROBOT GPilote", ".ISO", 3}, NcArcForm::AbsoluteThreeThenEnd},
    {61,
     {"Kitamura Mycenter-5x", ".ISO", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::Point, 1000}},
    {62, {"FAGOR LNC500 Ka.Dorun", "", 1}, NcArcForm::EndThenRelativeFour},
    {63, {"Andronic/8V Mikromat", ".HS1", 1}, NcArcForm::AbsoluteFourThenEnd},
    {65, {"MACH 8 - Mitsubishi", ".PRG", 1}, NcArcForm::RelativeThreeThenEnd},
    {67, {"Philips 3000", ".NC", 1, "\r\n", 8999, 1}, NcArcForm::EndThenAbsoluteThree},
    {76, {"BEAMICON", ".TXT", 1}, NcArcForm::RelativeFourThenEnd},
    {77, {"ANDRONIC KM2060", ".ISO", 1}, NcArcForm::AbsoluteFourThenEnd},
    {84,
     {"OKUMA OSP-U100M", ".MIN", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
      1000}},
    {85, {"ME HAAS", ".TXT", 1}, NcArcForm::RelativeThreeThenEnd},
    {90,
     {"FANUC Ser.31i Mod.A5", ".TAP", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
      NcPointMark::Point, 1000}},
    {98, {"DECKEL Dialog4 (86)", ".TAP", 3}, NcArcForm::RelativeThreeThenEnd},
};

// Each number here also has a row above. The pair is the text before and behind a comment: 50
// turns ABC into "( ABC )", while 40 puts "//" in front and nothing behind.
inline constexpr NcCommentRow kLengthCompComments[] = {
    {12, {";", ""}}, {40, {"//", ""}}, {50, {"( ", " )"}}, {62, {"/*", "*/"}}, {84, {"/", ""}},
};

}  // namespace pelo
