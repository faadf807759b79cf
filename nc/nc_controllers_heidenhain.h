/*
 * Constant data only: two tables keyed by dialect number, one of controller rows and one of
 * comment marks. The row values are positional, so their order must follow the fields of
 * NcDialectInfo. Rows that stop after the tool-change code, such as 54, 68 and 99, take the
 * defaults for the rest. Dialect 1 has its own block end, so its blocks close with a blank, a star
 * and CR LF.
 */
#pragma once

#include "nc/nc_controller_row.h"

namespace pelo {

// Heidenhain controllers: the DIN/ISO one (1) and the conversational ones,
// whose block numbers stand without an N.
inline constexpr NcControllerRow kHeidenhainControllers[] = {
    {1,
     {"HEIDENHAIN DIN/ISO", ".DNC", 1, " *\r\n", 65535, 1},
     NcArcForm::AbsoluteThenEnd,
     NcArcWord::G02},
    {22, {"HEIDENHAIN Dialog", ".HNC", 1, "\r\n", 99999, 0}, NcArcForm::ConversationalWithR},
    {47, {"HEIDENH.DIALOG TNC407", ".H", 1, "\r\n", 99999, 0}, NcArcForm::ConversationalWithR},
    {54, {"HEID.Dial. HermleC800", ".H", 1}, NcArcForm::ConversationalWithR},
    {68, {"Heidenh.Dial. iTNC530", ".H", 1}, NcArcForm::Conversational},
    {69, {"Heidenh.Dial. TNC426", ".H", 1, "\r\n", 99999, 0}, NcArcForm::Conversational},
    {70, {"Heidenh.Dial. TNC150", ".NC", 1, "\r\n", 99999, 0}, NcArcForm::Conversational},
    {71, {"Heidenh.Dial. TNC155", ".NC", 1, "\r\n", 99999, 0}, NcArcForm::Conversational},
    {73, {"Heid.Dia.T426 Auto.WW", ".H", 1, "\r\n", 99999, 0}, NcArcForm::Conversational},
    {93, {"HEIDENHAIN TNC320 o.Z", ".H", 1, "\r\n", 99999, 0}, NcArcForm::Conversational},
    {99, {"Heidenh.iTNC530-DMU50", ".H", 1}, NcArcForm::Conversational},
    {105, {"Heidenh.Dial.TNC426_1", ".H", 1, "\r\n", 99999, 0}, NcArcForm::Conversational},
};

// Each number here also has a row above; 1, 22, 47, 54, 70 and 71 have no entry.
inline constexpr NcCommentRow kHeidenhainComments[] = {
    {68, {";", ""}}, {69, {";", ""}}, {73, {";", ""}},
    {93, {";", ""}}, {99, {";", ""}}, {105, {";", ""}},
};

}  // namespace pelo
