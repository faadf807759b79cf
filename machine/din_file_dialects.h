#pragma once
// The fifteen dialects of the DIN/ISO file driver as rows: their words, and
// the lines of their header, tool change, stop and end as piece texts. The
// word forms the NC output also knows use its enums.
#include <cstdint>

#include "nc/nc_head_forms.h"
#include "nc/nc_word_forms.h"

namespace pelo {

// How a dialect writes a length: up to 3 decimals without trailing zeros,
// the same with a point always, or whole micrometres.
enum class IsoNumberForm : std::uint8_t { Decimals, DecimalsWithPoint, Micrometres };

// The tool word: "T" n; the same with "TT" (n - 1000) from 1000 on;
// "GETTOOL " n.
enum class IsoToolWord : std::uint8_t { T, TOrTTFrom1000, GetTool };

// Where the spindle-on word goes with the first feed move after a tool
// change: at the end of the move's line, on a line of its own before it, or
// on a "G0" line of its own with the move's words on a "G1" line after it.
enum class IsoSpindleOnPlace : std::uint8_t { InMove, OwnLine, G0LineBeforeMove };

// A piece text holds one line per "\n"-separated part. In a line, {T} is the
// tool word, {S} the spindle word, {F0.8} the feed word of 0.8 m/min,
// {START} "X" x " Y" y of the start position, {0} a zero, {AX} {AY} {AZ} the
// work area, {NAME} the program name, {TC} the tool-change word (" M06" with
// the automatic tool changer, else " M66"), {TOOL} the tool's number,
// {WORDS} the axis words of the move being written, {LASTXY} "X" x " Y" y
// of the last position, {HOMEXY} the same of the start position, {HOMEX} its
// x, {LASTROT} the rotary word of the last y. A part "{ON}" marks the
// spindle-on word pending, "{FEED0}" forgets the feed written,
// "{RETRACT prefix}" rises to the safe height with the prefix, and
// "{MOVE prefix}" writes the axis words behind the prefix when there are
// any. A part may start with a condition: "?coolant:" with the coolant on,
// "?rotary:" and "?plain:" with and without the rotary axis, "?later:" from
// the second tool change on.
// The header, tool change and stop lines most dialects share.
inline constexpr const char* kIsoPlainHeader = "{T} G17 {S} M6\n{ON}\nG0 G40 G90 {START}";
inline constexpr const char* kIsoPlainToolChange = "{RETRACT G0 Z}\n{T} {S}\n{MOVE G0}";

// A row gives what its dialect does differently from these.
struct IsoDialectRow {
  const char* lineEnd = "\r\n";
  const char* commentOpen = "(";  // nullptr: the dialect has no comments
  const char* commentClose = ")";
  const char* firstLine = nullptr;  // written before everything else
  IsoNumberForm numbers = IsoNumberForm::Decimals;
  bool numberEveryLine = false;  // every line its block number, not only a block's first
  IsoToolWord toolWord = IsoToolWord::T;
  NcSpindleWord spindleWord = NcSpindleWord::SInteger;  // or PercentOf54000, SpindleCw
  NcFeedWord feedWord = NcFeedWord::MmPerMinute;        // or MetresPerMinute, MmPerSecond, Velocity
  const char* wordPrefix = "";                          // before the spindle and feed words
  NcYWordForm yWord = NcYWordForm::Y;                   // or Z, with the Z axis written as Y
  const char* rotaryLetter = " A";  // the second axis in rotary mode; "" writes nothing
  const char* coolantOn = "M8";     // the spindle-on word with the coolant on
  const char* coolantOff = "";      // and without
  const char* rapidPrefix = "G0";
  const char* feedPrefix = "G1";
  bool wordsOnOwnLines = false;  // a feed move's spindle and feed words on lines of their own
  IsoSpindleOnPlace spindleOn = IsoSpindleOnPlace::InMove;
  const char* header = kIsoPlainHeader;
  const char* toolChange = kIsoPlainToolChange;
  const char* stopLines = "";
  const char* endLines = "M30";
};

inline constexpr int kIsoDialectCount = 15;
const IsoDialectRow& IsoDialect(int dialect);

}  // namespace pelo
