/*
 * Runs an export from the choice of machine and file name to the finished NC file. The three
 * export commands differ in where dialect and name come from, and all end in WriteNcProgram, which
 * looks up the row and hands over to WriteNcProgramFor. That checks the path, sets up one
 * NcWriterState, and then writes head, path moves and end into a buffered file. The state carries
 * everything between the steps, so NcInitRunState must run before any of them. NcWriteFailed stops
 * further writing, and a failed run leaves an existing program of that name in place.
 */
#include "nc/nc_program_writer.h"

#include <cmath>
#include <functional>

#include "nc/nc_block_writer.h"
#include "nc/nc_file_name.h"
#include "nc/nc_path_check.h"
#include "nc/nc_path_moves.h"
#include "nc/nc_path_presteps.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_program_end.h"
#include "nc/nc_program_head.h"
#include "nc/nc_settings_form.h"
#include "nc/nc_ui_hooks.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

// Turns a length on the circumference into degrees when divided by the diameter: at diameter 100
// the factor is about 1.146, and the circumference of 314.16 gives 360 degrees.
constexpr double kDegreesPerUnitDiameter = 114.59155902616464;  // 360 / pi
constexpr int kColorLightRed = 12;
constexpr int kColorWhite = 261;
constexpr int kColorBlack = 274;

// Derives the factor and the two rotary flags from the wrap diameter. RotaryWrapOn means that
// moves are written as rotary words, RotaryDiameterSet only that a diameter applies. The row and
// the settings must be in the state already.
void SetUpRotaryWrap(NcWriterState& st) {
  const float d = st.Settings.WrapDiameter;
  // A diameter this close to 0 means no wrap, and leaving here also keeps the divisions below away
  // from 0.
  if (std::fabs(d) <= 0.001f) {
    st.RotaryWrapFactor = 1;
    st.RotaryWrapOn = st.RotaryDiameterSet = false;
    return;
  }
  switch (NcSequenceRow(st).WrapSetUp) {
    case NcWrapSetUp::RotaryScaled:
      st.RotaryWrapFactor =
          static_cast<float>(kDegreesPerUnitDiameter / d * st.Settings.IselRotaryScale);
      st.RotaryWrapOn = st.RotaryDiameterSet = true;
      break;
    case NcWrapSetUp::TurningAngle:
      // The factor takes the sign of the diameter before the setting loses it: -100 gives about
      // +1.146, 100 gives about -1.146, and both leave a diameter of 100.
      st.RotaryWrapFactor = static_cast<float>(-kDegreesPerUnitDiameter / d);
      st.RotaryWrapOn = st.RotaryDiameterSet = false;
      st.Settings.WrapDiameter = std::fabs(d);
      break;
    case NcWrapSetUp::TurningDiameter:
      st.RotaryWrapFactor = 1;
      st.RotaryWrapOn = st.RotaryDiameterSet = false;
      st.Settings.WrapDiameter = std::fabs(d);
      break;
    case NcWrapSetUp::NoteOnly:
      st.RotaryWrapFactor = static_cast<float>(kDegreesPerUnitDiameter / d);
      // The diameter is known to the head and end, but the moves stay linear because the wrap is
      // off.
      st.RotaryDiameterSet = true;
      st.RotaryWrapOn = false;
      break;
    case NcWrapSetUp::Rotary:
      st.RotaryWrapFactor = static_cast<float>(kDegreesPerUnitDiameter / d);
      st.RotaryWrapOn = st.RotaryDiameterSet = true;
      break;
  }
}

}  // namespace

NcDialect NcSequenceDialect(const NcDialectInfo& row) {
  // Like wins over the row's own place, so a row that borrows its sequences is treated as the
  // dialect it names.
  if (row.Like >= 0 && row.Like < kNcDialectCount) return static_cast<NcDialect>(row.Like);
  // std::less orders pointers into different arrays too: a row of a
  // caller's own is no row of the table.
  const std::less<const NcDialectInfo*> before;
  const NcDialectInfo* table = kNcDialectTable.data();
  // A row from outside the table that has no valid Like counts as dialect 0.
  if (before(&row, table) || !before(&row, table + kNcDialectCount)) return 0;
  return static_cast<NcDialect>(&row - table);
}

std::string NcFileTitle(const std::string& fileName) {
  std::string name = fileName;
  // The folder goes first, so that a dot in a folder name is not taken for the extension:
  // "a.b/part" gives "part", and "nc/part.1.nc" gives "part.1".
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void NcInitRunState(NcWriterState& st, const std::string& sourcePathFile,
                    const std::string& outputFileName, const std::string& programTitle,
                    bool automaticRun, std::uint8_t dialect) {
  // A number beyond the table falls back to row 0 here; WriteNcProgram refuses such a number
  // before it gets this far.
  NcInitRunState(st, kNcDialectTable[dialect < kNcDialectCount ? dialect : 0], sourcePathFile,
                 outputFileName, programTitle, automaticRun);
}

void NcInitRunState(NcWriterState& st, const NcDialectInfo& row, const std::string& sourcePathFile,
                    const std::string& outputFileName, const std::string& programTitle,
                    bool automaticRun) {
  // Only the address is kept, so the row must outlive the run state.
  st.Row = &row;
  st.Dialect = NcSequenceDialect(row);
  st.AutomaticRun = automaticRun;
  st.SourcePathFile = sourcePathFile;
  st.CallerPathFile = sourcePathFile;
  st.OutputFileName = outputFileName;
  st.ProgramTitle = programTitle;
  // From here on the run works with its own copy of the stored settings, which the rules below
  // adjust.
  ParGet(kNcOutputSection, &st.Settings, sizeof st.Settings);
  st.CoolantState = 0xFF;
  // The controller's own state depends on the dialect and must exist before the NcOwnIf calls
  // further down.
  st.Own = NcControllerStateFor(st.Dialect);

  // The wrap has to be known before the path is prepared, since the piece marking below uses the
  // flag and the factor.
  SetUpRotaryWrap(st);

  const NcDialectInfo& sequences = NcSequenceRow(st);
  if (sequences.TurnsPathQuarter) {
    RotatePathFile90(st.SourcePathFile, "VekAR3.TMP");
    // Later steps read the turned copy, while CallerPathFile keeps the original name for redrawing
    // the view.
    st.SourcePathFile = "VekAR3.TMP";
  } else if (sequences.MindsPieces) {
    if (st.Settings.NcMindPieceMode == 1 && st.RotaryWrapOn) {
      // Marked into a scratch copy: the caller's file stays as it is, and a
      // second export does not frame the markers again.
      MarkPathPieces(st.SourcePathFile, "VekAR3.TMP", st.RotaryWrapFactor);
      st.SourcePathFile = "VekAR3.TMP";
    }
  }

  HideCursor();

  st.FirstToolChangeFlag = true;
  st.SpindleLimitWarned = false;
  st.RadiusCompOn = false;
  st.ArcModeSet = false;
  st.NewToolAnnounced = true;
  st.WaitAfterOutput = false;
  st.MotionState = 0xFF;
  st.ToolName.clear();
  st.UnnamedToolWarned = false;
  st.RotaryAngles = st.PieceRotaryAngles = st.LastRotaryAngles = PathRecord{0, 0, 0, 0};
  st.DepthReduction = 0;
  st.Type158Value = 0;
  st.CompensationMode = st.ChosenEntry().RadiusComp;

  if (sequences.RaisedZero) st.DepthReduction = st.Settings.KuhlmannZOffset;
  // The start questions of the controllers that keep the answer.
  if (NcG41QuestionState* own = NcOwnIf<NcG41QuestionState>(st)) {
    own->G41Answer = AskYesNo(GetMessageText(1247, -39) + "\r\n" + GetMessageText(1248, -39));
  } else if (NcVariableZeroState* own = NcOwnIf<NcVariableZeroState>(st)) {
    own->VariableZeroAnswer = AskYesNo(GetMessageText(2432, -39));
  }
  // The row overrules the user's numbering setting: Never forces it to 0 here, and NotWithout
  // raises a 0 to 1 further down.
  if (sequences.Numbering == NcNumberingRule::Never) st.Settings.BlockNumbering = 0;

  // The limit and the first block number come from the row itself, not from the one it follows
  // through Like, so such a row can number its blocks differently.
  st.BlockNumberLimit = row.BlockNumberLimit;

  // The value -9999.999 marks a coordinate not known yet. WriteNcProgramStart later replaces
  // LastPosition with the tool-change point.
  st.LastPosition = PathRecord{0, -9999.999f, -9999.999f, 0};
  st.PieceStart = st.FirstMove = st.LastPosition;
  st.NumberNextPositioning = true;
  st.NumberNextToolCall = false;

  const NcDialectSettings& entry = st.DialectEntry();
  st.AngleFactorA = 1.0f;
  st.AngleFactorB = entry.BAxisSign;
  st.AngleFactorC = entry.CAxisSign;
  st.RotaryAxisLetter = entry.RotaryAxis;
  st.WrappedAxis = entry.WrappedAxis;

  st.NcBytesWritten = 0;
  if (sequences.Numbering == NcNumberingRule::NotWithout && st.Settings.BlockNumbering == 0) {
    st.Settings.BlockNumbering = 1;
  }
  st.NcBufferFill = 0;
  st.NcWriteFailed = false;
  st.BlockNumber = row.FirstBlockNumber;

  st.PathLength = 0;
  st.ToolLifeLimit = kNcNoToolLife;
  st.ToolInEffect = st.AnnouncedTool = 0;
  st.SpindleInEffect = st.AnnouncedSpindle = 1000;
  st.FeedInEffect = 0;
  st.PlungeFeed = st.FeedXY = 1;
  st.FeedKind = 0;
  st.CoolantDue = true;
  st.FirstPositioningFlag = true;

  if (NcLatheState* lathe = NcOwnIf<NcLatheState>(st)) {
    lathe->ToolChangerType = static_cast<std::uint8_t>(st.Settings.LatheToolChanger);
    // The form may replace the whole type byte, so it comes before the wrap bits are worked out.
    // An automatic run takes the stored type without asking.
    if (!st.AutomaticRun) EditToolChangerType(st, *lathe);
    lathe->WrapX = st.RotaryWrapOn;
    // A type with either of these two bits gets the one that fits the wrap: 0x11 becomes 0x21 with
    // a wrapped X and stays 0x11 without. Type 0x02 has neither and is left alone.
    if (lathe->ToolChangerType & 0x30) {
      lathe->ToolChangerType &= static_cast<std::uint8_t>(~0x30);
      lathe->ToolChangerType |= lathe->WrapX ? 0x20 : 0x10;
    }
  }

  // The tool list lives only for the run; WriteNcProgramFor releases it after the end is written.
  st.FileTools = std::make_unique<ToolRecord[]>(kToolCount);
  st.FileToolCount = 0;
  st.ToolOrdinal = 0;
}

namespace {

// The program replaces a file of its name only when it is complete: it is
// written beside it and renamed over it on a closing that succeeded.
void OpenProgramFile(NcWriterState& st) {
  FileAssign(st.NcOutputFile, st.OutputFileName);
  FileRewriteReplacing(st.NcOutputFile, 1);
  // A file that cannot be created fails the run at once: nothing can reach it.
  if (!st.NcOutputFile.isOpen()) st.NcWriteFailed = true;
}

void CloseProgramFile(NcWriterState& st) {
  // A file that was never opened has nothing to close, and its failure already stands in
  // NcWriteFailed.
  if (!st.NcOutputFile.isOpen()) return;
  // Abandoning the file leaves out the rename, so the earlier program survives a failed run.
  if (st.NcWriteFailed)
    SysAbandon(st.NcOutputFile);
  else if (!FileCloseSucceeded(st.NcOutputFile))
    ShowErrorNo(8);
}

}  // namespace

bool WriteNcProgram(const std::string& sourcePathFile, const std::string& outputFileName,
                    const std::string& programTitle, std::uint8_t automaticRun,
                    std::uint8_t dialect) {
  if (dialect >= kNcDialectCount) return false;  // no controller of that number
  return WriteNcProgramFor(kNcDialectTable[dialect], sourcePathFile, outputFileName, programTitle,
                           automaticRun);
}

bool WriteNcProgramFor(const NcDialectInfo& row, const std::string& sourcePathFile,
                       const std::string& outputFileName, const std::string& programTitle,
                       std::uint8_t automaticRun) {
  // A path that is missing, holds no move or has a coordinate that no
  // program line can hold gives no program at all, not a broken one; no
  // question is asked and no scratch file written for it.
  const NcPathFault fault = NcCheckPathFile(sourcePathFile, NcSequenceDialect(row));
  if (fault != NcPathFault::None) {
    ShowMessageBox(NcPathFaultText(fault));
    return false;
  }
  NcUiHooks& ui = NcUi();
  auto st = std::make_unique<NcWriterState>();
  NcInitRunState(*st, row, sourcePathFile, outputFileName, programTitle, automaticRun != 0);
  // Switched off again after the file is closed; there is no return in between, so the two calls
  // stay paired.
  DatBuffers(kDatPathOpen, true);
  OpenProgramFile(*st);

  // The scan runs even when the file could not be opened; only the writing steps depend on
  // NcWriteFailed.
  NcScanPathFile(*st);
  // The safe height is raised but not lowered: SafeZ 10 with a first fly height of 25 becomes 25.
  // It has to happen before the head, which takes its start position from SafeZ.
  if (st->FirstFlyHeight > st->Settings.SafeZ) st->Settings.SafeZ = st->FirstFlyHeight;
  if (!st->NcWriteFailed) WriteNcProgramHeader(*st);
  st->CuttingDepth = st->PlungeDepth3D + st->FirstFlyHeight;
  // Plunge compares its depth with this offset to choose between the plunge feed and the XY feed.
  st->Z3dOffset = st->FirstFlyHeight;
  if (!st->NcWriteFailed) WriteNcPathMoves(*st);

  if (!st->NcWriteFailed) {
    WriteNcProgramEnd(*st);
    // Blocks collect in a buffer, so what remains after the last one must be flushed or the end of
    // the program would be lost.
    if (!st->NcWriteFailed && st->NcBufferFill > 0) NcBufferFlush(*st);
  }
  // Also a failure of the program end or of the last flush is reported:
  // the program on disk is incomplete either way.
  const bool written = !st->NcWriteFailed;
  if (!written) ShowErrorNo(8);

  if (const NcCAxisWarningState* own = NcOwnIf<NcCAxisWarningState>(*st); own && own->CAxisWarning)
    ShowMessageBox("Warnung: Achse C <> 0!");

  st->FileTools.reset();
  CloseProgramFile(*st);
  DatBuffers(kDatPathOpen, false);

  if (st->WaitAfterOutput) SleepMs(2000);
  if (NcSequenceRow(*st).TurnsPathQuarter) {
    // The redraw waits one second, or the two seconds already spent above when WaitAfterOutput is
    // set.
    if (!st->WaitAfterOutput) SleepMs(1000);
    ui.redrawView(st->CallerPathFile);
  }
  // The scratch files are emptied only now because SourcePathFile may have pointed to VekAR3.TMP
  // during the run.
  CreateEmptyFile("VekAR2.TMP");
  CreateEmptyFile("VekAR3.TMP");
  return written;
}

void EditToolChangerType(NcWriterState& st, NcLatheState& lathe) {
  // The low two bits hold the choice less one, and the option is on when either bit of 0x0C is
  // set. Type 0x15 opens as choice 2 with the option, and saving that unchanged gives 0x11 plus 4,
  // which is 0x15 again.
  int choice = (lathe.ToolChangerType & 3) + 1;
  int option = (lathe.ToolChangerType & 0x0C) ? 1 : 0;
  // A result of 3 leaves both the lathe state and the stored settings as they were.
  if (NcUi().runToolChangerForm(choice, option) == 3) return;
  // The changer types of the form's three choices.
  std::uint8_t type = choice == 2 ? 0x11 : choice == 3 ? 0x02 : 0x10;
  if (option == 1) type |= 4;
  lathe.ToolChangerType = type;
  st.Settings.LatheToolChanger = type;
  // Stored at once, so that the next run, also an automatic one, starts with this type.
  ParPut(kNcOutputSection, &st.Settings, sizeof st.Settings);
}

void ExportDinIsoChooseMachine(const std::string& pathFile) {
  NcUiHooks& ui = NcUi();
  // A path without records ends the command before anything is asked.
  if (DatRecordCount(pathFile) <= 0) return;
  ui.showMessageLine(1, GetMessageText(193, -8) + " DIN/ISO", kColorWhite, kColorLightRed);
  // The -1 stays when the form sets no dialect, and the export then ends without a message.
  std::int16_t dialect = -1;
  EditNcOutputSettings(dialect);
  if (dialect < 0 || dialect >= kNcDialectCount) return;
  std::string name;
  ChooseNcFileName(name, 255, static_cast<std::uint8_t>(dialect));
  // An empty name means that no file was chosen.
  if (name.empty()) return;
  WriteNcProgram(pathFile, name, NcFileTitle(name), 0, static_cast<std::uint8_t>(dialect));
}

void ExportDinIsoCurrentMachine(const std::string& pathFile) {
  NcUiHooks& ui = NcUi();
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  const int dialect = rec.Dialect;
  // A negative number means that no machine has been stored, so the user is asked to choose one.
  if (dialect < 0) {
    ExportDinIsoChooseMachine(pathFile);
    return;
  }
  // This check must stand before the name lookup below, which uses the number as an index.
  if (dialect >= kNcDialectCount) return;
  ui.showMessageLine(1, GetMessageText(193, -8) + " DIN/ISO " + rec.DialectNames[dialect].str(),
                     kColorWhite, kColorLightRed);
  std::string name;
  ChooseNcFileName(name, 255, static_cast<std::uint8_t>(dialect));
  if (name.empty()) return;
  WriteNcProgram(pathFile, name, NcFileTitle(name), 0, static_cast<std::uint8_t>(dialect));
}

void ExportDinIsoAuto(const std::string& pathFile) {
  NcUiHooks& ui = NcUi();
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  const int dialect = rec.Dialect;
  std::string name;
  if (dialect >= 0) name = rec.LastNcFile.str();
  // An automatic export needs a valid machine and the name of the last NC file, which it writes
  // again without asking for a name. If either is missing, only the message at the end is shown.
  if (dialect >= 0 && dialect < kNcDialectCount && !name.empty()) {
    ui.clearMessageArea();
    ui.showMessageLine(1, GetMessageText(1675, -39) + name, kColorWhite, kColorBlack);
    WriteNcProgram(pathFile, name, NcFileTitle(name), 1, static_cast<std::uint8_t>(dialect));
    return;
  }
  ShowMessageBox(GetMessageText(1675, -39));
}

}  // namespace pelo
