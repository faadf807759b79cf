/*
 * Writes the opening blocks of an NC program for controllers whose set-up depends on conditions or
 * changes the writer state along the way. The public functions wrap that state in NcSetupWords and
 * append blocks in the order of their controller. Words are built from the state at that moment,
 * so a state change must stay ahead of the block that shows it. The tool, position, feed and
 * coolant flag left behind are what the rest of the program starts from.
 */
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
#include "nc/nc_tool_change_length_comp.h"
#include "nc/nc_tool_words.h"
#include "platform/message_texts.h"
#include "platform/stored_settings.h"

namespace pelo {

namespace {

// The highest station still called under the limit: the test is strictly greater, so 1000 is
// called and 1001 is not.
constexpr std::int32_t kMultiCamOffsetTools = 1000;

// The spindle start that most set-ups end with, then the approach to the
// tool-change point in the given mode.
void SpindleOnAndApproach(const NcSetupWords& w, int mode) {
  w.B(w.SP() + " M3");
  w.Due();
  w.Approach(mode);
}

// Dialects 25 and 81: the first tool is held as announced until the
// MultiCam rule has decided whether it is called here.
void MultiCamSetup(const NcSetupWords& w, bool toolLimit) {
  NcWriterState& st = w.st;
  st.AnnouncedTool = static_cast<std::uint16_t>(st.FirstToolStation);
  st.SpindleInEffect = st.FirstToolSpindle;
  w.B("G17");
  w.B("G90");
  w.B("G75");
  w.Start("G0 X");
  // Under the limit a higher station ends here: the modal words and start move are out, but there
  // is no tool call, speed or coolant flag, and ToolInEffect keeps its old value.
  if (toolLimit && st.AnnouncedTool > kMultiCamOffsetTools) return;
  st.ToolInEffect = st.AnnouncedTool;
  const int chosen = st.Settings.Dialect;
  // The range test comes first because the dialect is used as an index; one outside the slots gets
  // the ordinary tool call.
  if (chosen >= 0 && chosen < kNcDialectSlots &&
      st.Settings.DialectSettings[chosen].ToolChangeCode == kToolChangeM66) {
    st.ToolName = TrimRight(st.ToolName);
    w.B("G00 C" + st.ToolName);
  } else {
    w.B(w.TC());
  }
  w.B("G97 " + w.SP());
  w.Due();
}

// Dialect 11 writes the path's y as Z and its x negated.
void TurnedStartMove(const NcSetupWords& w) {
  NcWriterState& st = w.st;
  if (NcStartPositionSet(st)) {
    w.B("G0 X" + w.n(-st.Settings.ToolChangeX) + " Z" + w.n(st.Settings.ToolChangeY));
    return;
  }
  // A first move of x 12, y 5 goes out as X -12 and Z 5.
  w.B("G0 X" + w.n(-st.FirstMove.x) + " Z" + w.n(st.FirstMove.y));
  NcTakeFirstMoveAsLast(st);
}

// Dialect 100: a lathe has no Y; without a start position it goes to the
// first move's x on the axis.
void LatheStartMove(const NcSetupWords& w) {
  NcWriterState& st = w.st;
  if (NcStartPositionSet(st)) {
    w.B("G0 X" + w.n(st.Settings.ToolChangeX) + " Y" + w.n(st.Settings.ToolChangeY));
    return;
  }
  w.B("G0 X" + w.n(st.FirstMove.x) + " Y" + w.n(0));
  // Rounded copies are recorded, with y as 0 to match the block: a first move of (12, 5) leaves
  // (12, 0), so a later move to y 5 still differs from the record.
  float x = st.FirstMove.x, y = 0;
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  st.LastPosition.x = x;
  st.LastPosition.y = y;
}

// Dialects 7 and 77, the two Andronic controllers, which differ in their
// measuring or cycle blocks only.
void AndronicSetup(const NcSetupWords& w, bool km2060) {
  NcWriterState& st = w.st;
  w.Raw(";" + NcCommentText(";", st.ProgramTitle) + w.EOB());
  w.B("G90 G17");
  w.Tool();
  w.B(w.TC() + w.MC());
  if (km2060) {
    NcKm2060Measuring(st);
  } else {
    NcCycleG188(st);
  }
  SpindleOnAndApproach(w, 2);
}

// The first blocks of the PC-NC set-ups (58, 107 and the lathe 100): the
// program mark, tool, modal words, tool call, spindle and coolant.
void WinPcHead(const NcSetupWords& w) {
  // The same pieces stand as text in kNcSetupWinPcNc for dialects 58 and 107, so a change here
  // needs the same change there.
  w.Raw("%12345*%" + w.EOB());
  w.Tool();
  w.B("G64 G17 G90 ");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
}

}  // namespace

void NcSetupDinIso(NcWriterState& st) {
  const NcSetupWords w{st};
  const ParNcOutput& s = st.Settings;
  if (s.DinIsoStartCodes.len != 0) w.B(s.DinIsoStartCodes.str());
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Approach(2);
}

void NcSetupEberle(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Raw("%" + w.EOB());
  NcWriteToolCallBlock(st, " ", "");
  w.Approach(2);
  // Reset after the approach, so that the program starts from feed 0 whatever the approach left.
  st.FeedInEffect = 0;
}

void NcSetupAndronic(NcWriterState& st) {
  const NcSetupWords w{st};
  AndronicSetup(w, false);
}

void NcSetupMahoPhilips432(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Raw("%PM" + w.EOB());
  // Raw, because an ordinary block would get the writer's own number in front of this N word.
  w.Raw("N9001" + w.EOB());
  w.B("G90");
  w.Tool();
  w.B("G18 " + w.TC() + w.MC());
  w.B("G40 " + w.SP() + " M3");
  w.Due();
  TurnedStartMove(w);
}

void NcSetupMovtec(NcWriterState& st) {
  const NcSetupWords w{st};
  NcWriteToolCallBlock(st, " G17 ", w.MC());
  w.Approach(2);
}

void NcSetupFagor8050(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Raw("%" + NcProgramName(st.ProgramTitle) + ",MX,\r\n");
  w.Tool();
  for (const char* b : {"G90", "G94", "G54", "G17"}) w.B(b);
  w.Approach(2);
  w.B(w.TC());
  w.B(w.MC());
  w.B("G43");
  w.B(w.SP() + " M3");
  w.Due();
}

void NcSetupMultiCam(NcWriterState& st) {
  const NcSetupWords w{st};
  MultiCamSetup(w, true);
}

void NcSetupMultiCamG41G42(NcWriterState& st) {
  const NcSetupWords w{st};
  MultiCamSetup(w, false);
}

void NcSetupFidia(NcWriterState& st) {
  const NcSetupWords w{st};
  NcBlankToolAndLift(w.st);
  w.Start("G00 G40 G90 X");
}

void NcSetupBesGrav(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  const float x0 = WorkArea.min.x, y0 = WorkArea.min.y;
  const float x1 = WorkArea.max.x, y1 = WorkArea.max.y;
  const float z0 = st.FileBoundsMin.z, z1 = st.FileBoundsMax.z;
  // G98 takes the lower corner and then the size: x from 10 to 110 gives X 10 and I 100. X and Y
  // come from the global WorkArea, Z from the bounds of the file.
  w.B("G98 X" + w.n(x0) + " Y" + w.n(y0) + " Z" + w.n(z0) + " I" + w.n(x1 - x0) + " J" +
      w.n(y1 - y0) + " K" + w.n(z1 - z0));
  w.B("G0 G17 G90 Z" + w.SafeZ());
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.Approach(0);
}

void NcSetupFanucWireEdm(NcWriterState& st) {
  const NcSetupWords w{st};
  // The wire machine keeps its spindle speed; G92 declares where the
  // machine stands, so it must be a real position.
  st.ToolInEffect = static_cast<std::uint16_t>(st.FirstToolStation);
  w.Raw("%\r\n");
  w.Start("G92 X");
  w.B("(G41 D01 S1)");
  w.B("M22M23");
}

void NcSetupRoeders(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  NcToolUseCondition(st);
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  st.ToolOrdinal = 0;
  NcToolVariables(st);
  // The controller tests this when the program runs: one non-zero variable is enough for the call,
  // two zeros skip it.
  w.B("IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))");
  w.B("  Xcall $laenge");
  w.B("ENDIF");
  w.B("SH");
  w.Start("G0 X");
}

void NcSetupFanucHitachiSeiki(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  w.B("G17 G21 G90 G40 G80 G98");
  // G91 makes Z0 a distance of nothing, so Z goes to the reference point straight from where it
  // stands, before X and Y move. It stays in force until the G90 below, which must come before the
  // start move.
  w.B("G00 G91 G30Z0");
  w.B("G30X0Y0");
  w.B("M01");
  w.B(w.TC() + w.MC());
  w.B("G90 G54");
  w.Start("G00 X", " " + w.SP() + " M03");
  std::string h = w.t();
  // One digit is padded: tool 7 gives H07, while 12 and 123 stay as they are.
  if (h.size() == 1) h = "0" + h;
  w.B("G43 H" + h + " Z" + w.SafeZ());
  w.Due();
}

void NcSetupCharlyRobot(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  if (NcStartPositionSet(st)) NcFirstMoveBlock(st, "G0 X", "");
}

void NcSetupSelcaIsper(NcWriterState& st) {
  const NcSetupWords w{st};
  w.B("O1");
  w.Tool();
  w.B("G00 Z" + w.SafeZ());
  NcStartMove(st, "G00 X", "G0 X", "");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B(w.CL());
}

void NcSetupFagorLnc500(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  for (const char* b : {"G90", "G94", "G17", "G0 G53 Z0", "G0 X0 Y0"}) w.B(b);
  // Records the X0 Y0 just written, so the next move is not compared with an older position.
  st.LastPosition.x = 0;
  st.LastPosition.y = 0;
  w.B("M5");
  w.B(w.TC());
  w.B(w.MC());
  w.B(w.SP() + " M3");
  w.Due();
}

void NcSetupAndronicMikromat(NcWriterState& st) {
  const NcSetupWords w{st};
  w.B("G55");
  w.B("G92 X0 Y0 Z" + w.n(st.Type158Value));
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.B("M62");
  w.Due();
  w.Start("G0 X");
}

void NcSetupBeamicon(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Raw("%\r\n");
  // G55 holds for the start move and the lift; G54 after the tool call replaces it for the blocks
  // that follow.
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
}

void NcSetupAndronicKm2060(NcWriterState& st) {
  const NcSetupWords w{st};
  AndronicSetup(w, true);
}

void NcSetupShCnc(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Start("G0 X");
  NcWriteToolCallBlock(st, " G17 ", w.MC());
  w.B("G68 P3");
  w.Approach(2);
}

void NcSetupOkumaOsp(NcWriterState& st) {
  const NcSetupWords w{st};
  // The coolant stays as the driver left it.
  st.AnnouncedTool = static_cast<std::uint16_t>(st.FirstToolStation);
  st.SpindleInEffect = st.FirstToolSpindle;
  w.B("G15 H01");
  w.B("G53 Z100. M5");
  // Set after the retract block but before the call, whose words are built from the state.
  st.ToolInEffect = st.AnnouncedTool;
  w.B(w.TC() + w.MC());
  w.Start("G90 G0 X", " Z" + w.SafeZ());
  w.B(w.SP() + " M3");
}

void NcSetupPnc1(NcWriterState& st) {
  const NcSetupWords w{st};
  w.B("G17");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M03");
  w.B("M8");
  w.B("G04 Q8");
  w.Start("G0 X");
  w.Due();
  if (st.Settings.CoolantOn != 0) w.B(w.CL());
}

void NcSetupWinPcNcLathe(NcWriterState& st) {
  const NcSetupWords w{st};
  WinPcHead(w);
  LatheStartMove(w);
}

}  // namespace pelo
