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

// Dialect 4.
bool Setup4(const Words& w) {
  w.B("G90");
  w.Start("R X");
  w.Tool();
  w.B("R Z10.");
  w.B("M05");
  w.B("G49 R");
  w.B(w.TC() + " M06");
  w.B("G48 R");
  w.B("M03" + w.SP() + " R Z" + w.SafeZ());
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

// Dialect 12.
bool Setup12(const Words& w) {
  w.B("G0");
  w.B("(UOT,1,X0,Y0,Z-240)");
  w.B("G17");
  w.B("M05 S0");
  w.B("G79 Z0");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B("h" + w.t());
  w.B("M3 " + w.SP());
  w.Due();
  w.B(w.CL());
  w.B("G0 G90");
  return true;
}

// Dialect 13.
bool Setup13(const Words& w) {
  NcWriterState& st = w.st;
  NcWriteToolCallBlock(st, " G17 ", w.MC());
  w.Approach(2);
  return true;
}

// Dialect 14.
bool Setup14(const Words& w) {
  w.Tool();
  w.B(w.TC() + " L31");
  w.B("M3 " + w.SP());
  w.B("M41");
  w.Due();
  w.Approach(2);
  return true;
}

// Dialects 15, 17.
bool Setup15(const Words& w) {
  w.Tool();
  w.B(w.TC());
  return SpindleOnAndApproach(w, 2);
}

// Dialect 16.
bool Setup16(const Words& w) {
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP());
  w.Due();
  w.Approach(2);
  w.B(w.CL());
  return true;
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

// Dialect 21.
bool Setup21(const Words& w) {
  w.Tool();
  w.B(w.TC() + w.MC());
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  w.Due();
  w.B(w.SP() + " M3");
  return true;
}

// Dialect 23.
bool Setup23(const Words& w) {
  w.Tool();
  w.B("G90");
  w.B("G01 G42");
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

// Dialect 26.
bool Setup26(const Words& w) {
  w.Tool();
  w.B("G90 G80 G40 G00 G21");
  w.B(w.TC() + w.MC());
  w.B("G43H" + w.t());
  w.B(w.SP() + " M3");
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  w.Due();
  return true;
}

// Dialects 28, 89.
bool Setup28(const Words& w) {
  w.Tool();
  w.B("G17 G40 G80 G90 G94 G98");
  w.B(w.TC() + w.MC());
  w.Approach(0);
  w.Due();
  w.B(w.SP() + " M3");
  return true;
}

// Dialect 29.
bool Setup29(const Words& w) {
  w.Tool();
  w.Start("G90 G00 X");
  w.Due();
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

// Dialect 43.
bool Setup43(const Words& w) {
  w.Tool();
  w.B("G90 G80 G40 G17");
  w.B(w.TC() + w.MC());
  w.B("M3 " + w.SP());
  w.B("H" + w.t() + " Z" + w.SafeZ());
  w.Start("E1 G0 X");
  w.Due();
  return true;
}

// Dialect 45.
bool Setup45(const Words& w) {
  w.Tool();
  w.B("G17");
  w.B("G90");
  w.B("G75");
  w.B(w.SP());
  w.B("G00 " + w.TC());
  w.Start("G00 X");
  return true;
}

// Dialect 46.
bool Setup46(const Words& w) {
  w.Tool();
  w.B(w.TC() + " " + w.SP() + " M3");
  w.Due();
  w.Start("G0 G40 G90 X");
  return true;
}

// Dialect 48.
bool Setup48(const Words& w) {
  w.B("G74");
  w.Tool();
  w.B("M06 " + w.TC());
  w.B("M25 " + w.SP());
  w.B("M10 O6.1");
  w.B("M10 O2.1");
  w.Due();
  w.Approach(2);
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

// Dialect 53.
bool Setup53(const Words& w) {
  w.B("G17");
  w.B("G51");
  w.B("G54");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B("G40 " + w.SP() + " M3");
  w.Due();
  w.Start("G0 X");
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

// Dialects 58, 107.
bool Setup58(const Words& w) {
  w.Raw("%12345*%" + w.EOB());
  w.Tool();
  w.B("G64 G17 G90 ");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
  w.Start("G0 X");
  return true;
}

// Dialect 60.
bool Setup60(const Words& w) {
  w.B("O0200");
  w.Tool();
  w.B("G17 G40 G80 G90 G94 G98");
  w.Due();
  w.B(w.SP() + " M3");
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

// Dialect 67.
bool Setup67(const Words& w) {
  w.B("G17");
  w.B("G52");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
  w.Start("G0 X");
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

// Dialect 80.
bool Setup80(const Words& w) {
  w.B("M90");
  w.B("G75");
  w.B("G0 G40 G90 X0 Y0");
  w.B("G0 G40 G90 X1 Y1 C01");
  w.Start("G0 X");
  w.Tool();
  w.B(w.TC());
  w.B("M11");
  w.Approach(2);
  return true;
}

// Dialect 82.
bool Setup82(const Words& w) {
  w.B("G71 //in mm");
  w.Tool();
  w.B(w.SP());
  w.Due();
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

// Dialects 86, 111.
bool Setup86(const Words& w) {
  w.Tool();
  w.B("G17");
  w.B("G40 G50 G80 G90 G91.1");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Start("G0 X");
  w.Due();
  w.B(w.CL());
  return true;
}

// Dialect 87.
bool Setup87(const Words& w) {
  w.Tool();
  w.B("G90");
  w.B(w.TC() + w.MC());
  w.B(w.SP());
  w.Start("G00 X");
  w.Due();
  w.B(w.CL());
  return true;
}

// Dialect 90.
bool Setup90(const Words& w) {
  w.Tool();
  w.B("G90 G0 G17 G40");
  w.B("G49");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M03");
  w.Start("G0 X");
  w.B("G0 G43 Z" + w.SafeZ() + " H" + w.t());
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

// Dialect 97.
bool Setup97(const Words& w) {
  w.B("G17");
  w.B("G52");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B("G40 " + w.SP() + " M3");
  w.Due();
  w.Approach(0);
  return true;
}

// Dialect 98.
bool Setup98(const Words& w) {
  w.Tool();
  w.B("G90");
  w.B(w.TC() + w.MC());
  w.B("G00 Z" + w.SafeZ() + " " + w.SP());
  w.Start("G00 X");
  w.Due();
  w.B(w.CL());
  return true;
}

// Dialect 100.
bool Setup100(const Words& w) {
  w.Raw("%12345*%" + w.EOB());
  w.Tool();
  w.B("G64 G17 G90 ");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
  LatheStartMove(w);
  return true;
}

// Dialect 104.
bool Setup104(const Words& w) {
  w.Tool();
  w.B("G0 Z" + w.SafeZ());
  w.Approach(0);
  w.Due();
  w.B(w.SP() + " M13");
  return true;
}

// Dialect 110.
bool Setup110(const Words& w) {
  w.Tool();
  w.B("G90 G40 G17");
  w.B(w.TC() + w.MC());
  return SpindleOnAndApproach(w, 1);
}

struct SetupRow {
  int Dialect;
  bool (*Write)(const Words&);
};

// The set-up of each dialect of the family (81 and 89 are twins of 25 and 28).
constexpr SetupRow kGcodeSetups[] = {
    {0, Setup0},   {3, Setup3},   {4, Setup4},     {6, Setup6},     {7, Setup7},     {8, Setup8},
    {10, Setup8},  {11, Setup11}, {12, Setup12},   {13, Setup13},   {14, Setup14},   {15, Setup15},
    {17, Setup15}, {16, Setup16}, {18, Setup18},   {19, Setup19},   {21, Setup21},   {23, Setup23},
    {24, Setup24}, {27, Setup24}, {25, Setup25},   {81, Setup81},   {26, Setup26},   {28, Setup28},
    {89, Setup28}, {29, Setup29}, {30, Setup30},   {33, Setup33},   {37, Setup37},   {38, Setup38},
    {40, Setup40}, {41, Setup41}, {42, Setup42},   {43, Setup43},   {45, Setup45},   {46, Setup46},
    {48, Setup48}, {49, Setup49}, {50, Setup50},   {52, Setup52},   {53, Setup53},   {56, Setup56},
    {57, Setup56}, {58, Setup58}, {107, Setup58},  {60, Setup60},   {61, Setup61},   {62, Setup62},
    {63, Setup63}, {65, Setup65}, {67, Setup67},   {76, Setup76},   {77, Setup77},   {79, Setup79},
    {80, Setup80}, {82, Setup82}, {84, Setup84},   {85, Setup85},   {86, Setup86},   {111, Setup86},
    {87, Setup87}, {90, Setup90}, {92, Setup92},   {94, Setup94},   {95, Setup94},   {96, Setup94},
    {97, Setup97}, {98, Setup98}, {100, Setup100}, {104, Setup104}, {110, Setup110},
};

}  // namespace

bool WriteNcGcodeSetup(NcWriterState& st) {
  const Words w{{st}};
  if (const SetupRow* row = NcRowOf(kGcodeSetups, st.Dialect)) return row->Write(w);
  return false;
}

}  // namespace pelo
