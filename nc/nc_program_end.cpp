/*
 * Ends the program by running a fixed sequence whose content comes from the controller's row:
 * stops, retract, stops after the retract, a lift where no retract was written, the park move and
 * the end codes. A row describes these steps with texts and enums, or names a hook that replaces
 * the standard part of a step. The steps share the writer state: LastPosition decides which moves
 * are still needed, and flags such as RadiusCompOn are cleared once their cancelling word is
 * written. The hooks rely on being called at their place in this sequence.
 */
#include "nc/nc_program_end.h"
#include "nc/nc_start_lines.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_heidenhain.h"
#include "nc/nc_tool_change.h"
#include "nc/nc_tool_words.h"

namespace pelo {

namespace {

// The positioning to a record, with more words behind its move words. The
// tool in effect is the announced one, so this is the controller's rapid.
void Positioning(NcWriterState& st, PathRecord& r, std::string_view after = {}) {
  std::string words;
  NcFormatMoveXYZ(st, r, words);
  words += after;
  NcWriteToolChange(st, words);
}

// A raw text followed by the block end of the run's row.
void RawLine(NcWriterState& st, std::string_view text) {
  // The line goes straight to the buffer, past NcWriteBlock, so only the block end is added to the
  // text.
  std::string end;
  NcBlockEnd(st, end);
  std::string line(text);
  line += end;
  NcBufferAppend(st, line);
}

bool Coolant(const NcWriterState& st) {
  return st.Settings.CoolantOn != 0;
}

void BlockWhenCoolant(NcWriterState& st, std::string_view text) {
  if (Coolant(st)) NcWriteBlock(st, text);
}

void Blocks(NcWriterState& st, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) NcWriteBlock(st, t);
}

// Compensation off where the controller keeps it switched on between pieces.
void RadiusCompOff(NcWriterState& st, std::string_view text) {
  if (!st.RadiusCompOn) return;
  NcWriteBlock(st, text);
  st.RadiusCompOn = false;
}

// Blocks split at "|"; no text writes none.
void Pieces(NcWriterState& st, const char* text) {
  if (text == nullptr) return;
  NcForEachPiece(text, [&](std::string_view block) { NcWriteBlock(st, block); });
}

void CoolantOffBlock(NcWriterState& st, const NcDialectInfo& row, NcEndCoolantPlace place) {
  // The standard steps call this once for each of three places, and a row names one place, so its
  // coolant-off text is written at most once.
  if (row.EndCoolantOff != nullptr && row.EndCoolantPlace == place) {
    BlockWhenCoolant(st, row.EndCoolantOff);
  }
}

// Coolant, spindle and compensation off.
void StopsBeforeRetract(NcWriterState& st, const NcDialectInfo& row) {
  // A hook replaces the whole standard sequence, so it has to write the coolant, spindle and
  // compensation words its controller needs.
  if (row.EndStopHook != nullptr) {
    row.EndStopHook(st);
    return;
  }
  if (row.EndCompOff) RadiusCompOff(st, "G40");
  CoolantOffBlock(st, row, NcEndCoolantPlace::BeforeStops);
  Pieces(st, row.EndStops);
  CoolantOffBlock(st, row, NcEndCoolantPlace::AfterStops);
}

// The retract to the safe height; false when the controller writes none.
bool Retract(NcWriterState& st, const NcDialectInfo& row, const PathRecord& target) {
  // The positioning takes a record it may change, so it works on a copy and the caller's target
  // stays as it is.
  PathRecord r = target;
  switch (row.EndRetract) {
    case NcEndRetract::None:
    // False lets WriteNcProgramEnd consider a lift of its own, as the row's EndLift says.
    case NcEndRetract::LeftToTheCaller:
      return false;
    case NcEndRetract::RapidUnlessOption47:
      if (st.Settings.NcMindOption47) return false;
      break;
    // This block goes to machine zero and leaves LastPosition untouched. Returning true is what
    // keeps the lift from following it.
    case NcEndRetract::MachineZero:
      NcWriteBlock(st, "G0 G53 Z0");
      return true;
    case NcEndRetract::RapidTiltingBack:
      // B0 is added only when the last B angle differs from 0; an upright head takes the ordinary
      // retract below.
      if (st.LastRotaryAngles.y != 0) {
        Positioning(st, r, " B0");
        return true;
      }
      break;
    case NcEndRetract::Rapid:
      break;
  }
  Positioning(st, r, row.EndRetractWords != nullptr ? row.EndRetractWords : "");
  return true;
}

void StopsAfterRetract(NcWriterState& st, const NcDialectInfo& row) {
  // As with the stop hook, nothing of the standard part runs beside it, including a coolant-off
  // text placed after the retract.
  if (row.EndAfterRetractHook != nullptr) {
    row.EndAfterRetractHook(st);
    return;
  }
  CoolantOffBlock(st, row, NcEndCoolantPlace::AfterRetract);
  Pieces(st, row.EndStopsAfterRetract);
}

// Whether the tool rises to the safe height where no retract was written:
// before a park move would run sideways at the depth of the last cut, and
// before an end that runs no move.
bool Lifts(NcEndLift lift, bool parks) {
  switch (lift) {
    case NcEndLift::Always:
      return true;
    case NcEndLift::WithoutParkMove:
      return !parks;
    case NcEndLift::BeforeParkMove:
      return parks;
    case NcEndLift::None:
      break;
  }
  return false;
}

void Park(NcWriterState& st, NcEndPark park, PathRecord& r) {
  switch (park) {
    case NcEndPark::None:
      return;
    case NcEndPark::AtSafeHeight:
      // The safe height is recorded as reached before the positioning, so start and target have
      // the same z.
      st.LastPosition.z = -st.Settings.SafeZ;
      break;
    // This form writes both axes in one block without the tool-change writer, so it has to record
    // the new y itself.
    case NcEndPark::XYBlock:
      st.LastPosition.y = st.Settings.ParkY;
      NcWriteBlock(st, "G0 X" + NcFormatNumber(st, st.Settings.ParkX) + " Y" +
                           NcFormatNumber(st, st.Settings.ParkY));
      return;
    case NcEndPark::Rapid:
      break;
  }
  Positioning(st, r);
}

void PgmLine(NcWriterState& st) {
  NcWriteBlock(st, "END PGM " + NcProgramName(st.ProgramTitle) + " MM");
}

void EndCodes(NcWriterState& st, const NcDialectInfo& row, bool wrapWasOn) {
  // The hook is given the earlier wrap state because RotaryWrapOn has been cleared by the time the
  // end codes run.
  if (row.EndCodes != nullptr) {
    row.EndCodes(st, wrapWasOn);
    return;
  }
  Pieces(st, row.EndBlocks);
  if (row.EndPgmLine) PgmLine(st);
  // The closing text is appended as it stands, with no block end added here, so it must bring its
  // own.
  if (row.EndClosing != nullptr) NcBufferAppend(st, row.EndClosing);
}

}  // namespace

void NcEndStopsCoolantWords(NcWriterState& st) {
  NcCoolantOff(st);
}

void NcEndStopsRisingToZ2(NcWriterState& st) {
  // The G40 shares the block with the rise to Z2, and clearing the flag keeps a later step from
  // cancelling twice.
  if (st.RadiusCompOn) {
    NcWriteBlock(st, "G0 G40 Z2");
    st.RadiusCompOn = false;
  } else {
    NcWriteBlock(st, "G0 Z2");
  }
  BlockWhenCoolant(st, "M37");
  Blocks(st, {"G79 Z0", "G0 M05 S0", "h0"});
}

void NcEndStopsPuttingTheToolBack(NcWriterState& st) {
  // The tool is put back before the retract.
  st.ToolInEffect = 0;
  std::string call, code;
  NcFormatToolCall(st, call);
  NcToolChangeMCode(st, code);
  NcWriteBlock(st, call + code);
  BlockWhenCoolant(st, "M9");
}

void NcEndStopsArcModeOff(NcWriterState& st) {
  if (st.ArcModeSet) {
    NcWriteBlock(st, "HCI");
    st.ArcModeSet = false;
  }
  NcWriteBlock(st, "SEO 111");
}

void NcEndStopsTurningTheAxesBack(NcWriterState& st) {
  BlockWhenCoolant(st, "M9");
  NcWriteToolChange(st, " B0 C0");
}

void NcEndStopsExtraCoolantWords(NcWriterState& st) {
  std::string words;
  NcExtraCoolantWords(st, false, words);
  NcWriteBlock(st, words);
}

void NcEndStopsDownToZ0(NcWriterState& st) {
  // The run starts with MotionState 0xFF, so M15 is also written when no motion state was ever
  // set.
  if (st.MotionState != 0) NcWriteBlock(st, "M15");
  st.MotionState = 0;
  BlockWhenCoolant(st, "M71");
  Blocks(st, {"G1 E0", "G0 Z0"});
}

void NcEndToolDownOff(NcWriterState& st) {
  // The state is taken without a test, so this hook belongs only to rows whose controller keeps
  // NcToolDownState. MOn is still set here when no retract through NcRetractToFlyHeight has ended
  // the M12.
  NcToolDownState& own = NcOwn<NcToolDownState>(st);
  if (own.DOffsetInEffect != 0) {
    NcWriteBlock(st, "M48");
    own.DOffsetInEffect = 0;
  }
  if (own.MOn) {
    NcWriteBlock(st, "M22");
    own.MOn = false;
  }
}

void NcEndDinIsoMark(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcWriteBlock(st, st.Settings.DinIsoEndMark.str());
}

void NcEndTitleLine(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  RawLine(st, "N9999 %" + NcProgramName(st.ProgramTitle) + " G71");
}

void NcEndSupplementFile(NcWriterState& st, bool) {
  NcCopyTextFile(st, "ErgaenzEnde.PGM");
  Blocks(st, {"M9", "M30"});
}

void NcEndHashLine(NcWriterState& st, bool) {
  RawLine(st, "#");
}

void NcEndTapeMarks(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  RawLine(st, "?");
  RawLine(st, "0000");
  RawLine(st, "\x04");
}

void NcEndM02Exclamation(NcWriterState& st, bool) {
  NcWriteBlock(st, "M02");
  RawLine(st, "!");
}

void NcEndLatheHome(NcWriterState& st, bool) {
  if (!NcLatheWrapX(st)) NcWriteBlock(st, "G13.1");
  Blocks(st, {"G50 H0.", "G28 U0.", "G28 W0.", "M99"});
}

void NcEndRobotHome(NcWriterState& st, bool) {
  NcWriteRawLine(st, "");
  Blocks(st, {"PTP HOME", "END"});
}

void NcEndRotaryOffAtSafeHeight(NcWriterState& st, bool) {
  if (st.RotaryDiameterSet) NcWriteBlock(st, "G115");
  Blocks(st, {"M05", "M11"});
  // The rise is written whatever LastPosition says, with SafeZ unchanged in sign because the Z
  // word counts upwards.
  NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
  Blocks(st, {"M101", "M99", "M30"});
}

void NcEndM99OrM30(NcWriterState& st, bool) {
  // Only the setting 2 gives M99; every other value ends with M30.
  NcWriteBlock(st, st.Settings.Km2060EndCode == 2 ? "M99" : "M30");
}

void NcEndRotaryZeroPgm(NcWriterState& st, bool rotaryWrapWasOn) {
  // The parameter is needed here since st.RotaryWrapOn is already false.
  NcHeidenhainRotaryZero(st, rotaryWrapWasOn);
  NcWriteBlock(st, "L M30");
  PgmLine(st);
}

void NcEndRotaryOffM101(NcWriterState& st, bool) {
  if (st.RotaryRecordsPresent) NcWriteBlock(st, "G114");
  Blocks(st, {"M101", "M30"});
}

void WriteNcProgramEnd(NcWriterState& st) {
  const NcDialectInfo& row = NcSequenceRow(st);
  // The end moves are written with linear axis words.
  const bool wrapWasOn = st.RotaryWrapOn;
  st.RotaryWrapOn = false;
  StopsBeforeRetract(st, row);
  // The stop hooks may have changed the tool in effect. Making it equal to the announced tool
  // keeps the moves below plain rapids without a tool change.
  st.ToolInEffect = st.AnnouncedTool;
  // The retract goes straight up: x and y stay at the last cut, and a SafeZ of 20 becomes path z
  // -20.
  PathRecord r = st.LastPosition;
  r.z = -st.Settings.SafeZ;
  const bool retracted = Retract(st, row, r);
  StopsAfterRetract(st, row);
  // One coordinate of 0 or more is enough, so a park position of 0, 0 counts, and negative values
  // in both mean no park move.
  const bool parks = st.Settings.ParkX >= 0 || st.Settings.ParkY >= 0;
  // Where no retract was written, the tool still stands at the depth of the
  // last cut.
  if (!retracted && Lifts(row.EndLift, parks) && st.LastPosition.z != -st.Settings.SafeZ) {
    // The record is taken from LastPosition again because the steps above may have changed it.
    PathRecord up = st.LastPosition;
    up.z = -st.Settings.SafeZ;
    Positioning(st, up);
  }
  if (parks) {
    r = st.LastPosition;
    r.x = st.Settings.ParkX;
    r.y = st.Settings.ParkY;
    r.z = -st.Settings.SafeZ;
    Park(st, row.EndPark, r);
  }
  // The end codes come last, since they can hold the program end word, such as M30, behind which
  // no move may follow.
  EndCodes(st, row, wrapWasOn);
}

bool NcEndIsLeftToTheCaller(int dialect) {
  // An unknown number is answered with false before it can index the table.
  if (dialect < 0 || dialect >= kNcDialectCount) return false;
  const NcDialectInfo* row = &kNcDialectTable[dialect];
  // A row with Like takes its sequences from the row it names. One step is followed, as in
  // NcSequenceDialect.
  if (row->Like >= 0 && row->Like < kNcDialectCount) row = &kNcDialectTable[row->Like];
  return row->EndRetract == NcEndRetract::LeftToTheCaller;
}

}  // namespace pelo
