#include "nc/nc_program_end.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_dialect_lists.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_heidenhain.h"
#include "nc/nc_tool_change.h"
#include "nc/nc_tool_words.h"

namespace pelo {

namespace {

const char kCrLf[] = "\r\n";

// The positioning to a record, with more words behind its move words. The
// tool in effect is the announced one, so this is the dialect's rapid.
void Positioning(NcWriterState& st, PathRecord& r, std::string_view after = {}) {
  std::string words;
  NcFormatMoveXYZ(st, r, words);
  words += after;
  NcWriteToolChange(st, words);
}

// A raw text followed by the dialect's block end.
void RawLine(NcWriterState& st, std::string_view text) {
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

// Compensation off where the dialect keeps it switched on between pieces.
void RadiusCompOff(NcWriterState& st, std::string_view text) {
  if (!st.RadiusCompOn) return;
  NcWriteBlock(st, text);
  st.RadiusCompOn = false;
}

// Coolant, spindle and compensation off.
void SpindleAndCoolantOff(NcWriterState& st) {
  const int d = st.Dialect;
  if (DialectIn(d, {0, 13, 14, 15})) {
    Blocks(st, {"M9", "S0"});
  } else if (d == 3) {
    BlockWhenCoolant(st, "M9");
    NcWriteBlock(st, "S0");
  } else if (DialectIn(d, {4,  6,  7,  24, 33, 34, 36, 40, 41,  43,  51,  52, 65,
                           72, 77, 83, 85, 86, 89, 98, 99, 108, 109, 110, 111})) {
    BlockWhenCoolant(st, "M9");
  } else if (d == 5) {
    RadiusCompOff(st, "G40");
    BlockWhenCoolant(st, "M9");
  } else if (DialectIn(d, {8, 10, 18, 19})) {
    Blocks(st, {"M9", "M5"});
  } else if (d == 9 || d == 106) {
    NcCoolantOff(st);
  } else if (d == 12) {
    if (st.RadiusCompOn) {
      NcWriteBlock(st, "G0 G40 Z2");
      st.RadiusCompOn = false;
    } else {
      NcWriteBlock(st, "G0 Z2");
    }
    BlockWhenCoolant(st, "M37");
    Blocks(st, {"G79 Z0", "G0 M05 S0", "h0"});
  } else if (d == 16) {
    Blocks(st, {"M5", "M9"});
  } else if (d == 17) {
    Blocks(st, {"M9", "M5", "S0"});
  } else if (d == 28) {
    // The tool is put back before the retract.
    st.ToolInEffect = 0;
    std::string call, code;
    NcFormatToolCall(st, call);
    NcToolChangeMCode(st, code);
    NcWriteBlock(st, call + code);
    BlockWhenCoolant(st, "M9");
  } else if (d == 31) {
    if (st.ArcModeSet) {
      NcWriteBlock(st, "HCI");
      st.ArcModeSet = false;
    }
    NcWriteBlock(st, "SEO 111");
  } else if (DialectIn(d, {37, 58, 59, 60, 61, 62, 63, 64, 66, 68, 100, 107})) {
    BlockWhenCoolant(st, "M9");
    NcWriteBlock(st, "M5");
  } else if (d == 39) {
    BlockWhenCoolant(st, "M9");
    NcWriteToolChange(st, " B0 C0");
  } else if (d == 42) {
    NcWriteBlock(st, "G00 G91 G30Z0");
    BlockWhenCoolant(st, "M09");
  } else if (d == 46 || d == 67) {
    NcWriteBlock(st, "M5");
  } else if (d == 48) {
    Blocks(st, {"M10 O6.0", "M10 O2.0"});
  } else if (d == 57) {
    std::string words;
    NcExtraCoolantWords(st, false, words);
    NcWriteBlock(st, words);
  } else if (d == 76) {
    NcWriteBlock(st, "G53");
  } else if (d == 79) {
    Blocks(st, {"S0", "G67 P3"});
  } else if (d == 80) {
    NcWriteBlock(st, "M21");
  } else if (d == 81) {
    RadiusCompOff(st, "G40");
  } else if (d == 88) {
    NcWriteBlock(st, "M9");
  } else if (d == 90) {
    BlockWhenCoolant(st, "M09");
  } else if (d == 92) {
    BlockWhenCoolant(st, "M22");
  } else if (d == 101) {
    if (st.MotionState != 0) NcWriteBlock(st, "M15");
    st.MotionState = 0;
    BlockWhenCoolant(st, "M71");
    Blocks(st, {"G1 E0", "G0 Z0"});
  }
}

// The retract to the safe height; false when the dialect writes none.
bool Retract(NcWriterState& st, const PathRecord& target) {
  const int d = st.Dialect;
  PathRecord r = target;
  // 35 is a subprogram: its caller lifts the tool after it. 12 lifts in
  // its stop blocks, 93 writes no Z word, 101 goes to its Z0 there; 23 and
  // 40 are lifted before their park move and end.
  if (NcEndIsLeftToTheCaller(d) || DialectIn(d, {12, 23, 40, 93, 101})) return false;
  if ((d == 55 || d == 88) && st.Settings.NcMindOption47) return false;
  if (d == 26) {
    Positioning(st, r, " M9 ");
  } else if (d == 62) {
    NcWriteBlock(st, "G0 G53 Z0");
  } else if (d == 70 || d == 71) {
    NcWriteBlock(st, "L M9");
    Positioning(st, r);
  } else if (d == 73) {
    Positioning(st, r);
    NcWriteBlock(st, "L M09");
  } else if (d == 74 || d == 75) {
    Positioning(st, r, " M27");
  } else if (d == 108 && st.LastRotaryAngles.y != 0) {
    Positioning(st, r, " B0");
  } else {
    Positioning(st, r);
  }
  return true;
}

void FurtherStops(NcWriterState& st) {
  const int d = st.Dialect;
  if (DialectIn(d, {7, 27, 65, 77, 85, 86, 111})) {
    NcWriteBlock(st, "M5");
  } else if (d == 20 || d == 39) {
    Blocks(st, {"M05", "M09"});
  } else if (d == 25 || d == 81) {
    if (d == 25 && st.DOffsetInEffect != 0) {
      NcWriteBlock(st, "M48");
      st.DOffsetInEffect = 0;
    }
    if (st.ToolDownMOn) {
      NcWriteBlock(st, "M22");
      st.ToolDownMOn = false;
    }
  } else if (d == 32) {
    BlockWhenCoolant(st, "M9");
    NcWriteBlock(st, "M212");
  } else if (d == 42) {
    NcWriteBlock(st, "G30X0Y0 M05");
  } else if (d == 56) {
    NcWriteBlock(st, "M9");
  } else if (d == 76) {
    BlockWhenCoolant(st, "M9");
    NcWriteBlock(st, "M5");
  } else if (d == 83) {
    Blocks(st, {"M5", "Z_HOCH", "M12 M47 M20", "G90 G40"});
  } else if (d == 88) {
    Blocks(st, {"M12", "M101"});
  }
}

bool ParksWithMove(int d) {
  return !DialectIn(d, {12, 30, 35, 50, 60, 61, 64, 85, 89, 92, 100, 101, 102, 103, 108});
}

void Park(NcWriterState& st, PathRecord& r) {
  const int d = st.Dialect;
  if (d != 100 && !ParksWithMove(d)) return;
  if (d == 55 || d == 62) {
    st.LastPosition.z = -st.Settings.SafeZ;
    Positioning(st, r);
  } else if (d == 100) {
    st.LastPosition.y = st.Settings.ParkY;
    NcWriteBlock(st, "G0 X" + NcFormatNumber(st, st.Settings.ParkX) + " Y" +
                         NcFormatNumber(st, st.Settings.ParkY));
  } else {
    Positioning(st, r);
  }
}

std::string HeidenhainEnd(const NcWriterState& st) {
  return "END PGM " + st.ProgramTitle + " MM";
}

// Dialect 0.
void End0(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcWriteBlock(st, st.Settings.DinIsoEndMark.str());
}

// Dialect 1.
void End1(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  RawLine(st, "N9999 %" + st.ProgramTitle + " G71");
}

// Dialects 2, 78.
void End2(NcWriterState& st, bool) {
  NcCopyTextFile(st, "ErgaenzEnde.PGM");
  Blocks(st, {"M9", "M30"});
}

// Dialect 3.
void End3(NcWriterState& st, bool) {
  RawLine(st, "#");
}

// Dialect 4.
void End4(NcWriterState& st, bool) {
  NcWriteBlock(st, "M2");
}

// Dialects 6, 41.
void End6(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  RawLine(st, "?");
  RawLine(st, "0000");
  RawLine(st, "\x04");
}

// Dialects 9, 106.
void End9(NcWriterState& st, bool) {
  Blocks(st, {"SPINDLE CW RPM0 TIME2000", "PROGEND"});
}

// Dialect 11.
void End11(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcBufferAppend(st, "\x04");
}

// Dialect 12.
void End12(NcWriterState& st, bool) {
  Blocks(st, {"G79 Y0", "M30"});
}

// Dialects 13, 21, 30, 35, 48, 50.
void End13(NcWriterState&, bool) {}

// Dialect 14.
void End14(NcWriterState& st, bool) {
  NcWriteBlock(st, "M02");
  RawLine(st, "!");
}

// Dialect 16.
void End16(NcWriterState& st, bool) {
  NcBufferAppend(st, "%1\r\n");
}

// Dialect 18.
void End18(NcWriterState& st, bool) {
  Blocks(st, {"G44", "M30"});
}

// Dialects 20, 39, 109.
void End20(NcWriterState& st, bool) {
  Blocks(st, {"M101", "M30"});
}

// Dialect 22.
void End22(NcWriterState& st, bool) {
  NcWriteBlock(st, "L R F M30");
  NcWriteBlock(st, HeidenhainEnd(st));
  NcBufferAppend(st, "\x03\r\n");
  NcBufferAppend(st, "\x1A");
}

// Dialects 23, 25, 29, 80, 81.
void End23(NcWriterState& st, bool) {
  NcWriteBlock(st, "M02");
}

// Dialect 26.
void End26(NcWriterState& st, bool) {
  Blocks(st, {"G49", "M01", "M30"});
}

// Dialect 31.
void End31(NcWriterState& st, bool) {
  Blocks(st, {"WTT 111", "@"});
}

// Dialect 32.
void End32(NcWriterState& st, bool) {
  if (!st.LatheWrapX) NcWriteBlock(st, "G13.1");
  Blocks(st, {"G50 H0.", "G28 U0.", "G28 W0.", "M99"});
}

// Dialect 34.
void End34(NcWriterState& st, bool) {
  Blocks(st, {"M11", "M30"});
}

// Dialect 36.
void End36(NcWriterState& st, bool) {
  Blocks(st, {"L_ENDE", "M30"});
}

// Dialects 38, 85, 94, 95, 110.
void End38(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcBufferAppend(st, "%\r\n");
}

// Dialect 40.
void End40(NcWriterState& st, bool) {
  Blocks(st, {"Xcall $kontroll", "EndIf", "M30"});
}

// Dialect 42.
void End42(NcWriterState& st, bool) {
  Blocks(st, {"M01", "M30"});
}

// Dialect 43.
void End43(NcWriterState& st, bool) {
  Blocks(st, {"M98 P98", "M2"});
}

// Dialect 44.
void End44(NcWriterState& st, bool) {
  NcBufferAppend(st, kCrLf);
  Blocks(st, {"PTP HOME", "END"});
}

// Dialect 45.
void End45(NcWriterState& st, bool) {
  Blocks(st, {"M30", "M02"});
}

// Dialect 46.
void End46(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcBufferAppend(st, "%%%%\r\n");
}

// Dialect 47.
void End47(NcWriterState& st, bool) {
  NcWriteBlock(st, "L R F M30");
  NcWriteBlock(st, HeidenhainEnd(st));
}

// Dialect 49.
void End49(NcWriterState& st, bool) {
  Blocks(st, {"G0 G76 Z0 M5 M70", "G76 Y1100", "M30"});
  NcBufferAppend(st, "\x03\r\r\n");
  NcBufferAppend(st, "R\r\n");
}

// Dialect 52.
void End52(NcWriterState& st, bool) {
  Blocks(st, {"M30", "  "});
}

// Dialect 53.
void End53(NcWriterState& st, bool) {
  Blocks(st, {"G54", "T0 M66", "M30"});
  NcBufferAppend(st, "\x04");
}

// Dialect 54.
void End54(NcWriterState& st, bool) {
  NcWriteBlock(st, "L R F M30 M31");
  NcWriteBlock(st, HeidenhainEnd(st));
}

// Dialect 55.
void End55(NcWriterState& st, bool) {
  Blocks(st, {"M05", "M09", "M101", "M30"});
}

// Dialect 56.
void End56(NcWriterState& st, bool) {
  Blocks(st, {"S0 M5", "M30"});
}

// Dialect 59.
void End59(NcWriterState& st, bool) {
  if (st.RotaryDiameterSet) NcWriteBlock(st, "G115");
  Blocks(st, {"M05", "M11"});
  NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
  Blocks(st, {"M101", "M99", "M30"});
}

// Dialect 60.
void End60(NcWriterState& st, bool) {
  Blocks(st, {"M30", "%"});
}

// Dialect 61.
void End61(NcWriterState& st, bool) {
  Blocks(st, {"G00 G28 G91 Z0 Y0", "M30", "%\x14"});
}

// Dialect 62.
void End62(NcWriterState& st, bool) {
  Blocks(st, {"M5", "M9", "M30"});
}

// Dialect 63.
void End63(NcWriterState& st, bool) {
  Blocks(st, {"M5", "M99"});
}

// Dialect 64.
void End64(NcWriterState& st, bool) {
  NcWriteBlock(st, "M17");
}

// Dialect 66.
void End66(NcWriterState& st, bool) {
  Blocks(st, {"M30", "M5", "M2"});
}

// Dialect 68.
void End68(NcWriterState& st, bool) {
  Blocks(st, {"TOOL CALL0", "CYCL DEF 32.0 TOLERANZ", "CYCL DEF 32.1", "M30", "END PGM 9001 MM"});
}

// Dialects 69, 70, 71, 73, 93.
void End69(NcWriterState& st, bool) {
  NcWriteBlock(st, "L M30");
  NcWriteBlock(st, HeidenhainEnd(st));
}

// Dialect 74.
void End74(NcWriterState& st, bool) {
  Blocks(st, {"DIAMON", "TRANS", "TRAFOOF", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0",
              "M2=5", "M30"});
}

// Dialect 75.
void End75(NcWriterState& st, bool) {
  Blocks(st, {"TRAFOOF", "TRANS", "DIAMON", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0",
              "M2=5", "M30"});
}

// Dialect 76.
void End76(NcWriterState& st, bool) {
  NcWriteBlock(st, "M2");
  NcBufferAppend(st, kCrLf);
}

// Dialect 77.
void End77(NcWriterState& st, bool) {
  NcWriteBlock(st, st.Settings.Km2060EndCode == 2 ? "M99" : "M30");
}

// Dialect 79.
void End79(NcWriterState& st, bool) {
  NcWriteBlock(st, "M02");
  NcBufferAppend(st, "]\r\n");
}

// Dialect 84.
void End84(NcWriterState& st, bool) {
  Blocks(st, {"M5", "M30"});
  NcBufferAppend(st, "%\r\n");
}

// Dialects 87, 98.
void End87(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcBufferAppend(st, "?\r\n");
  NcBufferAppend(st, "0000\r\n");
}

// Dialect 89.
void End89(NcWriterState& st, bool) {
  NcWriteBlock(st, "M99");
}

// Dialect 90.
void End90(NcWriterState& st, bool) {
  Blocks(st, {"M05", "G91 G28 Z0.", "G49", "M02"});
  NcBufferAppend(st, "%\r\n");
}

// Dialect 91.
void End91(NcWriterState& st, bool) {
  Blocks(st, {"G115", "M05", "M09", "M11", "M101", "M99", "M30"});
}

// Dialect 92.
void End92(NcWriterState& st, bool) {
  Blocks(st, {"M05", "G04 Q9", "M9", "M60", "M30"});
}

// Dialect 96.
void End96(NcWriterState& st, bool) {
  NcWriteBlock(st, "M30");
  NcBufferAppend(st, "%1\r\n");
}

// Dialect 97.
void End97(NcWriterState& st, bool) {
  Blocks(st, {"T0 M6", "G51", "M30"});
  NcBufferAppend(st, "\x04");
}

// Dialect 99.
void End99(NcWriterState& st, bool) {
  Blocks(st, {"TOOL CALL0", "M30"});
  NcWriteBlock(st, HeidenhainEnd(st));
}

// Dialect 101.
void End101(NcWriterState& st, bool) {
  Blocks(st, {"S2T0", "H52", "G0 X=P1778 Y-1", "G22 L9059", "M161", "M30"});
}

// Dialect 102.
void End102(NcWriterState& st, bool) {
  Blocks(st, {"M61", "M9", "G107 C0", "G01 X250 T00 F12000", "G01 Z150", "M25", "G99", "M30"});
  NcBufferAppend(st, "%\r\n");
}

// Dialect 103.
void End103(NcWriterState& st, bool) {
  Blocks(st, {"G113", "M61", "M9", "G01 X250 T00 F12000", "G01 Z150", "M25", "M30"});
  NcBufferAppend(st, "%\r\n");
}

// Dialect 105.
void End105(NcWriterState& st, bool wrapWasOn) {
  NcHeidenhainRotaryZero(st, wrapWasOn);
  NcWriteBlock(st, "L M30");
  NcWriteBlock(st, HeidenhainEnd(st));
}

// Dialect 108.
void End108(NcWriterState& st, bool) {
  if (st.RotaryRecordsPresent) NcWriteBlock(st, "G114");
  Blocks(st, {"M101", "M30"});
}

struct EndRow {
  int Dialect;
  void (*Write)(NcWriterState&, bool);
};

// The end codes of each dialect; every other one ends with M30.
constexpr EndRow kEndRows[] = {
    {0, End0},     {1, End1},     {2, End2},   {78, End2},    {3, End3},     {4, End4},
    {6, End6},     {41, End6},    {9, End9},   {106, End9},   {11, End11},   {12, End12},
    {13, End13},   {21, End13},   {30, End13}, {35, End13},   {48, End13},   {50, End13},
    {14, End14},   {16, End16},   {18, End18}, {20, End20},   {39, End20},   {109, End20},
    {22, End22},   {23, End23},   {25, End23}, {29, End23},   {80, End23},   {81, End23},
    {26, End26},   {31, End31},   {32, End32}, {34, End34},   {36, End36},   {38, End38},
    {85, End38},   {94, End38},   {95, End38}, {110, End38},  {40, End40},   {42, End42},
    {43, End43},   {44, End44},   {45, End45}, {46, End46},   {47, End47},   {49, End49},
    {52, End52},   {53, End53},   {54, End54}, {55, End55},   {56, End56},   {59, End59},
    {60, End60},   {61, End61},   {62, End62}, {63, End63},   {64, End64},   {66, End66},
    {68, End68},   {69, End69},   {70, End69}, {71, End69},   {73, End69},   {93, End69},
    {74, End74},   {75, End75},   {76, End76}, {77, End77},   {79, End79},   {84, End84},
    {87, End87},   {98, End87},   {89, End89}, {90, End90},   {91, End91},   {92, End92},
    {96, End96},   {97, End97},   {99, End99}, {101, End101}, {102, End102}, {103, End103},
    {105, End105}, {108, End108},
};

void EndCodes(NcWriterState& st, bool wrapWasOn) {
  const int d = st.Dialect;
  if (const EndRow* row = NcRowOf(kEndRows, d)) {
    row->Write(st, wrapWasOn);
    return;
  }
  // The plain end: 5, 7, 8, 10, 15, 17, 19, 24, 27, 28, 33, 37, 51, 57, 58,
  // 65, 67, 72, 82, 83, 86, 88, 100, 104, 107, 111 and every number without
  // an end of its own.
  NcWriteBlock(st, "M30");
}

}  // namespace

void WriteNcProgramEnd(NcWriterState& st) {
  // The end moves are written with linear axis words.
  const bool wrapWasOn = st.RotaryWrapOn;
  st.RotaryWrapOn = false;
  SpindleAndCoolantOff(st);
  st.ToolInEffect = st.AnnouncedTool;
  PathRecord r = st.LastPosition;
  r.z = -st.Settings.SafeZ;
  const bool retracted = Retract(st, r);
  FurtherStops(st);
  const bool parks = st.Settings.ParkX >= 0 || st.Settings.ParkY >= 0;
  // Where no retract was written, the tool still stands at the depth of the
  // last cut: it rises to the safe height before a park move would run
  // sideways there, and before 23 and 40 end without one (the park move of
  // 40 lifts the tool itself).
  const int d = st.Dialect;
  const bool lift = d == 23 || (d == 40 && !parks) || (d == 88 && parks);
  if (!retracted && lift && st.LastPosition.z != -st.Settings.SafeZ) {
    PathRecord up = st.LastPosition;
    up.z = -st.Settings.SafeZ;
    Positioning(st, up);
  }
  if (parks) {
    r = st.LastPosition;
    r.x = st.Settings.ParkX;
    r.y = st.Settings.ParkY;
    r.z = -st.Settings.SafeZ;
    Park(st, r);
  }
  EndCodes(st, wrapWasOn);
}

bool NcEndIsLeftToTheCaller(int dialect) {
  return dialect == 35;
}

}  // namespace pelo
