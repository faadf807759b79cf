/*
 * Holds one constant row per dialect and hands it out by number. A row names just what departs
 * from the member defaults of IsoDialectRow, so row 0 is the plain dialect with stop lines added.
 * The driver splits the header, tool change, stop and end texts into lines and fills their tokens
 * from its job context, and it looks up the remaining members as it forms words and lines. Nothing
 * writes to the table, so a number gives the same row throughout a job.
 */
#include "machine/din_file_dialects.h"

namespace pelo {

namespace {

using N = IsoNumberForm;
using On = IsoSpindleOnPlace;

// The newline parts two program lines; the driver closes each with the row's own lineEnd, so the
// texts carry none.
constexpr const char* kStopCoolantAndSpindle = "M9\nS0";
constexpr const char* kStopCoolantAndM5 = "M9\nM5";

// The index is the dialect number a machine file stores, so a row inserted in the middle would
// renumber those after it. The initialisers must follow the member order of IsoDialectRow. {ON}
// and {FEED0} work only as a whole line; inside a longer one they would be written out literally.
// {T} also records the tool as written: a tool change text without it would run again at the next
// rapid. Rows 8, 9 and 10 leave it out of the header, so the first rapid can still bring the tool
// change text.
constexpr IsoDialectRow kRows[kIsoDialectCount] = {
    // 0
    {.stopLines = kStopCoolantAndSpindle},
    // 1
    {.lineEnd = " *\r\n",
     .rotaryLetter = " B",
     .coolantOn = "M13",
     .coolantOff = "M3",
     .header = "%{NAME} G71\nG30 G17 X{0} Y{0} Z{0}\nG31 G90 X{AX} Y{AY} Z{AZ}\n"
               "{T} G17 {S} M6\n{ON}\nG0 G40 G90 {START}",
     .toolChange = "{RETRACT G0 Z}\n{T} G17 {S} M6\nG0 G40 G90{WORDS}\n{FEED0}",
     .endLines = "M30\nN9999 %{NAME} G71"},
    // 2
    {.spindleOn = On::OwnLine,
     .header = "G90\nG52\n{T}\n{S}\n{ON}\nG0 {START}\nG1 Z0 {F0.8}",
     .toolChange = "{RETRACT G0 Z}\n{T}\n{S}\n?rotary:G0 {HOMEXY}\n?rotary:G0 X{HOMEX}{LASTROT}\n"
                   "?plain:G0 {LASTXY}\nG1{WORDS} {F0.8}",
     .endLines = "M9\nM30"},
    // 3
    {.commentOpen = ";",
     .commentClose = "",
     .firstLine = "IMF_PBL",
     .feedWord = NcFeedWord::MetresPerMinute,
     .header = "%\n{T} {S}\n{ON}\nG0 G90 {START}\n{FEED0}",
     .stopLines = kStopCoolantAndSpindle,
     .endLines = "#"},
    // 4
    {.numbers = N::DecimalsWithPoint,
     .spindleWord = NcSpindleWord::PercentOf54000,
     .rapidPrefix = "R",
     .header = "G90\nR {START}\nR Z10.\nM05\nG49 R\nM1201\n{T} M06\nG48 R\nM03 {S} R Z0.0",
     .toolChange = "{RETRACT R Z}\nM05\nG49 R\nM1201\n{T} M06\nG48 R\nM03 {S} R{WORDS}",
     .stopLines = kStopCoolantAndM5,
     .endLines = "M2"},
    // 5
    {.rotaryLetter = " B",
     .header = "G98 X{0} Y{0} Z{0} I{AX} J{AY} K{AZ}\n{T} G17{TC}\n{S} M3\n{ON}\n"
               "G0 G40 G90 {START}",
     .toolChange = "{RETRACT G0 Z}\nS0 M0\n{T}{TC}\n{S} M3\n{MOVE G0}"},
    // 6
    {.commentOpen = nullptr,
     .commentClose = nullptr,
     .toolWord = IsoToolWord::TOrTTFrom1000,
     .coolantOn = "M3 M8",
     .coolantOff = "M3",
     .header = "{NAME}*%\nG64 G17 G90 {S} M3 {T}\n{ON}\nG0 {START}",
     .toolChange = "{RETRACT G0 Z}\n{T} {S} M6\n{MOVE G0}",
     .endLines = "M30\n?\n0000"},
    // 7
    {.wordPrefix = "G11 ",
     .rotaryLetter = "",
     .coolantOn = "G13 M8",
     .coolantOff = "G13 M9",
     .header = "H<R7>=\nP1000\nG13 M5\n{T} G17 {S} M6\n{ON}\nM3\nG0 G40 G90 {START}",
     .toolChange = "{RETRACT G0 Z}\nG13 M5\n{T} {S} M6\nM3\n{MOVE G0}",
     .endLines = "G13 M9\nM5\n%"},
    // 8
    {.rotaryLetter = " C",
     .coolantOn = "M3 M8",
     .coolantOff = "M3",
     .header = "%1\nG0 G90 {START}",
     .toolChange = "{RETRACT G0 Z}\n{T} {S} M3\n{MOVE G0}",
     .stopLines = kStopCoolantAndM5},
    // 9
    {.commentOpen = ";",
     .commentClose = "",
     .firstLine = "IMF_PBL",
     .numbers = N::Micrometres,
     .numberEveryLine = true,
     .toolWord = IsoToolWord::GetTool,
     .spindleWord = NcSpindleWord::SpindleCw,
     .feedWord = NcFeedWord::Velocity,
     .coolantOn = "COOLANT ON",
     .coolantOff = "COOLANT OFF",
     .rapidPrefix = "FASTABS",
     .feedPrefix = "MOVEABS",
     .wordsOnOwnLines = true,
     .spindleOn = On::OwnLine,
     .header = "FASTVEL 16700\nFASTABS {START}",
     .toolChange = "{RETRACT FASTABS Z}\n{T}\n{S}\n{MOVE FASTABS}\n{FEED0}",
     .endLines = "PROGEND"},
    // 10: the first tool is in the spindle already.
    {.coolantOn = "M3 M8",
     .coolantOff = "M3",
     .header = "%1\nG0 G90 {START}",
     .toolChange = "?later:{RETRACT G0 Z}\n?later:M6\n{T} {S} M3\n{MOVE G0}",
     .stopLines = kStopCoolantAndM5},
    // 11: Y and Z trade letters.
    {.commentOpen = nullptr,
     .commentClose = nullptr,
     .yWord = NcYWordForm::Z,
     .coolantOff = "M9",
     .header = "%PM9000\nN9000\nG18 {T} M6\nG40 {S} M3\n{ON}\nG0 {START}",
     .toolChange = "{RETRACT G0 Y}\n{T} {S} M6\n{MOVE G0}",
     .endLines = "M30\n\x04"},
    // 12
    {.commentOpen = ";",
     .commentClose = "",
     .coolantOn = "M36",
     .spindleOn = On::G0LineBeforeMove,
     .header = "G00\n(UOT,1,X0,Y0,Z-200)\nG17\nM05 S0\nG79 Z0\n{T} M6\nh1\nM3 {S}\nG00 G90\n{ON}\n"
               "G0 {START}",
     .toolChange = "{RETRACT G0 Z}\n?coolant:M37\nM5 S0\nh0\nG79 Z0\n{T} M6\nh{TOOL}\nM3 {S}\n"
                   "{MOVE G0}",
     .stopLines = "G0 M05 S0\n?coolant:M37\nh0\nG79 Z0"},
    // 13
    {.feedWord = NcFeedWord::MmPerSecond, .stopLines = kStopCoolantAndSpindle},
    // 14
    {.commentOpen = nullptr,
     .commentClose = nullptr,
     .coolantOff = "M9",
     .header = "{T} L31\nM3 {S}\nM41\n{ON}\nG0 {START}",
     .toolChange = "{RETRACT G0 Z}\n{T} L31\nM3 {S}\n{MOVE G0}",
     .stopLines = kStopCoolantAndSpindle,
     .endLines = "M02\n!"},
};

}  // namespace

// The reference points into the constant table, so it stays valid and may be fetched again for
// every word, as the driver does.
const IsoDialectRow& IsoDialect(int dialect) {
  // Both bounds are tested before indexing: 14 gives the last row, while -1 and 15 give row 0.
  // IsoBeginJob makes the same choice earlier in order to log it.
  return kRows[dialect >= 0 && dialect < kIsoDialectCount ? dialect : 0];
}

}  // namespace pelo
