#pragma once
// The forms in which a controller writes its program head, its block
// numbers, the axis words of its moves and the approach of a piece, and
// how a run is set up for it: the values of the row fields of that concern.

#include <cstdint>

namespace pelo {

struct NcWriterState;

// A piece of the program head that is more than lines of text: it writes
// into the run's program.
using NcHeadHook = void (*)(NcWriterState& st);

// How the title, version and export lines of the head's comment block are
// written, and with them the block itself.
enum class NcHeadLines : std::uint8_t {
  Raw,     // raw lines
  Blocks,  // numbered blocks
  Upper,   // numbered blocks in capitals; the tool lines are in capitals too
  None,    // the head has no comment block
};

// How the wrap diameter stands in the head's comment block.
enum class NcHeadDiameter : std::uint8_t {
  Raw,          // a raw note while wrapping
  RawAlways,    // a raw note on every program
  None,         // not at all
  Block,        // a comment block while wrapping
  RawAndBlock,  // a raw note and a comment block while wrapping
};

// How the tool lines of the head's comment block are written.
enum class NcHeadTools : std::uint8_t { Raw, Blocks, None };

// Brackets of a part of the head's comment block that differ from the row's
// comment brackets; without an opening text the row's brackets hold.
struct NcHeadMarks {
  const char* Open = nullptr;
  const char* Close = nullptr;
};

// How the block number stands in front of a block.
enum class NcBlockNumberForm : std::uint8_t {
  N,      // "N12 "
  Bare,   // "12 ": the digits alone
  Colon,  // ":120 ": a colon, the digits and a 0 unless numbering in tens
  None,   // none; numbering 1, 2, 3 does not even count the blocks
};

// What a controller keeps of its own during a run (nc_controller_state.h).
enum class NcOwnState : std::uint8_t {
  None,
  G41Question,           // the start question about G41 on pieces
  ToolDown,              // the tool-down output and the head's D offset
  VariableZeroQuestion,  // the start question about the zero in variables
  ToolUseCounter,        // the counter of the tool-use conditions
  PieceStartY,           // the y of the last piece start
  Lathe,                 // the turret form and the wrap as the lathe's z
  CAxisWarning,          // whether a rotary record had c off zero
};

// The controller's own lines of the NC settings form's parameter page,
// after the tool-change code and the rotary axes every page has.
enum class NcPageLines : std::uint8_t {
  None,
  DinIso,             // head comments, start codes, arc centres, end mark, extension
  DwellAndOffset,     // dwell time, the Kuhlmann Z offset, radius compensation
  CoolantAndCycle,    // the coolant code and the Andronic cycle value
  RotaryScale,        // the isel rotary scale
  HeadComments,       // head comments
  ToolVariables,      // the tool variables
  ArcCentres,         // the arc centre mode
  PieceMind,          // program number, coolant code and the two NC-Mind options
  ExtraCoolants,      // the two additional coolant outputs
  Km2060,             // head, coolant code, offset and end code of the KM 2060
  CommentsAndRadius,  // head comments and radius compensation
  CoolantWithM50,     // the coolant code, M50 among them
  ProgramNumber,      // the program number in eight digits
};

// The x word of a move, unless x is wrapped onto a rotary axis.
enum class NcXWordForm : std::uint8_t {
  X,         // " X" x
  NegatedX,  // " X" -x
  SpacedX,   // " X " x
  Z,         // " Z" x
  DoubledX,  // " X" 2x: the diameter of a lathe
};

// The y word of a move, unless y is wrapped onto a rotary axis.
enum class NcYWordForm : std::uint8_t {
  Y,         // " Y" y
  Z,         // " Z" y
  SpacedY,   // " Y " y
  NegatedY,  // " Y" -y
  WrappedC,  // " C" y times the wrap factor
  C,         // " C" y
};

// The depth word of a move and of the retract to the fly height (path z is
// positive below the surface, so the height is its negation).
enum class NcZWordForm : std::uint8_t {
  Z,              // " Z" height
  Y,              // " Y" height
  PathZ,          // " Z" path z as it stands
  LatheXOrZ,      // " X" height while the lathe wraps, else " Z" height
  None,           // no depth word
  SpacedZ,        // " Z " height
  X,              // " X" height
  ZAndDOffset,    // " Z" height and the D offset of the tool
  XOverDiameter,  // " X" the wrap diameter plus the height
  SpindleSpeed,   // the depth as a spindle speed; the retract is a block "S0"
};

// How the tool is brought to the start of a piece before it plunges.
enum class NcPieceApproachForm : std::uint8_t {
  Positioning,             // retract, then the positioning to the piece start
  CompensatedPositioning,  // the same with the G41 or G42 of the compensation
  G41ByQuestion,           // the same with G41 when the start question said so
  WithRotaryAngles,        // the positioning carries the piece's rotary angles
  CompensationBlock,       // the positioning, then G41 or G42 in a block of its own
  AcrossFromAxis,          // in on the axis line, then a feed across to the start
  ChangeAtHeight,          // a new tool is changed at the height it is at, then lifted
};

// The rapid move of a rotary record when not wrapping; w is the rotary word.
enum class NcRotaryRapidForm : std::uint8_t {
  G0,          // "G0" w
  G00,         // "G00" w
  R,           // "R" w
  G0AfterG40,  // a block "G40" while compensating, then "G0" w
  G0G40,       // the due coolant, then "G0 G40" w while compensating, else "G0" w
  FastAbs,     // "FASTABS" w
  FastAbsDry,  // the coolant off, then "FASTABS" w
  LRFmaxM,     // "L" w " R FMAX M"
  LFMax,       // "L" w " F MAX"
  LF5000,      // "L" w " F5000"
};

// How the tool on the tool-down output is lowered before a plunge.
enum class NcToolDownForm : std::uint8_t {
  None,
  M12,              // "M12" before the plunge
  M12ButHeadTools,  // the same, except for the head tools above 1000
};

// How a wrap diameter sets up the run.
enum class NcWrapSetUp : std::uint8_t {
  Rotary,          // wrapped onto the rotary axis at 360 / pi degrees per unit over the diameter
  RotaryScaled,    // the same, times the rotary scale of the settings
  NoteOnly,        // as Rotary, but the path is not wrapped: the diameter is a note
  TurningAngle,    // not wrapped; the negated factor turns y into the angle of the turned axis,
                   // the diameter is taken positive
  TurningDiameter  // not wrapped, factor 1; the diameter taken positive
};

// What the run does with the block numbering of the settings.
enum class NcNumberingRule : std::uint8_t {
  AsSet,
  Never,      // no block numbers at all
  NotWithout  // no numbering becomes numbering 1, 2, 3
};

// The rule a chosen program file name must follow.
enum class NcFileNameRule : std::uint8_t {
  Any,
  DigitsOnly,  // digits alone before the extension
  ONumber,     // "O" and four digits
};

// The page of controller parameters that the settings form opens.
enum class NcSettingsPage : std::uint8_t {
  Dialect,  // the controller's own parameters (or the multi-axis page)
  Lathe,    // the lathe's parameters (or the multi-axis page)
  None,     // none, even with several axes
};

}  // namespace pelo
