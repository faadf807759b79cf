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
struct IsoDialectRow {
  const char* lineEnd;
  const char* commentOpen;  // nullptr: the dialect has no comments
  const char* commentClose;
  const char* firstLine;  // written before everything else; nullptr: none
  IsoNumberForm numbers;
  bool numberEveryLine;  // every line its block number, not only the first of a block
  IsoToolWord toolWord;
  NcSpindleWord spindleWord;  // SInteger, PercentOf54000 or SpindleCw
  NcFeedWord feedWord;        // MmPerMinute, MetresPerMinute, MmPerSecond or Velocity
  const char* wordPrefix;     // before the spindle and feed words ("G11 ")
  NcYWordForm yWord;          // Y, or Z with the Z axis written as Y
  const char* rotaryLetter;   // the second axis in rotary mode; "" writes nothing
  const char* coolantOn;      // the spindle-on word with the coolant on
  const char* coolantOff;     // and without
  const char* rapidPrefix;
  const char* feedPrefix;
  bool wordsOnOwnLines;  // the spindle and feed words of a feed move on lines of their own
  IsoSpindleOnPlace spindleOn;
  const char* header;
  const char* toolChange;
  const char* stopLines;
  const char* endLines;
};

inline constexpr int kIsoDialectCount = 15;
const IsoDialectRow& IsoDialect(int dialect);

}  // namespace pelo
