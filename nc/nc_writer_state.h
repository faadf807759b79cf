#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "nc/nc_controller_state.h"
#include "nc/nc_output_settings.h"
#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

// The tool life limit of a tool without a life: no path length reaches it.
inline constexpr double kNcNoToolLife = 1e9;

// The path axis a rotary wrap turns round the cylinder (WrappedAxis); other
// values wrap neither.
inline constexpr std::uint8_t kNcWrapX = 1, kNcWrapY = 2;

// The program goes to its file in blocks of up to this many bytes: large
// blocks, because every write of the file layer costs a call of its own.
constexpr std::uint16_t kNcBufferSize = 60000;

// The state of one run of the NC writer, shared by reference by every writer
// routine. Path convention for z: positive below the work surface.
struct NcWriterState {
  // Run inputs and files. Row is the controller's row in the controller
  // table; Dialect the controller whose sequences are written (its own
  // number, or the one its row is like).
  const NcDialectInfo* Row = nullptr;
  NcDialect Dialect = 0;
  bool AutomaticRun = false;
  std::string SourcePathFile;
  std::string CallerPathFile;
  std::string OutputFileName;
  std::string ProgramTitle;
  ParNcOutput Settings{};  // the run's copy of settings section 14
  FileRec NcOutputFile;    // record size 1
  char NcBuffer[kNcBufferSize]{};
  std::uint16_t NcBufferFill = 0;
  bool NcWriteFailed = false;
  std::int32_t NcBytesWritten = 0;
  std::int32_t BlockNumber = 1;
  std::int32_t BlockNumberLimit = 99999;
  // The end of a steady cut block (the words after the move words and the
  // block end), the same for the whole run: made at the first cut, one for
  // a block that carries the due coolant words and one for any other.
  bool SteadyTailsMade = false;
  bool SteadyCoolantFixed = false;
  std::string SteadyTailDue, SteadyTailIdle;
  // The digits of a block number kept from block to block: the next block
  // mostly numbers one more, which changes one character of them.
  long long KeptBlockNumber = -1;  // the number they spell; -1: none
  std::uint8_t KeptBlockDigitCount = 0;
  char KeptBlockDigits[24]{};
  bool NumberNextPositioning = false;
  bool NumberNextToolCall = false;

  // Pre-scan results
  std::unique_ptr<ToolRecord[]> FileTools;  // kToolCount entries during a run
  std::int16_t FileToolCount = 0;
  PathRecord FileBoundsMin{};
  PathRecord FileBoundsMax{};
  PathRecord FirstMove{};
  float FirstFlyHeight = 0;
  float FirstToolSpindle = 0;
  std::int16_t FirstToolStation = 0;
  std::string ToolName;  // at most 40 characters
  ToolRecord PathTool;   // the tool whose header records the run has read
  bool RotaryRecordsPresent = false;
  float Type158Value = 0;

  // Positions and pieces
  PathRecord LastPosition{};
  PathRecord PieceStart{};
  bool PieceStartPending = false;
  bool Pending3DCut = false;
  float PlungeDepth3D = 0;
  float Z3dOffset = 0;
  PathRecord RotaryAngles{};
  PathRecord PieceRotaryAngles{};
  PathRecord LastRotaryAngles{};
  bool ArcPending = false;
  PathRecord ArcAuxPoint{};
  bool RadiusCompOn = false;

  // Tools, feeds and depths
  std::int32_t ToolInEffect = 0;
  std::int32_t AnnouncedTool = 0;
  bool NewToolAnnounced = false;
  std::int16_t ToolOrdinal = 0;
  float SpindleInEffect = 1000;
  float AnnouncedSpindle = 1000;
  float FeedXY = 1;
  float PlungeFeed = 1;
  float FeedInEffect = 0;
  std::int16_t FeedKind = 0;
  bool CoolantDue = true;
  float CuttingDepth = 0;
  float FlyHeight = 0;
  float DepthReduction = 0;
  double PathLength = 0;
  double ToolLifeLimit = kNcNoToolLife;
  bool WaitAfterOutput = false;
  std::uint8_t CoolantState = 0xFF;

  // Rotary wrap and dialect options
  bool RotaryDiameterSet = false;
  bool RotaryWrapOn = false;
  float RotaryWrapFactor = 1;
  std::uint8_t RotaryAxisLetter = 1;
  std::uint8_t WrappedAxis = kNcWrapY;
  float AngleFactorA = 1;
  float AngleFactorB = 1;
  float AngleFactorC = 1;
  std::uint8_t CompensationMode = 1;

  // One-time and modal flags of the block, feed and tool-change writers
  bool FirstPositioningFlag = true;
  bool FirstToolChangeFlag = true;
  bool ArcModeSet = false;
  std::uint8_t MotionState = 0xFF;
  bool SpindleLimitWarned = false;
  bool UnnamedToolWarned = false;

  // What the run's own controller alone keeps (see nc_controller_state.h).
  NcControllerState Own;

  // The move words of the cut writer, kept for the capacity they grew to.
  std::string MoveWords;
  std::string MoveBlockText;  // the joined block of the forms that join theirs

  // The settings entry of the run's controller, and of the controller chosen
  // in the settings (a few options are read from that one).
  const NcDialectSettings& DialectEntry() const { return Settings.DialectSettings[Dialect]; }
  const NcDialectSettings& ChosenEntry() const {
    int d = Settings.Dialect;
    if (d < 0 || d >= kNcDialectSlots) d = Dialect;
    return Settings.DialectSettings[d];
  }
};

// The run's controller state of kind T. A routine of that controller may be
// called on a state that was not set up for it (a test, a controller that
// borrows another one's sequence); it then starts that kind afresh.
template <class T>
T& NcOwn(NcWriterState& st) {
  if (T* own = std::get_if<T>(&st.Own)) return *own;
  return st.Own.emplace<T>();
}
// The same where a controller without that kind simply has nothing to do.
template <class T>
T* NcOwnIf(NcWriterState& st) {
  return std::get_if<T>(&st.Own);
}
template <class T>
const T* NcOwnIf(const NcWriterState& st) {
  return std::get_if<T>(&st.Own);
}

// Whether the lathe's rotary wrap writes x as the lathe's z.
inline bool NcLatheWrapX(const NcWriterState& st) {
  const NcLatheState* lathe = NcOwnIf<NcLatheState>(st);
  return lathe != nullptr && lathe->WrapX;
}

// The row whose sequences the run writes: the run's row, or, for a row like
// another one, that one's row; without a run row, the row of the dialect.
inline const NcDialectInfo& NcSequenceRow(const NcWriterState& st) {
  const NcDialectInfo* row = st.Row;
  if (!row || (row->Like >= 0 && row->Like < kNcDialectCount)) {
    row = &kNcDialectTable[st.Dialect < kNcDialectCount ? st.Dialect : 0];
  }
  return *row;
}

}  // namespace pelo
