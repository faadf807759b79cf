#include "nc/nc_setup_gcode.h"

#include <string>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_dialect_lists.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_setup_words.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_start_lines.h"
#include "nc/nc_tool_words.h"
#include "platform/message_texts.h"
#include "platform/stored_settings.h"

namespace pelo {

namespace {

constexpr std::int32_t kMultiCamOffsetTools = 1000;

// The set-up words, with the tool number, the block end, raw lines and the
// positioning that only these rows use.
struct Words : NcSetupWords {
  std::string TN() const {
    std::string w;
    NcFormatToolNumber(st, w);
    return w;
  }
  std::string EOB() const {
    std::string w;
    NcBlockEnd(st, w);
    return w;
  }
  void Raw(std::string_view text) const { NcBufferAppend(st, text); }
  void Approach(int mode) const { NcWritePositioning(st, mode); }
};

// The spindle start that most set-ups end with, then the approach to the
// tool-change point in the given mode.
bool SpindleOnAndApproach(const Words& w, int mode) {
  w.B(w.SP() + " M3");
  w.Due();
  w.Approach(mode);
  return true;
}

// Dialects 25 and 81: the first tool is held as announced until the
// MultiCam rule has decided whether it is called here.
void MultiCamSetup(const Words& w, bool toolLimit) {
  NcWriterState& st = w.st;
  st.AnnouncedTool = static_cast<std::uint16_t>(st.FirstToolStation);
  st.SpindleInEffect = st.FirstToolSpindle;
  w.B("G17");
  w.B("G90");
  w.B("G75");
  w.Start("G0 X");
  if (toolLimit && st.AnnouncedTool > kMultiCamOffsetTools) return;
  st.ToolInEffect = st.AnnouncedTool;
  const int chosen = st.Settings.Dialect;
  if (chosen >= 0 && chosen < kNcDialectSlots &&
      st.Settings.DialectSettings[chosen].ToolChangeCode == 2) {
    st.ToolName = TrimRight(st.ToolName);
    w.B("G00 C" + st.ToolName);
  } else {
    w.B(w.TC());
  }
  w.B("G97 " + w.SP());
  w.Due();
}

// Dialect 11 writes the path's y as Z and its x negated.
void TurnedStartMove(const Words& w) {
  NcWriterState& st = w.st;
  if (NcStartPositionSet(st)) {
    w.B("G0 X" + w.n(-st.Settings.ToolChangeX) + " Z" + w.n(st.Settings.ToolChangeY));
    return;
  }
  w.B("G0 X" + w.n(-st.FirstMove.x) + " Z" + w.n(st.FirstMove.y));
  NcTakeFirstMoveAsLast(st);
}

// Dialect 100: a lathe has no Y; without a start position it goes to the
// first move's x on the axis.
void LatheStartMove(const Words& w) {
  NcWriterState& st = w.st;
  if (NcStartPositionSet(st)) {
    w.B("G0 X" + w.n(st.Settings.ToolChangeX) + " Y" + w.n(st.Settings.ToolChangeY));
    return;
  }
  w.B("G0 X" + w.n(st.FirstMove.x) + " Y" + w.n(0));
  float x = st.FirstMove.x, y = 0;
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  st.LastPosition.x = x;
  st.LastPosition.y = y;
}

void Km2060Measuring(const Words& w) {
  const NcWriterState& st = w.st;
  const char* cycle;
  switch (st.Settings.Km2060Head) {
    case 1:
      cycle = "G383";
      break;
    case 2:
      cycle = "G188";
      break;
    default:
      return;
  }
  w.B(cycle);
  w.B("G79");
  switch (st.Settings.Km2060Offset) {
    case 1:
      w.B("G59 P3");
      break;
    case 3:
      w.B("G54 P1");
      break;
    default:
      w.B(";G59 P3");
      break;
  }
}

// The set-ups of the dialects below 50 and of their twins 81 and 89, one
// function for each row of the table kGcodeSetups.
// Dialect 0.
bool Setup0(const Words& w) {
  NcWriterState& st = w.st;
  const ParNcOutput& s = st.Settings;
  if (s.DinIsoStartCodes.len != 0) w.B(s.DinIsoStartCodes.str());
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Approach(2);
  return true;
}

// Dialect 3.
bool Setup3(const Words& w) {
  NcWriterState& st = w.st;
  w.Raw("%" + w.EOB());
  NcWriteToolCallBlock(st, " ", "");
  w.Approach(2);
  st.FeedInEffect = 0;
  return true;
}

// Dialect 6.
bool Setup6(const Words& w) {
  w.Raw("%12345*%" + w.EOB());
  w.Tool();
  w.B("G64 G17 G90" + w.SP() + " M3 " + w.TC());
  w.B(w.TC() + w.MC());
  return SpindleOnAndApproach(w, 2);
}

// Dialects 7 and 77, the two Andronic controllers, which differ in their
// measuring or cycle blocks only.
bool AndronicSetup(const Words& w, bool km2060) {
  NcWriterState& st = w.st;
  w.Raw(";" + st.ProgramTitle + w.EOB());
  w.B("G90 G17");
  w.Tool();
  w.B(w.TC() + w.MC());
  if (km2060) {
    Km2060Measuring(w);
  } else {
    NcCycleG188(st);
  }
  return SpindleOnAndApproach(w, 2);
}

bool Setup7(const Words& w) {
  return AndronicSetup(w, false);
}

// Dialects 8, 10.
bool Setup8(const Words& w) {
  w.Raw("%1" + w.EOB());
  w.Start("G0 G90 X", " Z" + w.SafeZ());
  w.B("G0 Z" + w.SafeZ());
  return true;
}

// Dialect 11.
bool Setup11(const Words& w) {
  w.Raw("%PM" + w.EOB());
  w.Raw("N9001" + w.EOB());
  w.B("G90");
  w.Tool();
  w.B("G18 " + w.TC() + w.MC());
  w.B("G40 " + w.SP() + " M3");
  w.Due();
  TurnedStartMove(w);
  return true;
}

// Dialect 13.
bool Setup13(const Words& w) {
  NcWriterState& st = w.st;
  NcWriteToolCallBlock(st, " G17 ", w.MC());
  w.Approach(2);
  return true;
}

// Dialects 15, 17.
bool Setup15(const Words& w) {
  w.Tool();
  w.B(w.TC());
  return SpindleOnAndApproach(w, 2);
}

// Dialect 18.
bool Setup18(const Words& w) {
  NcWriterState& st = w.st;
  w.Raw("%" + st.ProgramTitle + ",MX,\r\n");
  w.Tool();
  for (const char* b : {"G90", "G94", "G54", "G17"}) w.B(b);
  w.Approach(2);
  w.B(w.TC());
  w.B(w.MC());
  w.B("G43");
  w.B(w.SP() + " M3");
  w.Due();
  return true;
}

// Dialect 19.
bool Setup19(const Words& w) {
  w.Raw("%1" + w.EOB());
  w.Start("G0 G90 X", " Z" + w.SafeZ());
  w.Tool();
  w.B(w.MC() + " " + w.TC());
  w.B("M100 " + w.TC());
  w.B(w.SP());
  w.Due();
  return true;
}

// Dialects 24, 27.
bool Setup24(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  w.B(st.Dialect == 24 ? "G90 G40 G49 G17" : "G90 G54 G40 G17");
  w.B(w.MC() + " " + w.TC());
  w.B("G0 G43 H" + w.t() + " Z" + w.SafeZ());
  w.Start("G0 X");
  w.Due();
  w.B(w.SP() + " M3");
  return true;
}

// Dialect 25.
bool Setup25(const Words& w) {
  MultiCamSetup(w, true);
  return true;
}

// Dialect 81.
bool Setup81(const Words& w) {
  MultiCamSetup(w, false);
  return true;
}

// Dialect 30.
bool Setup30(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  NcFirstMoveBlock(st, "G00 X", "");
  w.B("G00 Z" + w.SafeZ());
  w.Due();
  return true;
}

// Dialect 33.
bool Setup33(const Words& w) {
  NcBlankToolAndLift(w.st);
  w.Start("G00 G40 G90 X");
  return true;
}

// Dialect 37.
bool Setup37(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  const float x0 = WorkArea.min.x, y0 = WorkArea.min.y;
  const float x1 = WorkArea.max.x, y1 = WorkArea.max.y;
  const float z0 = st.FileBoundsMin.z, z1 = st.FileBoundsMax.z;
  w.B("G98 X" + w.n(x0) + " Y" + w.n(y0) + " Z" + w.n(z0) + " I" + w.n(x1 - x0) + " J" +
      w.n(y1 - y0) + " K" + w.n(z1 - z0));
  w.B("G0 G17 G90 Z" + w.SafeZ());
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.Approach(0);
  return true;
}

// Dialect 38.
bool Setup38(const Words& w) {
  NcWriterState& st = w.st;
  // The wire machine keeps its spindle speed; G92 declares where the
  // machine stands, so it must be a real position.
  st.ToolInEffect = static_cast<std::uint16_t>(st.FirstToolStation);
  w.Raw("%\r\n");
  w.Start("G92 X");
  w.B("(G41 D01 S1)");
  w.B("M22M23");
  return true;
}

// Dialect 40.
bool Setup40(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  NcToolUseCondition(st);
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  st.ToolOrdinal = 0;
  NcToolVariables(st);
  w.B("IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))");
  w.B("  Xcall $laenge");
  w.B("ENDIF");
  w.B("SH");
  w.Start("G0 X");
  return true;
}

// Dialect 41.
bool Setup41(const Words& w) {
  w.Raw("%12345*%" + w.EOB());
  w.Tool();
  w.B("G64 G17 G90 " + w.SP() + " M3 " + w.TC());
  w.B(w.TC() + w.MC());
  return SpindleOnAndApproach(w, 2);
}

// Dialect 42.
bool Setup42(const Words& w) {
  w.Tool();
  w.B("G17 G21 G90 G40 G80 G98");
  w.B("G00 G91 G30Z0");
  w.B("G30X0Y0");
  w.B("M01");
  w.B(w.TC() + w.MC());
  w.B("G90 G54");
  w.Start("G00 X", " " + w.SP() + " M03");
  std::string h = w.t();
  if (h.size() == 1) h = "0" + h;
  w.B("G43 H" + h + " Z" + w.SafeZ());
  w.Due();
  return true;
}

// Dialect 49.
bool Setup49(const Words& w) {
  w.B("G0 G76 Z0 M5 M70");
  w.B("G22 V1");
  w.B("G54");
  w.B("G60 X0 Y0 Z0");
  w.Tool();
  w.B(w.TC());
  w.B(w.MC());
  return SpindleOnAndApproach(w, 2);
}

// The set-ups of the dialects from 50.
// Dialect 50.
bool Setup50(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  if (NcStartPositionSet(st)) NcFirstMoveBlock(st, "G0 X", "");
  return true;
}

// Dialect 52.
bool Setup52(const Words& w) {
  NcWriterState& st = w.st;
  w.B("O1");
  w.Tool();
  w.B("G00 Z" + w.SafeZ());
  NcStartMove(st, "G00 X", "G0 X", "");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
  return true;
}

// Dialects 56, 57.
bool Setup56(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  if (st.Dialect == 57) w.B("G54");
  w.B("G17");
  w.B("G90");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  return true;
}

// The first blocks of the PC-NC set-ups (58, 107 and the lathe 100): the
// program mark, tool, modal words, tool call, spindle and coolant.
void WinPcHead(const Words& w) {
  w.Raw("%12345*%" + w.EOB());
  w.Tool();
  w.B("G64 G17 G90 ");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
}

// Dialects 58, 107.
bool Setup58(const Words& w) {
  WinPcHead(w);
  w.Start("G0 X");
  return true;
}

// Dialect 61.
bool Setup61(const Words& w) {
  w.B("G17 G40 G49 G80 G90");
  w.Tool();
  w.B(w.TC());
  w.B(w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.Start("G0 G58 G43 X", " Z" + w.SafeZ() + " H" + w.t() + " " + w.TN() + " " + w.CL());
  return true;
}

// Dialect 62.
bool Setup62(const Words& w) {
  NcWriterState& st = w.st;
  w.Tool();
  for (const char* b : {"G90", "G94", "G17", "G0 G53 Z0", "G0 X0 Y0"}) w.B(b);
  st.LastPosition.x = 0;
  st.LastPosition.y = 0;
  w.B("M5");
  w.B(w.TC());
  w.B(w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  return true;
}

// Dialect 63.
bool Setup63(const Words& w) {
  NcWriterState& st = w.st;
  w.B("G55");
  w.B("G92 X0 Y0 Z" + w.n(st.Type158Value));
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.B("M62");
  w.Due();
  w.Start("G0 X");
  return true;
}

// Dialect 65.
bool Setup65(const Words& w) {
  w.Tool();
  for (const char* b : {"G54", "G17", "G90", "G61.1"}) w.B(b);
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.B("G0 X0 Y0");
  w.B("G43 Z3 H" + w.t());
  w.Due();
  w.B(w.CL());
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  return true;
}

// Dialect 76.
bool Setup76(const Words& w) {
  NcWriterState& st = w.st;
  w.Raw("%\r\n");
  w.B("G55");
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B("G54");
  w.B("G43");
  w.B(w.SP());
  w.Due();
  if (st.Settings.CoolantOn != 0) w.B(w.CL());
  return true;
}

bool Setup77(const Words& w) {
  return AndronicSetup(w, true);
}

// Dialect 79.
bool Setup79(const Words& w) {
  NcWriterState& st = w.st;
  w.Start("G0 X");
  NcWriteToolCallBlock(st, " G17 ", w.MC());
  w.B("G68 P3");
  w.Approach(2);
  return true;
}

// Dialect 84.
bool Setup84(const Words& w) {
  NcWriterState& st = w.st;
  // The coolant stays as the driver left it.
  st.AnnouncedTool = static_cast<std::uint16_t>(st.FirstToolStation);
  st.SpindleInEffect = st.FirstToolSpindle;
  w.B("G15 H01");
  w.B("G53 Z100. M5");
  st.ToolInEffect = st.AnnouncedTool;
  w.B(w.TC() + w.MC());
  w.Start("G90 G0 X", " Z" + w.SafeZ());
  w.B(w.SP() + " M3");
  return true;
}

// Dialect 85.
bool Setup85(const Words& w) {
  w.Tool();
  for (const char* b : {"G54", "G17", "G90"}) w.B(b);
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Start("G0 X");
  w.B("G43 Z3 H" + w.t());
  w.Due();
  w.B(w.CL());
  return true;
}

// Dialect 92.
bool Setup92(const Words& w) {
  NcWriterState& st = w.st;
  w.B("G17");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M03");
  w.B("M8");
  w.B("G04 Q8");
  w.Start("G0 X");
  w.Due();
  if (st.Settings.CoolantOn != 0) w.B(w.CL());
  return true;
}

// Dialects 94, 95, 96.
bool Setup94(const Words& w) {
  NcWriterState& st = w.st;
  w.B(st.Dialect == 96 ? "G90 G21 G17" : "G90 G17");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M03");
  w.Approach(0);
  w.Due();
  return true;
}

// Dialect 100.
bool Setup100(const Words& w) {
  WinPcHead(w);
  LatheStartMove(w);
  return true;
}

// Dialect 110.
bool Setup110(const Words& w) {
  w.Tool();
  w.B("G90 G40 G17");
  w.B(w.TC() + w.MC());
  return SpindleOnAndApproach(w, 1);
}

// A set-up is a function, or, where it is only blocks of words, a text of
// pieces split at "|": "@tool" takes the first tool, "@due" marks the
// coolant due, "@start P" writes the move to the start position behind P,
// "@approach N" the positioning in mode N; any other piece is a block in
// which {T} stands for the tool call, {M} the tool-change code, {S} the
// spindle word, {Z} the safe height, {t} the tool number and {C} the coolant
// word, each built when its block is.
struct SetupRow {
  int Dialect;
  bool (*Write)(const Words&);
  const char* Pieces = nullptr;
};

std::string WordOf(const Words& w, char key) {
  switch (key) {
    case 'T':
      return w.TC();
    case 'M':
      return w.MC();
    case 'S':
      return w.SP();
    case 'Z':
      return w.SafeZ();
    case 't':
      return w.t();
    case 'C':
      return w.CL();
    default:
      return {};
  }
}

void WritePiece(const Words& w, std::string_view piece) {
  if (piece == "@tool") {
    w.Tool();
  } else if (piece == "@due") {
    w.Due();
  } else if (piece.starts_with("@start ")) {
    w.Start(piece.substr(7));
  } else if (piece.starts_with("@approach ")) {
    w.Approach(piece[10] - '0');
  } else {
    std::string block;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (piece[i] == '{' && i + 2 < piece.size() && piece[i + 2] == '}') {
        block += WordOf(w, piece[i + 1]);
        i += 2;
      } else {
        block += piece[i];
      }
    }
    w.B(block);
  }
}

bool WritePieces(const Words& w, std::string_view pieces) {
  while (!pieces.empty()) {
    const std::size_t bar = pieces.find('|');
    WritePiece(w, pieces.substr(0, bar));
    if (bar == std::string_view::npos) break;
    pieces.remove_prefix(bar + 1);
  }
  return true;
}

// The set-ups of the twins 28 and 89, and 86 and 111.
constexpr char kSetup28[] = "@tool|G17 G40 G80 G90 G94 G98|{T}{M}|@approach 0|@due|{S} M3";
constexpr char kSetup86[] = "@tool|G17|G40 G50 G80 G90 G91.1|{T}{M}|{S} M3|@start G0 X|@due|{C}";

// The set-up of each dialect of the family (81 and 89 are twins of 25 and 28).
constexpr SetupRow kGcodeSetups[] = {
    {0, Setup0},
    {3, Setup3},
    {4, nullptr, "G90|@start R X|@tool|R Z10.|M05|G49 R|{T} M06|G48 R|M03{S} R Z{Z}"},
    {6, Setup6},
    {7, Setup7},
    {8, Setup8},
    {10, Setup8},
    {11, Setup11},
    {12, nullptr,
     "G0|(UOT,1,X0,Y0,Z-240)|G17|M05 S0|G79 Z0|@tool|{T}{M}|h{t}|M3 {S}|@due|{C}|G0 G90"},
    {13, Setup13},
    {14, nullptr, "@tool|{T} L31|M3 {S}|M41|@due|@approach 2"},
    {15, Setup15},
    {17, Setup15},
    {16, nullptr, "@tool|{T}{M}|{S}|@due|@approach 2|{C}"},
    {18, Setup18},
    {19, Setup19},
    {21, nullptr, "@tool|{T}{M}|@start G0 X|G0 Z{Z}|@due|{S} M3"},
    {23, nullptr, "@tool|G90|G01 G42|@due"},
    {24, Setup24},
    {27, Setup24},
    {25, Setup25},
    {81, Setup81},
    {26, nullptr, "@tool|G90 G80 G40 G00 G21|{T}{M}|G43H{t}|{S} M3|@start G0 X|G0 Z{Z}|@due"},
    {28, nullptr, kSetup28},
    {89, nullptr, kSetup28},
    {29, nullptr, "@tool|@start G90 G00 X|@due"},
    {30, Setup30},
    {33, Setup33},
    {37, Setup37},
    {38, Setup38},
    {40, Setup40},
    {41, Setup41},
    {42, Setup42},
    {43, nullptr, "@tool|G90 G80 G40 G17|{T}{M}|M3 {S}|H{t} Z{Z}|@start E1 G0 X|@due"},
    {45, nullptr, "@tool|G17|G90|G75|{S}|G00 {T}|@start G00 X"},
    {46, nullptr, "@tool|{T} {S} M3|@due|@start G0 G40 G90 X"},
    {48, nullptr, "G74|@tool|M06 {T}|M25 {S}|M10 O6.1|M10 O2.1|@due|@approach 2"},
    {49, Setup49},
    {50, Setup50},
    {52, Setup52},
    {53, nullptr, "G17|G51|G54|@tool|{T}{M}|G40 {S} M3|@due|@start G0 X"},
    {56, Setup56},
    {57, Setup56},
    {58, Setup58},
    {107, Setup58},
    {60, nullptr, "O0200|@tool|G17 G40 G80 G90 G94 G98|@due|{S} M3"},
    {61, Setup61},
    {62, Setup62},
    {63, Setup63},
    {65, Setup65},
    {67, nullptr, "G17|G52|@tool|{T}{M}|{S} M3|@due|{C}|@start G0 X"},
    {76, Setup76},
    {77, Setup77},
    {79, Setup79},
    {80, nullptr,
     "M90|G75|G0 G40 G90 X0 Y0|G0 G40 G90 X1 Y1 C01|@start G0 X|@tool|{T}|M11|@approach 2"},
    {82, nullptr, "G71 //in mm|@tool|{S}|@due|@approach 2"},
    {84, Setup84},
    {85, Setup85},
    {86, nullptr, kSetup86},
    {111, nullptr, kSetup86},
    {87, nullptr, "@tool|G90|{T}{M}|{S}|@start G00 X|@due|{C}"},
    {90, nullptr, "@tool|G90 G0 G17 G40|G49|{T}{M}|{S} M03|@start G0 X|G0 G43 Z{Z} H{t}|@due|{C}"},
    {92, Setup92},
    {94, Setup94},
    {95, Setup94},
    {96, Setup94},
    {97, nullptr, "G17|G52|@tool|{T}{M}|G40 {S} M3|@due|@approach 0"},
    {98, nullptr, "@tool|G90|{T}{M}|G00 Z{Z} {S}|@start G00 X|@due|{C}"},
    {100, Setup100},
    {104, nullptr, "@tool|G0 Z{Z}|@approach 0|@due|{S} M13"},
    {110, Setup110},
};

}  // namespace

bool WriteNcGcodeSetup(NcWriterState& st) {
  const Words w{{st}};
  if (const SetupRow* row = NcRowOf(kGcodeSetups, st.Dialect)) {
    return row->Write != nullptr ? row->Write(w) : WritePieces(w, row->Pieces);
  }
  return false;
}

}  // namespace pelo
