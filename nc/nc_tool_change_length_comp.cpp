/*
 * Writes the tool change for G-code controls that manage length compensation, reference returns or
 * measuring around the call. The usual path is retract, coolant off, call and change code, spindle
 * start, length offset, then the approach. The target words are made by the caller before the
 * change, so a position recorded here can affect words formatted later but not the target itself.
 * Functions that ignore the target go through BlockToStartXYZ, which moves to the piece start and
 * records it as the last position.
 */
#include "nc/nc_tool_change_length_comp.h"

#include <string>

#include "nc/nc_sequence_pieces.h"
#include "nc/nc_tool_change.h"

namespace pelo {

void NcKm2060Measuring(NcWriterState& st) {
  const std::int16_t head = st.Settings.Km2060Head;
  // Any other value means no measuring device, and then neither the cycle nor the offset line is
  // written.
  if (head != kKm2060Laser && head != kKm2060Cell) return;
  NcWriteBlock(st, head == kKm2060Laser ? "G383" : "G188");
  NcWriteBlock(st, "G79");
  const std::uint8_t offset = st.Settings.Km2060Offset;
  // An offset that is neither of the two named ones still gives a line: the G59 words behind a
  // semicolon.
  NcWriteBlock(st, offset == kKm2060OffsetG59   ? "G59 P3"
                   : offset == kKm2060OffsetG54 ? "G54 P1"
                                                : ";G59 P3");
}

using namespace sequence;

namespace {

// The rapid to the piece start in all three axes, after which the whole
// piece start is the position.
void BlockToStartXYZ(NcWriterState& st, std::string_view before, std::string_view after = {}) {
  Block(st, {std::string(before), NcStartXYZ(st), std::string(after)});
  // Words formatted from here on are compared with the point just reached; without this they would
  // still be measured against the position before the change.
  st.LastPosition = st.PieceStart;
}

void CoolantOffIfWanted(NcWriterState& st, const char* word = "M9") {
  // The word is a parameter because the dialects differ: M9 by default, while two callers pass M37
  // and M09.
  if (CoolantWanted(st)) Block(st, {word});
}

void CoolantIfWanted(NcWriterState& st) {
  if (CoolantWanted(st)) Block(st, {Coolant(st)});
}

// The Fanuc mills differ only in how the change code meets the call, and
// whether a G49 cancels the length compensation in front of them.
void FanucMillChange(NcWriterState& st, bool codeAlone, const char* cancel) {
  Block(st, {"G0 Z", SafeZ(st), " M5"});
  CoolantOffIfWanted(st);
  if (codeAlone) {
    Block(st, {Code(st)});
    Block(st, {Call(st)});
  } else {
    // The change code follows the cancel word with no blank added, whereas the call gets one. An
    // empty cancel leaves the code at the start of the block.
    Block(st, {cancel, Code(st), " ", Call(st)});
  }
  // The offset can be set only after the call, because H names the new tool. Moving to the safe
  // height in the same block makes the new length count before the tool travels to the piece
  // start.
  Block(st, {"G43 H", NcToolNo(st), " Z", SafeZ(st)});
  CoolantIfWanted(st);
  Block(st, {Spindle(st), " M3"});
  BlockToStartXYZ(st, "G0");
}

// A tool-change position below -9999 is not set; its word is left out.
constexpr float kUnsetPosition = -9999.0f;

}  // namespace

bool NcChangeAndronic(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  // Stands between the call and the spindle start; keep it there, as the cycle concerns the tool
  // just called.
  NcCycleG188(st);
  Block(st, {Spindle(st), " M3"});
  // With the rotary wrap on, Y goes to the change position before the move over the piece start.
  if (st.RotaryWrapOn) Block(st, {"G0 Y", Num(st, st.Settings.ToolChangeY)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeAllenBradley(NcWriterState& st, const std::string& target) {
  if (st.RadiusCompOn) {
    Block(st, {"G0 G40 Z", SafeZ(st)});
    // The flag follows the G40 just written, so later code does not take the compensation as still
    // active.
    st.RadiusCompOn = false;
  } else {
    Block(st, {"G0 Z", SafeZ(st)});
  }
  CoolantOffIfWanted(st, "M37");
  Block(st, {"M5 S0"});
  // The length word goes to zero before the Z move and the change, and takes the new tool's number
  // only after the call.
  Block(st, {"h0"});
  Block(st, {"G79 Z0"});
  Block(st, {Call(st), Code(st)});
  Block(st, {"h", NcToolNo(st)});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeFanucOMD(NcWriterState& st, const std::string&) {
  FanucMillChange(st, false, "G49");
  return true;
}

bool NcChangeMaxNc(NcWriterState& st, const std::string& target) {
  // Retract, length cancel and coolant off share one block, and the M9 is written whether or not
  // coolant is wanted.
  Block(st, {"G0 Z", SafeZ(st), " G49", " M9"});
  Block(st, {Call(st), Code(st)});
  Block(st, {"G43H", NcToolNo(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target, " ", Coolant(st)});
  return true;
}

bool NcChangeRotex(NcWriterState& st, const std::string&) {
  // Code 4 is the program stop, which stands in a block of its own.
  FanucMillChange(st, st.ChosenEntry().ToolChangeCode == kToolChangeM00, "");
  return true;
}

bool NcChangeRoedersRms6(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {"Xcall $kontroll"});
  // Written ahead of NcToolUseCondition, so it closes a condition opened earlier in the program,
  // not the one for the coming tool.
  Block(st, {"EndIf"});
  NcToolUseCondition(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  NcToolVariables(st);
  // The control decides this when the program runs: the lines are written at each change, and
  // $laenge is called only if one of the differences is not zero. NcToolVariables has to come
  // first.
  Block(st, {"IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))"});
  Block(st, {"  Xcall $laenge"});
  Block(st, {"ENDIF"});
  Block(st, {"SH"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeFanucHitachiSeiki(NcWriterState& st, const std::string&) {
  Block(st, {"G00 G91 G30Z0"});
  CoolantOffIfWanted(st, "M09");
  Block(st, {"G30X0Y0"});
  Block(st, {"G00 Z", SafeZ(st), " M05"});
  Block(st, {"M01"});
  Block(st, {Call(st), Code(st)});
  // Returns to absolute coordinates after the G91 above, which the rapid to the piece start needs,
  // since its words are absolute.
  Block(st, {"G90 G54"});
  BlockToStartXYZ(st, "G00", " " + Spindle(st) + " M03");
  // The offset number is padded to two digits: tool 7 gives "H07".
  Block(st, {"G43 H", FormatZeroPaddedInteger(st.ToolInEffect, 2), " Z", SafeZ(st)});
  CoolantIfWanted(st);
  return true;
}

bool NcChangeFadal(NcWriterState& st, const std::string&) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {"H", NcToolNo(st), " Z", SafeZ(st)});
  // Moves in all three axes to the piece start, so the target is not used.
  BlockToStartXYZ(st, "E1 G0");
  CoolantIfWanted(st);
  return true;
}

bool NcChangeCharlyRobot(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeKitamura(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M9"});
  Block(st, {"G00 G28 G91 Z0"});
  // The change code stands alone here; the tool number text goes out later, in the approach block.
  Block(st, {Code(st)});
  // G90 ends the incremental mode used for the reference return, so the approach is read as
  // absolute.
  Block(st, {"G40 G49 G80 G90"});
  Block(st, {Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  std::string next;
  NcFormatToolNumber(st, next);
  Block(st, {"G00 G58 G43", target, " H", NcToolNo(st), " ", next, " ", Coolant(st)});
  return true;
}

bool NcChangeFagorLnc500(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 G53 Z0"});
  CoolantOffIfWanted(st);
  Block(st, {"G0 X0 Y0"});
  // The block above sent the tool to the origin, so X and Y are recorded as 0; Z keeps its last
  // value.
  st.LastPosition.x = 0;
  st.LastPosition.y = 0;
  Block(st, {"M5"});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeAndronicMikromat(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  Block(st, {"M62"});
  return true;
}

bool NcChangeSiemens840DSubprogram(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), " D1"});
  // The change is a fixed subprogram call, so Code(st) is not used. The tool and its offset D1 are
  // selected in the block before it.
  Block(st, {"L06"});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeMach8(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0 X0 Y0"});
  // The length offset takes effect over the origin, before the move to the piece start.
  // NcChangeHaas does it the other way round and compensates over the piece start.
  Block(st, {"G43 Z3 H", NcToolNo(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangePhilips3000(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M5"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeBeamicon(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  // The spindle word stands without an M3, unlike in most functions here.
  Block(st, {Spindle(st)});
  Block(st, {"G0", target});
  CoolantIfWanted(st);
  return true;
}

bool NcChangeAndronicKm2060(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  // Runs before the spindle is started. When no device measures it writes nothing, and the spindle
  // block follows the call directly.
  NcKm2060Measuring(st);
  Block(st, {Spindle(st), " M3"});
  if (st.RotaryWrapOn) Block(st, {"G0 Y", Num(st, st.Settings.ToolChangeY)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangePortatec840D(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M20"});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  // The offset is selected after the tool number and the change code, each in its own block, and
  // before M46 M21.
  Block(st, {"D1"});
  Block(st, {"M46 M21"});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {"G0", target});
  CoolantIfWanted(st);
  return true;
}

bool NcChangeOkuma(NcWriterState& st, const std::string& target) {
  Block(st, {"G53 Z100. M5"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  // The change position is written only where it is set: an unset one
  // would send the axis to the no-value mark.
  const float x = st.Settings.ToolChangeX;
  const float y = st.Settings.ToolChangeY;
  // The comparison is strict, so exactly -9999 counts as unset too. With X at 120 and Y at -9999
  // the block has X and Z words but no Y, and the move over the piece start still follows.
  const bool xSet = x > kUnsetPosition, ySet = y > kUnsetPosition;
  Block(st, {"G90 G0", xSet ? " X" + Num(st, x) : std::string(),
             ySet ? " Y" + Num(st, y) : std::string(), " Z", SafeZ(st)});
  // The target words leave out what agrees with the position before the
  // change; from the change position the tool first goes back over the
  // piece start, or it would come down where it was changed.
  if (xSet || ySet) Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeHaas(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G43 Z3 H", NcToolNo(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeFanuc31i(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M05"});
  Block(st, {"M09"});
  Block(st, {"G91 G28 Z0."});
  Block(st, {"G49"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M03"});
  // G90 ends the G91 of the reference return; no axis move stands between them except that return.
  // The new length is set in the same block, after the G49 above cancelled the old one.
  Block(st, {"G0 G43 G90 Z", SafeZ(st), " H", NcToolNo(st)});
  Block(st, {"G0", NcWrapTarget(st, target)});
  return true;
}

bool NcChangeDeckelDialog4(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G00 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  // The safe height is written again after the change, this time together with the spindle word.
  Block(st, {"G00 Z", SafeZ(st), " ", Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G00", target});
  return true;
}

bool NcChangeDeckelFp3(NcWriterState& st, const std::string& target) {
  // The retract still carries the offset of the tool in the spindle.
  st.SpindleInEffect = st.AnnouncedSpindle;
  // Must come before NcAdoptTool. With tool 3 in the spindle and tool 7 announced, the retract
  // carries the offset of 3, and the call after the adoption is for 7.
  Block(st, {"G00 Z", SafeZ(st), NcFormatDOffset(st.ToolInEffect)});
  CoolantOffIfWanted(st);
  NcAdoptTool(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G00", target});
  return true;
}

}  // namespace pelo
