#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace pelo {

// The coolant words of a controller, "on" / "off" ("-": nothing).
enum class NcCoolantWords : std::uint8_t {
  M8M9,          // M8 / M9
  M8,            // M8 / -
  M08M09,        // M08 / M09
  M13M03,        // M13 / M03: coolant with the spindle on, the spindle alone
  Coded,         // M7 for coolant code 2, else M8 / M9
  CodedWithM50,  // M7 for coolant code 2, M50 for code 3, else M8 / M9
  M3M8,          // "M3 M8" / M3
  M3M7,          // "M3 M7" / M3
  M36,           // M36 / -
  M7M27,         // M7 / M27
  M7M9,          // M7 / M9
  M12M22,        // M12 / M22
  M70M71,        // M70 / M71
  M8DwellM9,     // "M8 G4 F4" / M9
  OutputO4,      // "M10 O4.1" / "M10 O4.0": output 4 switched
  ExtraOutputs,  // M8 / M9, with M50 / M51 and M52 / M53 for the extra outputs set
  OnChangeOnly,  // "COOLANT ON" / "COOLANT OFF", only when the state changes
  None,          // the controller has no coolant words
};

// The spindle word of a controller for the speed in effect.
enum class NcSpindleWord : std::uint8_t {
  S,               // S and the speed in the row's number form
  SpacedS,         // " S" and the speed in the row's number form
  SInteger,        // S and the whole speed
  SPlusInteger,    // "S+" and the whole speed
  S2Integer,       // "S2=" and the whole speed
  M3S,             // "M3 S" and the speed in the row's number form
  SpacedE,         // " E" and the speed in the row's number form
  P2000,           // " P2000=" and the speed in the row's number form
  PercentOf54000,  // " S" and the whole percent of 54000 1/min, the speed capped there
  UpTo127,         // " S" and the speed, capped at 127 with one warning per run
  SpindleCw,       // " SPINDLE CW RPM" and the whole speed, " TIME2000"
  SevBlocks,       // "SEV VV99" and the whole speed, then the blocks that wait for it
  ToolVariable,    // the job's speed variable of the tool while tool variables are on,
                   // else as SInteger
  U2400,           // U and the speed (4800 to 60000) in steps of 2400 1/min, to a tenth
  EParameter,      // " E=P713": the speed stands in a parameter
  S0,              // "S0": the S word of the moves carries z
  None,            // no spindle word
};

// The feed word of a controller for the feed in effect (metres per minute).
enum class NcFeedWord : std::uint8_t {
  MmPerMinute,         // " F" and mm/min in the row's number form
  MmPerMinuteInteger,  // " F" and whole mm/min
  MetresPerMinute,     // " F" and m/min in the row's number form
  MmPerSecond,         // " F" and mm/s in the row's number form
  MmPerSecondInteger,  // " F" and whole mm/s
  TenthMmPerSecond,    // " F" and whole tenths of mm/s
  Velocity,            // " VEL " and whole micrometres per second
  Fed,                 // " FED " and whole mm/min
  ToolVariable,        // the job's feed variable of the tool (XY or Z by the feed kind)
                       // while tool variables are on, else as MmPerMinuteInteger
  FParameter,          // " F=P711": the feed stands in a parameter
  None,                // no feed word
};

// Where a feed move puts the spindle word when the speed changed.
enum class NcMoveSpindle : std::uint8_t {
  InMove,         // after the move words, behind a blank
  InMoveWithM3,   // after the move words, behind a blank, with " M3"
  Block,          // a block of its own
  BlockWithM03,   // a block of its own with " M03"
  BlockWithM3,    // a block of its own with " M3"
  M3Block,        // a block "M3 " and the word
  G97Block,       // a block "G97 " and the word
  G0BlockWithM3,  // a block "G0 ", the word, " M3"
  G1Block,        // a block "G1" and the word
  InPart,         // into the spindle part of the conversational move block
  None,           // nowhere: the moves take no spindle word
};

// Where a feed move puts the feed word when the feed changed.
enum class NcMoveFeed : std::uint8_t {
  InMove,    // after the move words (also the word of an arc)
  Block,     // a block of its own before the move (also before an arc)
  AfterG27,  // after the move words, behind the G27 a new tool asks for
  G1Block,   // a block "G1" and the word
  InPart,    // into the feed part of the conversational move block
};

// Where a feed move puts the coolant words while a tool's coolant is due.
enum class NcMoveCoolant : std::uint8_t {
  InMove,         // after the move words, behind a blank
  Block,          // a block of its own before the move
  BlockWhenOn,    // a block of its own before the move, only while coolant is wanted
  G0BlockAndCut,  // a block "G0 " and the words (when there are any), then the cut as
                  // a block of its own: "G1" and the move words
  InPart,         // into the coolant part of the conversational move block, behind a blank
  Dropped,        // nowhere, and the coolant is no longer due
  Elsewhere,      // nowhere: the tool change or the program start writes it
};

// The block of a feed move.
enum class NcFeedMoveForm : std::uint8_t {
  G1,                // G1 and the words
  G01,               // G01 and the words
  G01AfterDOffset,   // G01 and the words, after the call of an announced D offset
  G1AfterM14,        // G1 and the words, after an M14 block before a run of them
  MoveAbs,           // MOVEABS and the words
  CoolantOnMoveAbs,  // MOVEABS and the words, after "COOLANT ON" when it is off
  L,                 // L and the words
  LWithParts,        // L, the words, then the feed, coolant and spindle parts
  LWithRAndParts,    // L, the words, " R", then the feed, coolant and spindle parts;
                     // an unchanged feed is " F", coolant not due " M"
  Lin,               // LIN and the words
  LinInBraces,       // "LIN {", the words, "}"
};

// The tool-call word of a controller for the tool in effect n.
enum class NcToolCallWord : std::uint8_t {
  T,                  // Tn
  TZeroByChangeCode,  // T0 while the change code of settings entry 2 is 2, else Tn
  TTAbove1000,        // Tn below 1000, TT and n - 1000 from there on
  TAndD,              // "Tn Dn"
  TTwoDigits,         // T and n with at least two digits
  TTwoDigitsTwice,    // T and n with at least two digits, twice
  TTEquals,           // "TT=n"
  TThenG27,           // Tn; the next cut writes G27 before its feed
  G00T,               // "G00 Tn"
  G17T,               // "G17 Tn"
  G0C,                // "G0 Cn"
  GetTool,            // "GETTOOL n"
  ToolCallZ,          // "TOOL CALL n Z"
  ToolCallW,          // "TOOL CALL n W"
  Comment,            // "(Werkzeug: Tn)"
  DOffsetAbove1000,   // "G00 Tn" (after M48 when a D offset was in effect); above 1000
                      // the D offset n - 1000 (M38 first), nothing when in effect
  Turret,             // the lathe's turret word by its changer type
  Named,              // T="name" of the tool, a substitute name for one without
  None,               // no tool call
};

// The tool-change M word of a controller by the change code of its settings
// entry (1 to 4).
enum class NcToolChangeM : std::uint8_t {
  M6,      // " M6", " M66", -, " M00"
  M06,     // " M06", " M66", -, " M00"
  M06OrM,  // " M06", " M66", " M", " M00"
  None,    // no tool-change M word
};

// The values the word forms write, shared by every writer of them; each
// writer rounds and formats them its own way.

// The speed a PercentOf54000 spindle word writes as 100; faster speeds are
// capped there.
inline constexpr double kNcPercentTopSpeed = 54000.0;
constexpr double NcSpindlePercent(double speed) {
  return std::min(speed, kNcPercentTopSpeed) * 100.0 / kNcPercentTopSpeed;
}

// The text of a SpindleCw word behind its blank, with the whole speed given.
inline std::string NcSpindleCwText(const std::string& rpm) {
  return "SPINDLE CW RPM" + rpm + " TIME2000";
}

// A feed of metres per minute in the unit its word form writes.
constexpr double NcFeedInUnit(NcFeedWord form, double metresPerMinute) {
  switch (form) {
    case NcFeedWord::MetresPerMinute:
      return metresPerMinute;
    case NcFeedWord::MmPerSecond:
    case NcFeedWord::MmPerSecondInteger:
      return metresPerMinute / 0.06;
    case NcFeedWord::TenthMmPerSecond:
      return metresPerMinute / 0.06 * 10.0;
    case NcFeedWord::Velocity:
      return metresPerMinute * 1000000.0 / 60.0;
    default:
      return metresPerMinute * 1000.0;
  }
}

}  // namespace pelo
