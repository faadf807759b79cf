#include "nc/nc_setup_gcode.h"

#include <string>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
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

// The dialects below 50 and their twins 81 and 89.
bool SetupBelow50(const Words& w) {
  NcWriterState& st = w.st;
  const ParNcOutput& s = st.Settings;
  switch (st.Dialect) {
    case 0:
      if (s.DinIsoStartCodes.len != 0) w.B(s.DinIsoStartCodes.str());
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Approach(2);
      return true;
    case 3:
      w.Raw("%" + w.EOB());
      NcWriteToolCallBlock(st, " ", "");
      w.Approach(2);
      st.FeedInEffect = 0;
      return true;
    case 4:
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
    case 6:
      w.Raw("%12345*%" + w.EOB());
      w.Tool();
      w.B("G64 G17 G90" + w.SP() + " M3 " + w.TC());
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(2);
      return true;
    case 7:
      w.Raw(";" + st.ProgramTitle + w.EOB());
      w.B("G90 G17");
      w.Tool();
      w.B(w.TC() + w.MC());
      NcCycleG188(st);
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(2);
      return true;
    case 8:
    case 10:
      w.Raw("%1" + w.EOB());
      w.Start("G0 G90 X", " Z" + w.SafeZ());
      w.B("G0 Z" + w.SafeZ());
      return true;
    case 11:
      w.Raw("%PM" + w.EOB());
      w.Raw("N9001" + w.EOB());
      w.B("G90");
      w.Tool();
      w.B("G18 " + w.TC() + w.MC());
      w.B("G40 " + w.SP() + " M3");
      w.Due();
      TurnedStartMove(w);
      return true;
    case 12:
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
    case 13:
      NcWriteToolCallBlock(st, " G17 ", w.MC());
      w.Approach(2);
      return true;
    case 14:
      w.Tool();
      w.B(w.TC() + " L31");
      w.B("M3 " + w.SP());
      w.B("M41");
      w.Due();
      w.Approach(2);
      return true;
    case 15:
    case 17:
      w.Tool();
      w.B(w.TC());
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(2);
      return true;
    case 16:
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP());
      w.Due();
      w.Approach(2);
      w.B(w.CL());
      return true;
    case 18:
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
    case 19:
      w.Raw("%1" + w.EOB());
      w.Start("G0 G90 X", " Z" + w.SafeZ());
      w.Tool();
      w.B(w.MC() + " " + w.TC());
      w.B("M100 " + w.TC());
      w.B(w.SP());
      w.Due();
      return true;
    case 21:
      w.Tool();
      w.B(w.TC() + w.MC());
      w.Start("G0 X");
      w.B("G0 Z" + w.SafeZ());
      w.Due();
      w.B(w.SP() + " M3");
      return true;
    case 23:
      w.Tool();
      w.B("G90");
      w.B("G01 G42");
      w.Due();
      return true;
    case 24:
    case 27:
      w.Tool();
      w.B(st.Dialect == 24 ? "G90 G40 G49 G17" : "G90 G54 G40 G17");
      w.B(w.MC() + " " + w.TC());
      w.B("G0 G43 H" + w.t() + " Z" + w.SafeZ());
      w.Start("G0 X");
      w.Due();
      w.B(w.SP() + " M3");
      return true;
    case 25:
      MultiCamSetup(w, true);
      return true;
    case 81:
      MultiCamSetup(w, false);
      return true;
    case 26:
      w.Tool();
      w.B("G90 G80 G40 G00 G21");
      w.B(w.TC() + w.MC());
      w.B("G43H" + w.t());
      w.B(w.SP() + " M3");
      w.Start("G0 X");
      w.B("G0 Z" + w.SafeZ());
      w.Due();
      return true;
    case 28:
    case 89:
      w.Tool();
      w.B("G17 G40 G80 G90 G94 G98");
      w.B(w.TC() + w.MC());
      w.Approach(0);
      w.Due();
      w.B(w.SP() + " M3");
      return true;
    case 29:
      w.Tool();
      w.Start("G90 G00 X");
      w.Due();
      return true;
    case 30:
      w.Tool();
      NcFirstMoveBlock(st, "G00 X", "");
      w.B("G00 Z" + w.SafeZ());
      w.Due();
      return true;
    case 33: {
      const PathRecord& lo = st.FileBoundsMin;
      const PathRecord& hi = st.FileBoundsMax;
      w.B("G98 X" + w.n(lo.x) + " Y" + w.n(lo.y) + " Z" + w.n(lo.z) + " I" + w.n(hi.x) + " J" +
          w.n(hi.y) + " K" + w.n(1.1f * st.FirstFlyHeight + hi.z));
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.B("G00 Z" + w.SafeZ());
      w.Start("G00 G40 G90 X");
      return true;
    }
    case 37: {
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
    case 38:
      // The wire machine keeps its spindle speed; G92 declares where the
      // machine stands, so it must be a real position.
      st.ToolInEffect = static_cast<std::uint16_t>(st.FirstToolStation);
      w.Raw("%\r\n");
      w.Start("G92 X");
      w.B("(G41 D01 S1)");
      w.B("M22M23");
      return true;
    case 40:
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
    case 41:
      w.Raw("%12345*%" + w.EOB());
      w.Tool();
      w.B("G64 G17 G90 " + w.SP() + " M3 " + w.TC());
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(2);
      return true;
    case 42: {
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
    case 43:
      w.Tool();
      w.B("G90 G80 G40 G17");
      w.B(w.TC() + w.MC());
      w.B("M3 " + w.SP());
      w.B("H" + w.t() + " Z" + w.SafeZ());
      w.Start("E1 G0 X");
      w.Due();
      return true;
    case 45:
      w.Tool();
      w.B("G17");
      w.B("G90");
      w.B("G75");
      w.B(w.SP());
      w.B("G00 " + w.TC());
      w.Start("G00 X");
      return true;
    case 46:
      w.Tool();
      w.B(w.TC() + " " + w.SP() + " M3");
      w.Due();
      w.Start("G0 G40 G90 X");
      return true;
    case 48:
      w.B("G74");
      w.Tool();
      w.B("M06 " + w.TC());
      w.B("M25 " + w.SP());
      w.B("M10 O6.1");
      w.B("M10 O2.1");
      w.Due();
      w.Approach(2);
      return true;
    case 49:
      w.B("G0 G76 Z0 M5 M70");
      w.B("G22 V1");
      w.B("G54");
      w.B("G60 X0 Y0 Z0");
      w.Tool();
      w.B(w.TC());
      w.B(w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(2);
      return true;
    default:
      return false;
  }
}

// The dialects from 50.
bool SetupFrom50(const Words& w) {
  NcWriterState& st = w.st;
  switch (st.Dialect) {
    case 50:
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      if (NcStartPositionSet(st)) NcFirstMoveBlock(st, "G0 X", "");
      return true;
    case 52:
      w.B("O1");
      w.Tool();
      w.B("G00 Z" + w.SafeZ());
      NcStartMove(st, "G00 X", "G0 X", "");
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.B(w.CL());
      return true;
    case 53:
      w.B("G17");
      w.B("G51");
      w.B("G54");
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B("G40 " + w.SP() + " M3");
      w.Due();
      w.Start("G0 X");
      return true;
    case 56:
    case 57:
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
    case 58:
    case 107:
      w.Raw("%12345*%" + w.EOB());
      w.Tool();
      w.B("G64 G17 G90 ");
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.B(w.CL());
      w.Start("G0 X");
      return true;
    case 60:
      w.B("O0200");
      w.Tool();
      w.B("G17 G40 G80 G90 G94 G98");
      w.Due();
      w.B(w.SP() + " M3");
      return true;
    case 61:
      w.B("G17 G40 G49 G80 G90");
      w.Tool();
      w.B(w.TC());
      w.B(w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.Start("G0 G58 G43 X", " Z" + w.SafeZ() + " H" + w.t() + " " + w.TN() + " " + w.CL());
      return true;
    case 62:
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
    case 63:
      w.B("G55");
      w.B("G92 X0 Y0 Z" + w.n(st.Type158Value));
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.B("M62");
      w.Due();
      w.Start("G0 X");
      return true;
    case 65:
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
    case 67:
      w.B("G17");
      w.B("G52");
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.B(w.CL());
      w.Start("G0 X");
      return true;
    case 76:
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
    case 77:
      w.Raw(";" + st.ProgramTitle + w.EOB());
      w.B("G90 G17");
      w.Tool();
      w.B(w.TC() + w.MC());
      Km2060Measuring(w);
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(2);
      return true;
    case 79:
      w.Start("G0 X");
      NcWriteToolCallBlock(st, " G17 ", w.MC());
      w.B("G68 P3");
      w.Approach(2);
      return true;
    case 80:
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
    case 82:
      w.B("G71 //in mm");
      w.Tool();
      w.B(w.SP());
      w.Due();
      w.Approach(2);
      return true;
    case 84:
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
    case 85:
      w.Tool();
      for (const char* b : {"G54", "G17", "G90"}) w.B(b);
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Start("G0 X");
      w.B("G43 Z3 H" + w.t());
      w.Due();
      w.B(w.CL());
      return true;
    case 86:
    case 111:
      w.Tool();
      w.B("G17");
      w.B("G40 G50 G80 G90 G91.1");
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Start("G0 X");
      w.Due();
      w.B(w.CL());
      return true;
    case 87:
      w.Tool();
      w.B("G90");
      w.B(w.TC() + w.MC());
      w.B(w.SP());
      w.Start("G00 X");
      w.Due();
      w.B(w.CL());
      return true;
    case 90:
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
    case 92:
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
    case 94:
    case 95:
    case 96:
      w.B(st.Dialect == 96 ? "G90 G21 G17" : "G90 G17");
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M03");
      w.Approach(0);
      w.Due();
      return true;
    case 97:
      w.B("G17");
      w.B("G52");
      w.Tool();
      w.B(w.TC() + w.MC());
      w.B("G40 " + w.SP() + " M3");
      w.Due();
      w.Approach(0);
      return true;
    case 98:
      w.Tool();
      w.B("G90");
      w.B(w.TC() + w.MC());
      w.B("G00 Z" + w.SafeZ() + " " + w.SP());
      w.Start("G00 X");
      w.Due();
      w.B(w.CL());
      return true;
    case 100:
      w.Raw("%12345*%" + w.EOB());
      w.Tool();
      w.B("G64 G17 G90 ");
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.B(w.CL());
      LatheStartMove(w);
      return true;
    case 104:
      w.Tool();
      w.B("G0 Z" + w.SafeZ());
      w.Approach(0);
      w.Due();
      w.B(w.SP() + " M13");
      return true;
    case 110:
      w.Tool();
      w.B("G90 G40 G17");
      w.B(w.TC() + w.MC());
      w.B(w.SP() + " M3");
      w.Due();
      w.Approach(1);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool WriteNcGcodeSetup(NcWriterState& st) {
  const Words w{{st}};
  return SetupBelow50(w) || SetupFrom50(w);
}

}  // namespace pelo
