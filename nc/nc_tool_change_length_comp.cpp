#include "nc/nc_tool_change_length_comp.h"

#include <string>

#include "nc/nc_dialect_lists.h"
#include "nc/nc_sequence_pieces.h"
#include "nc/nc_tool_change.h"

namespace pelo {

using namespace sequence;

namespace {

// The rapid to the piece start in all three axes, after which the whole
// piece start is the position.
void BlockToStartXYZ(NcWriterState& st, std::string_view before, std::string_view after = {}) {
  Block(st, {std::string(before), NcStartXYZ(st), std::string(after)});
  st.LastPosition = st.PieceStart;
}

void CoolantOffIfWanted(NcWriterState& st, const char* word = "M9") {
  if (CoolantWanted(st)) Block(st, {word});
}

void CoolantIfWanted(NcWriterState& st) {
  if (CoolantWanted(st)) Block(st, {Coolant(st)});
}

// Dialects 24 and 27 differ only in how the change code meets the call.
void FanucMillChange(NcWriterState& st, bool codeAlone) {
  Block(st, {"G0 Z", SafeZ(st), " M5"});
  CoolantOffIfWanted(st);
  if (codeAlone) {
    Block(st, {Code(st)});
    Block(st, {Call(st)});
  } else {
    Block(st, {st.Dialect == 24 ? "G49" : "", Code(st), " ", Call(st)});
  }
  Block(st, {"G43 H", NcToolNo(st), " Z", SafeZ(st)});
  CoolantIfWanted(st);
  Block(st, {Spindle(st), " M3"});
  BlockToStartXYZ(st, "G0");
}

// Dialect 77: the measuring cycle of the fitted device and, after it, the
// line of the chosen work offset.
void Km2060Measuring(NcWriterState& st) {
  switch (st.Settings.Km2060Head) {
    case 1:
      Block(st, {"G383"});
      break;
    case 2:
      Block(st, {"G188"});
      break;
    default:
      return;
  }
  Block(st, {"G79"});
  switch (st.Settings.Km2060Offset) {
    case 1:
      Block(st, {"G59 P3"});
      break;
    case 3:
      Block(st, {"G54 P1"});
      break;
    default:
      Block(st, {";G59 P3"});
      break;
  }
}

// A tool-change position below -9999 is not set; its word is left out.
constexpr float kUnsetPosition = -9999.0f;

// The blocks of one dialect, the tool already taken over. Returns true when
// the approach was written.
// Dialect 7.
bool Change7(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  NcCycleG188(st);
  Block(st, {Spindle(st), " M3"});
  if (st.RotaryWrapOn) Block(st, {"G0 Y", Num(st, st.Settings.ToolChangeY)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 12.
bool Change12(NcWriterState& st, const std::string& target) {
  if (st.RadiusCompOn) {
    Block(st, {"G0 G40 Z", SafeZ(st)});
    st.RadiusCompOn = false;
  } else {
    Block(st, {"G0 Z", SafeZ(st)});
  }
  CoolantOffIfWanted(st, "M37");
  Block(st, {"M5 S0"});
  Block(st, {"h0"});
  Block(st, {"G79 Z0"});
  Block(st, {Call(st), Code(st)});
  Block(st, {"h", NcToolNo(st)});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 24.
bool Change24(NcWriterState& st, const std::string&) {
  FanucMillChange(st, false);
  return true;
}

// Dialect 26.
bool Change26(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st), " G49", " M9"});
  Block(st, {Call(st), Code(st)});
  Block(st, {"G43H", NcToolNo(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target, " ", Coolant(st)});
  return true;
}

// Dialect 27.
bool Change27(NcWriterState& st, const std::string&) {
  // Code 4 is the program stop, which stands in a block of its own.
  FanucMillChange(st, st.ChosenEntry().ToolChangeCode == 4);
  return true;
}

// Dialect 40.
bool Change40(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {"Xcall $kontroll"});
  Block(st, {"EndIf"});
  NcToolUseCondition(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  NcToolVariables(st);
  Block(st, {"IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))"});
  Block(st, {"  Xcall $laenge"});
  Block(st, {"ENDIF"});
  Block(st, {"SH"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 42.
bool Change42(NcWriterState& st, const std::string&) {
  Block(st, {"G00 G91 G30Z0"});
  CoolantOffIfWanted(st, "M09");
  Block(st, {"G30X0Y0"});
  Block(st, {"G00 Z", SafeZ(st), " M05"});
  Block(st, {"M01"});
  Block(st, {Call(st), Code(st)});
  Block(st, {"G90 G54"});
  BlockToStartXYZ(st, "G00", " " + Spindle(st) + " M03");
  Block(st, {"G43 H", FormatZeroPaddedInteger(st.ToolInEffect, 2), " Z", SafeZ(st)});
  CoolantIfWanted(st);
  return true;
}

// Dialect 43.
bool Change43(NcWriterState& st, const std::string&) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {"H", NcToolNo(st), " Z", SafeZ(st)});
  BlockToStartXYZ(st, "E1 G0");
  CoolantIfWanted(st);
  return true;
}

// Dialect 50.
bool Change50(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 61.
bool Change61(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M9"});
  Block(st, {"G00 G28 G91 Z0"});
  Block(st, {Code(st)});
  Block(st, {"G40 G49 G80 G90"});
  Block(st, {Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  std::string next;
  NcFormatToolNumber(st, next);
  Block(st, {"G00 G58 G43", target, " H", NcToolNo(st), " ", next, " ", Coolant(st)});
  return true;
}

// Dialect 62.
bool Change62(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 G53 Z0"});
  CoolantOffIfWanted(st);
  Block(st, {"G0 X0 Y0"});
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

// Dialect 63.
bool Change63(NcWriterState& st, const std::string& target) {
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

// Dialect 64.
bool Change64(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), " D1"});
  Block(st, {"L06"});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

// Dialect 65.
bool Change65(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  CoolantOffIfWanted(st);
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0 X0 Y0"});
  Block(st, {"G43 Z3 H", NcToolNo(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 67.
bool Change67(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M5"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

// Dialect 76.
bool Change76(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st)});
  Block(st, {"G0", target});
  CoolantIfWanted(st);
  return true;
}

// Dialect 77.
bool Change77(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Km2060Measuring(st);
  Block(st, {Spindle(st), " M3"});
  if (st.RotaryWrapOn) Block(st, {"G0 Y", Num(st, st.Settings.ToolChangeY)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 83.
bool Change83(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M20"});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {"D1"});
  Block(st, {"M46 M21"});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {"G0", target});
  CoolantIfWanted(st);
  return true;
}

// Dialect 84.
bool Change84(NcWriterState& st, const std::string& target) {
  Block(st, {"G53 Z100. M5"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  // The change position is written only where it is set: an unset one
  // would send the axis to the no-value mark.
  const float x = st.Settings.ToolChangeX;
  const float y = st.Settings.ToolChangeY;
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

// Dialect 85.
bool Change85(NcWriterState& st, const std::string& target) {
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

// Dialect 90.
bool Change90(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M05"});
  Block(st, {"M09"});
  Block(st, {"G91 G28 Z0."});
  Block(st, {"G49"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M03"});
  Block(st, {"G0 G43 G90 Z", SafeZ(st), " H", NcToolNo(st)});
  Block(st, {"G0", NcWrapTarget(st, target)});
  return true;
}

// Dialect 98.
bool Change98(NcWriterState& st, const std::string& target) {
  CoolantOffIfWanted(st);
  Block(st, {"G00 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {"G00 Z", SafeZ(st), " ", Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G00", target});
  return true;
}

struct ChangeRow {
  int Dialect;
  bool (*Write)(NcWriterState&, const std::string&);
};

// The tool-change blocks of each dialect of the family.
constexpr ChangeRow kChangeRows[] = {
    {7, Change7},   {12, Change12}, {24, Change24}, {26, Change26}, {27, Change27}, {40, Change40},
    {42, Change42}, {43, Change43}, {50, Change50}, {61, Change61}, {62, Change62}, {63, Change63},
    {64, Change64}, {65, Change65}, {67, Change67}, {76, Change76}, {77, Change77}, {83, Change83},
    {84, Change84}, {85, Change85}, {90, Change90}, {98, Change98},
};

bool WriteBlocks(NcWriterState& st, const std::string& target) {
  const int d = st.Dialect;
  if (const ChangeRow* row = NcRowOf(kChangeRows, d)) return row->Write(st, target);
  return false;
}

}  // namespace

bool NcToolChangeLengthComp(NcWriterState& st, std::string_view target) {
  const int d = st.Dialect;
  if (d == 87) {
    // The retract still carries the offset of the tool in the spindle.
    st.SpindleInEffect = st.AnnouncedSpindle;
    Block(st, {"G00 Z", SafeZ(st), NcFormatDOffset(st.ToolInEffect)});
    CoolantOffIfWanted(st);
    NcAdoptTool(st);
    Block(st, {Call(st), Code(st)});
    Block(st, {Spindle(st)});
    Block(st, {Coolant(st)});
    Block(st, {"G00", std::string(target)});
    st.CoolantDue = true;
    st.FeedInEffect = 0;
    return true;
  }
  NcAdoptTool(st);
  const bool approached = WriteBlocks(st, std::string(target));
  if (d == 84) return approached;  // this controller leaves the modal state alone
  st.CoolantDue = true;
  if (DialectIn(d, {26, 61, 62, 63, 64, 65, 67, 85, 98})) st.FeedInEffect = 0;
  return approached;
}

}  // namespace pelo
