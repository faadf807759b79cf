#include "nc/nc_program_end.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_dialect_lists.h"
#include "nc/nc_number_format.h"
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

void EndCodes(NcWriterState& st, bool wrapWasOn) {
  const int d = st.Dialect;
  switch (d) {
    case 0:
      NcWriteBlock(st, "M30");
      NcWriteBlock(st, st.Settings.DinIsoEndMark.str());
      break;
    case 1: {
      NcWriteBlock(st, "M30");
      RawLine(st, "N9999 %" + st.ProgramTitle + " G71");
      break;
    }
    case 2:
    case 78:
      NcCopyTextFile(st, "ErgaenzEnde.PGM");
      Blocks(st, {"M9", "M30"});
      break;
    case 3:
      RawLine(st, "#");
      break;
    case 4:
      NcWriteBlock(st, "M2");
      break;
    case 6:
    case 41:
      NcWriteBlock(st, "M30");
      RawLine(st, "?");
      RawLine(st, "0000");
      RawLine(st, "\x04");
      break;
    case 9:
    case 106:
      Blocks(st, {"SPINDLE CW RPM0 TIME2000", "PROGEND"});
      break;
    case 11:
      NcWriteBlock(st, "M30");
      NcBufferAppend(st, "\x04");
      break;
    case 12:
      Blocks(st, {"G79 Y0", "M30"});
      break;
    case 13:
    case 21:
    case 30:
    case 35:
    case 48:
    case 50:
      break;
    case 14:
      NcWriteBlock(st, "M02");
      RawLine(st, "!");
      break;
    case 16:
      NcBufferAppend(st, "%1\r\n");
      break;
    case 18:
      Blocks(st, {"G44", "M30"});
      break;
    case 20:
    case 39:
    case 109:
      Blocks(st, {"M101", "M30"});
      break;
    case 22:
      NcWriteBlock(st, "L R F M30");
      NcWriteBlock(st, HeidenhainEnd(st));
      NcBufferAppend(st, "\x03\r\n");
      NcBufferAppend(st, "\x1A");
      break;
    case 23:
    case 25:
    case 29:
    case 80:
    case 81:
      NcWriteBlock(st, "M02");
      break;
    case 26:
      Blocks(st, {"G49", "M01", "M30"});
      break;
    case 31:
      Blocks(st, {"WTT 111", "@"});
      break;
    case 32:
      if (!st.LatheWrapX) NcWriteBlock(st, "G13.1");
      Blocks(st, {"G50 H0.", "G28 U0.", "G28 W0.", "M99"});
      break;
    case 34:
      Blocks(st, {"M11", "M30"});
      break;
    case 36:
      Blocks(st, {"L_ENDE", "M30"});
      break;
    case 38:
    case 85:
    case 94:
    case 95:
    case 110:
      NcWriteBlock(st, "M30");
      NcBufferAppend(st, "%\r\n");
      break;
    case 40:
      Blocks(st, {"Xcall $kontroll", "EndIf", "M30"});
      break;
    case 42:
      Blocks(st, {"M01", "M30"});
      break;
    case 43:
      Blocks(st, {"M98 P98", "M2"});
      break;
    case 44:
      NcBufferAppend(st, kCrLf);
      Blocks(st, {"PTP HOME", "END"});
      break;
    case 45:
      Blocks(st, {"M30", "M02"});
      break;
    case 46:
      NcWriteBlock(st, "M30");
      NcBufferAppend(st, "%%%%\r\n");
      break;
    case 47:
      NcWriteBlock(st, "L R F M30");
      NcWriteBlock(st, HeidenhainEnd(st));
      break;
    case 49:
      Blocks(st, {"G0 G76 Z0 M5 M70", "G76 Y1100", "M30"});
      NcBufferAppend(st, "\x03\r\r\n");
      NcBufferAppend(st, "R\r\n");
      break;
    case 52:
      Blocks(st, {"M30", "  "});
      break;
    case 53:
      Blocks(st, {"G54", "T0 M66", "M30"});
      NcBufferAppend(st, "\x04");
      break;
    case 54:
      NcWriteBlock(st, "L R F M30 M31");
      NcWriteBlock(st, HeidenhainEnd(st));
      break;
    case 55:
      Blocks(st, {"M05", "M09", "M101", "M30"});
      break;
    case 56:
      Blocks(st, {"S0 M5", "M30"});
      break;
    case 59:
      if (st.RotaryDiameterSet) NcWriteBlock(st, "G115");
      Blocks(st, {"M05", "M11"});
      NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
      Blocks(st, {"M101", "M99", "M30"});
      break;
    case 60:
      Blocks(st, {"M30", "%"});
      break;
    case 61:
      Blocks(st, {"G00 G28 G91 Z0 Y0", "M30", "%\x14"});
      break;
    case 62:
      Blocks(st, {"M5", "M9", "M30"});
      break;
    case 63:
      Blocks(st, {"M5", "M99"});
      break;
    case 64:
      NcWriteBlock(st, "M17");
      break;
    case 66:
      Blocks(st, {"M30", "M5", "M2"});
      break;
    case 68:
      Blocks(st,
             {"TOOL CALL0", "CYCL DEF 32.0 TOLERANZ", "CYCL DEF 32.1", "M30", "END PGM 9001 MM"});
      break;
    case 69:
    case 70:
    case 71:
    case 73:
    case 93:
      NcWriteBlock(st, "L M30");
      NcWriteBlock(st, HeidenhainEnd(st));
      break;
    case 74:
      Blocks(st, {"DIAMON", "TRANS", "TRAFOOF", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0",
                  "M2=5", "M30"});
      break;
    case 75:
      Blocks(st, {"TRAFOOF", "TRANS", "DIAMON", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0",
                  "M2=5", "M30"});
      break;
    case 76:
      NcWriteBlock(st, "M2");
      NcBufferAppend(st, kCrLf);
      break;
    case 77:
      NcWriteBlock(st, st.Settings.Km2060EndCode == 2 ? "M99" : "M30");
      break;
    case 79:
      NcWriteBlock(st, "M02");
      NcBufferAppend(st, "]\r\n");
      break;
    case 84:
      Blocks(st, {"M5", "M30"});
      NcBufferAppend(st, "%\r\n");
      break;
    case 87:
    case 98:
      NcWriteBlock(st, "M30");
      NcBufferAppend(st, "?\r\n");
      NcBufferAppend(st, "0000\r\n");
      break;
    case 89:
      NcWriteBlock(st, "M99");
      break;
    case 90:
      Blocks(st, {"M05", "G91 G28 Z0.", "G49", "M02"});
      NcBufferAppend(st, "%\r\n");
      break;
    case 91:
      Blocks(st, {"G115", "M05", "M09", "M11", "M101", "M99", "M30"});
      break;
    case 92:
      Blocks(st, {"M05", "G04 Q9", "M9", "M60", "M30"});
      break;
    case 96:
      NcWriteBlock(st, "M30");
      NcBufferAppend(st, "%1\r\n");
      break;
    case 97:
      Blocks(st, {"T0 M6", "G51", "M30"});
      NcBufferAppend(st, "\x04");
      break;
    case 99:
      Blocks(st, {"TOOL CALL0", "M30"});
      NcWriteBlock(st, HeidenhainEnd(st));
      break;
    case 101:
      Blocks(st, {"S2T0", "H52", "G0 X=P1778 Y-1", "G22 L9059", "M161", "M30"});
      break;
    case 102:
      Blocks(st, {"M61", "M9", "G107 C0", "G01 X250 T00 F12000", "G01 Z150", "M25", "G99", "M30"});
      NcBufferAppend(st, "%\r\n");
      break;
    case 103:
      Blocks(st, {"G113", "M61", "M9", "G01 X250 T00 F12000", "G01 Z150", "M25", "M30"});
      NcBufferAppend(st, "%\r\n");
      break;
    case 105:
      if (wrapWasOn) {
        switch (st.RotaryAxisLetter) {
          case 1:
            NcWriteBlock(st, "L A0 F MAX");
            break;
          case 2:
            NcWriteBlock(st, "L B0 F MAX");
            break;
          case 3:
            NcWriteBlock(st, "L C0 F MAX");
            break;
          default:
            break;
        }
      }
      NcWriteBlock(st, "L M30");
      NcWriteBlock(st, HeidenhainEnd(st));
      break;
    case 108:
      if (st.RotaryRecordsPresent) NcWriteBlock(st, "G114");
      Blocks(st, {"M101", "M30"});
      break;
    default:  // 5, 7, 8, 10, 15, 17, 19, 24, 27, 28, 33, 37, 51, 57, 58, 65, 67, 72, 82, 83,
              // 86, 88, 100, 104, 107, 111 and every number without an end of its own
      NcWriteBlock(st, "M30");
      break;
  }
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
