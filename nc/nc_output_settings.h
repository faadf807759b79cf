#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nc/nc_end_forms.h"
#include "nc/nc_head_forms.h"
#include "nc/nc_setup_forms.h"
#include "nc/nc_tool_change_forms.h"
#include "nc/nc_word_forms.h"
#include "platform/nc_output_record.h"
#include "platform/pstring.h"

namespace pelo {

struct NcWriterState;

// How a controller writes a number of millimetres.
enum class NcNumberForm : std::uint8_t {
  Trimmed,            // three decimals, trailing zeros and a bare point dropped
  Micrometres,        // whole micrometres
  ThreeKeepOne,       // three decimals, at least one kept
  Four,               // four decimals, trailing zeros dropped, the point kept
  FourKeepOne,        // four decimals, at least one kept
  Two,                // two decimals
  EightCharacters,    // trimmed, cut to eight characters
  Inches,             // trimmed four decimals of inches
  SignedMicrometres,  // whole micrometres with a plus sign on positive ones
};

// What a number without a decimal point gets behind it.
enum class NcPointMark : std::uint8_t { None, Point, PointZero };

// How a controller writes the words of an arc after its arc word. The centre
// is absolute or relative (less the start point), its I and J in the row's
// number form or with three or four decimals; the end words X and Y, each
// written only when it moved, stand before or after the centre.
enum class NcArcForm : std::uint8_t {
  EndThenRelative,       // end words, relative centre in the row's form
  AbsoluteThenEnd,       // absolute centre in the row's form, end words
  AbsoluteFourThenEnd,   // absolute centre with four decimals, end words
  AbsoluteThreeThenEnd,  // absolute centre with three decimals, end words
  RelativeThreeThenEnd,  // relative centre with three decimals, end words
  RelativeFourThenEnd,   // relative centre with four decimals, end words
  RelativeThenEnd,       // relative centre in the row's form, end words
  InchesFourThenEnd,     // absolute centre in inches with four decimals, end words
  AbsoluteFourAfterM14,  // as AbsoluteFourThenEnd, with an M14 block before a run of arcs
  CentreBySetting,       // AbsoluteFourThenEnd when the record's arc centre mode is 1,
                         // else end words, relative centre with four decimals
  EndThenAbsolute,       // end words, absolute centre in the row's form
  EndThenAbsoluteThree,  // end words, absolute centre with three decimals
  EndThenRelativeFour,   // end words, relative centre with four decimals
  EndThenIK,             // end words, I the negated centre x and K the centre y
  Interleaved,           // X, I, Y, J: each centre word after its end word
  AxisCentreKJ,          // K=AC(x) J=AC(-y), end words
  AxisCentreIJ,          // I=AC(x) J=AC(y), end words
  CentreAfterEachAxis,   // X end, centre x, Y end, centre y, Z: all written
  ThroughMiddle,         // the middle point of the arc, then the end, in braces
  Conversational,        // a CC block with the centre, a C block with end and direction
  ConversationalWithR,   // the same, with the R and M words of the C block
};

// The word in front of the arc words, clockwise and counter-clockwise.
enum class NcArcWord : std::uint8_t {
  G2,     // G2, G3
  G02,    // G02, G03
  CwAbs,  // CWABS, CCWABS
  Cir,    // CIR, CIL; an SCI block goes before the first arc or feed move of the run
  Circ,   // "CIRC {" in both directions
};

// The opening and closing text of the program's comment lines.
struct NcCommentMarks {
  const char* Open = "(";
  const char* Close = ")";
};

// One row of the controller table: name (Windows code page), default file
// extension with its point, the default tool-change code, the block end, the
// largest block number (the next one starts again at 1), the number of the
// first block, the number form with its point mark, and the resolution of
// the coordinates in steps per millimetre.
struct NcDialectInfo {
  const char* Name;
  const char* Extension;  // unless ExtensionFromSettings
  std::uint8_t ToolChangeCode;
  std::string_view BlockEnd = "\r\n";
  std::int32_t BlockNumberLimit = 99999;
  std::uint8_t FirstBlockNumber = 1;
  NcNumberForm Number = NcNumberForm::Trimmed;
  NcPointMark Point = NcPointMark::None;
  std::int32_t StepsPerMm = 1000;
  // A controller that writes the sequences of another one names it here (-1:
  // its own, the row's number); its own start lines, when given, stand in
  // place of that controller's program start: raw lines split at "\n".
  std::int16_t Like = -1;
  const char* StartLines = nullptr;
  // The arc word and the words after it; a row like another one writes that
  // one's arcs.
  NcArcForm Arc = NcArcForm::EndThenRelative;
  NcArcWord ArcWord = NcArcWord::G2;
  // The brackets of the comment block at the program start, for the
  // controllers whose comment lines there all take the same ones.
  NcCommentMarks Comment{};

  // The program head, the block writer and the run. The head is written in
  // this order: the opening hook; the start lines, raw, then as blocks; the
  // comment block (title lines in the Comment brackets, the note lines and hook, the
  // wrap diameter, the tool lines); the end lines, raw, then as blocks; the
  // closing hook. In the line texts "\n" ends a line, and "{title}",
  // "{number}", "{date}" and "{diameter}" stand for the program title, the
  // program number in three digits, the date of the export and the wrap
  // diameter with its label.
  NcHeadHook HeadOpening = nullptr;           // the first piece of the head
  const char* HeadLines = nullptr;            // raw start lines
  const char* HeadBlocks = nullptr;           // start lines as blocks
  NcHeadLines HeadTitles = NcHeadLines::Raw;  // the title lines; None: no comment block
  bool HeadCommentsOnRequest = false;   // only when the chosen controller's entry asks for them
  std::int32_t HeadNumberFrom = 0;      // the comment blocks are numbered from here, then from 1
  const char* HeadNoteLines = nullptr;  // after the title lines, in their form
  NcHeadHook HeadNote = nullptr;        // after the note lines
  NcHeadDiameter HeadDiameter = NcHeadDiameter::Raw;  // the wrap diameter in the comment block
  NcHeadMarks NoteComment{};                          // the brackets of the raw diameter note
  NcHeadTools HeadTools = NcHeadTools::Raw;           // the tool lines of the comment block
  NcHeadMarks ToolComment{};                          // the brackets of the tool lines
  bool ToolVariableLines = false;       // feed and speed variables after each tool line, when asked
  const char* HeadEndLines = nullptr;   // raw lines after the comment block
  const char* HeadEndBlocks = nullptr;  // blocks after the comment block
  NcHeadHook HeadClosing = nullptr;     // the last piece of the head
  NcBlockNumberForm BlockNumberWord = NcBlockNumberForm::N;  // the word in front of a block
  std::uint8_t BlockNumberDigits = 0;      // zero-padded to this many digits (0: as many as needed)
  bool PadsOnlyCounting = false;           // the padding only while numbering 1, 2, 3
  NcOwnState OwnState = NcOwnState::None;  // what the controller keeps of its own in a run
  // The words of a move: x, y and the depth, where not wrapped.
  NcXWordForm XWord = NcXWordForm::X;
  NcYWordForm YWord = NcYWordForm::Y;
  NcZWordForm ZWord = NcZWordForm::Z;
  bool CommaMoveWords = false;      // without their leading blank, split by commas
  bool SkipsStandingMove = false;   // a move to where the tool stands has no words
  bool WritesEveryAxis = false;     // every axis on every move
  bool WrapDepthBeforeY = false;    // while wrapping the depth stands before y
  bool WrapWritesEveryY = false;    // while wrapping y is written on every move
  bool WritesRotaryAngles = false;  // A, B and C words of the five-axis records
  // How the tool comes to the start of a piece.
  NcPieceApproachForm PieceApproach = NcPieceApproachForm::Positioning;
  NcRotaryRapidForm RotaryRapid = NcRotaryRapidForm::G0;  // the rapid of a rotary record
  NcToolDownForm ToolDown = NcToolDownForm::None;         // the tool lowered before a plunge
  bool HeadsSideBySide = false;   // tool 1000 + 2^k works with head k, offset in x and y
  bool MindsPieces = false;       // in piece mode every piece is cut around its own start y
  bool RaisedZero = false;        // depths are measured from the zero raised by the settings
  bool DrillCycleFile = false;    // a first cut at the piece start is the user's cycle file
  bool DropsStandingCut = false;  // a cut to where the tool stands at its depth writes nothing
  bool NoArcFitting = false;      // the path is written without fitting arcs
  bool FineArcGrid = false;       // the path is snapped to 0.0001 before fitting, not 0.001
  bool ShortArcs = false;         // fitted arcs stay below a quarter circle
  // The path is written turned by 90 degrees, and the view is drawn again after.
  bool TurnsPathQuarter = false;
  NcWrapSetUp WrapSetUp = NcWrapSetUp::Rotary;         // what a wrap diameter does to the run
  NcNumberingRule Numbering = NcNumberingRule::AsSet;  // the run's block numbering
  bool NumbersEveryBlock = false;  // the settings form keeps numbering 1, 2, 3 or 10, 20, 30
  NcFileNameRule FileName = NcFileNameRule::Any;          // the rule of a chosen file name
  NcSettingsPage SettingsPage = NcSettingsPage::Dialect;  // the parameter page of the form

  // Set-up: the blocks between the program head and the first move. A hook
  // writes a procedural one; a set-up of blocks of words only is a text of
  // pieces (see NcWriteSetupPieces). A row with neither writes no set-up.
  NcSetupHook Setup = nullptr;
  const char* SetupPieces = nullptr;

  // The words of the moves: coolant, spindle, feed and tool words, the feed
  // move and the details of the arc blocks.
  NcCoolantWords CoolantWords = NcCoolantWords::M8M9;
  NcSpindleWord SpindleWord = NcSpindleWord::S;
  NcFeedWord FeedWord = NcFeedWord::MmPerMinute;
  NcMoveSpindle MoveSpindle = NcMoveSpindle::InMove;  // a changed speed in a feed move
  NcMoveFeed MoveFeed = NcMoveFeed::InMove;           // a changed feed in a feed move or arc
  NcMoveCoolant MoveCoolant = NcMoveCoolant::InMove;  // due coolant in a feed move
  NcFeedMoveForm FeedMove = NcFeedMoveForm::G1;
  bool FeedMoveKeepsDepth = false;   // a lathe: the feed moves keep the depth in effect
  bool FeedMoveRotaryWords = false;  // the feed moves carry the rotary angles
  NcToolCallWord ToolCallWord = NcToolCallWord::T;
  NcToolChangeM ToolChangeM = NcToolChangeM::M6;
  bool PreselectsNextTool = false;  // the tool number word pre-selects the job's next tool
  // The arc end words are rounded to this many steps per millimetre.
  std::int32_t ArcEndSteps = 10000;
  bool ArcEndAlways = false;  // the arc writes both end words, moved or not
  // In piece mode the arc end points are not marked in the view.
  bool PieceModeHidesArcMarks = false;

  // Tool change: the sequence that writes it and the controller's blocks in
  // it, when the tool is taken over and how, what the change leaves of the
  // coolant words and whether it forgets the feed in effect; the approach
  // block where no change is due.
  NcToolChangeFamily ToolChange = NcToolChangeFamily::General;
  NcToolChangeBlocks ToolChangeBlocks = nullptr;
  NcToolTaking ToolTaking = NcToolTaking::BeforeBlocks;
  NcToolAdoption ToolAdoption = NcToolAdoption::ToolAndSpeed;
  NcCoolantAfterChange CoolantAfterChange = NcCoolantAfterChange::Due;
  bool ChangeForgetsFeed = false;
  NcApproachForm Approach = NcApproachForm::G0;

  // Program end, in the order of its steps. Texts of blocks are split at
  // "|"; a hook writes its step in place of the texts and forms of that step.
  bool EndCompOff = false;              // "G40" first while the compensation is on
  const char* EndCoolantOff = nullptr;  // the coolant-off block, written when coolant is on
  NcEndCoolantPlace EndCoolantPlace = NcEndCoolantPlace::BeforeStops;
  const char* EndStops = nullptr;       // the stop blocks before the retract
  NcEndStepHook EndStopHook = nullptr;  // a procedural step before the retract
  NcEndRetract EndRetract = NcEndRetract::Rapid;
  const char* EndRetractWords = nullptr;        // behind the move words of the retract
  const char* EndStopsAfterRetract = nullptr;   // the stop blocks after the retract
  NcEndStepHook EndAfterRetractHook = nullptr;  // a procedural step after the retract
  NcEndLift EndLift = NcEndLift::None;
  NcEndPark EndPark = NcEndPark::Rapid;
  const char* EndBlocks = "M30";              // the end codes (an empty text writes none)
  bool EndPgmLine = false;                    // then the block "END PGM <title> MM"
  const char* EndClosing = nullptr;           // then these characters as they stand
  NcEndCodesHook EndCodes = nullptr;          // procedural end codes
  NcPageLines PageLines = NcPageLines::None;  // its own lines on the parameter page

  // The start values of the controller's entry in the settings: the axis
  // numbers of the rotary and the wrapped axis, and the multi-axis switch.
  std::uint8_t DefaultRotaryAxis = 1;
  std::uint8_t DefaultWrappedAxis = 2;
  std::uint8_t DefaultMultiAxis = 0;
  // The extension is the one the settings hold for it, not Extension.
  bool ExtensionFromSettings = false;
};

// The controller table, by dialect number; its rows stand in the family
// tables nc_controllers_*.h.
extern const std::array<NcDialectInfo, kNcDialectCount> kNcDialectTable;

// Fills a new record with its defaults. The drive root and the Mach3 data
// file are derived from the program folder (with its trailing separator).
void NcOutputDefaults(ParNcOutput& rec, const std::string& programFolder);

// The drive root of a folder: the first three characters of a drive-letter
// path ("C:\"), "/" for a folder of this file system or an empty one.
std::string NcDriveRoot(const std::string& programFolder);

// The fill routine of settings section 14, in the form the settings image
// calls it: the bytes of a new image's section, whose size is checked. The
// program folder is the one start-up has set.
void FillNcOutputDefaults(std::uint8_t* bytes, std::size_t size);

// The default extension of a controller with its point; controller 0 takes
// "." and the record's DinIsoExtension (4 characters at most). For numbers
// outside 0..111 the text is left as it is.
void DefaultNcExtension(const ParNcOutput& rec, std::int16_t dialect, std::string& ext);
// The same, reading the record from the settings.
void DefaultNcExtension(std::int16_t dialect, std::string& ext);

// The controller name of entry d with its trailing blanks removed.
std::string NcDialectName(const ParNcOutput& rec, int dialect);

}  // namespace pelo
