/*
 * Writes the opening lines for a handful of output formats, several of them far from plain G-code,
 * straight onto the shared writer state. Where a tool is taken, that comes before the tool and
 * spindle words, because these are built from the state. A height recorded in LastPosition.z has
 * its sign turned against the safe or fly height it comes from, and code that continues from there
 * has to read it that way.
 */
#include "nc/nc_setup_special.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_number_format.h"
#include "nc/nc_sequence_pieces.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_start_lines.h"
#include "nc/nc_tool_words.h"
#include "platform/stored_settings.h"

namespace pelo {

namespace {

using sequence::Call;
using sequence::Code;
using sequence::Num;
using sequence::SafeZ;
using sequence::Spindle;

// The first feed move of the HALVEK formats always runs at this feed, m/min.
constexpr float kHalvekApproachFeed = 0.85f;

std::string Feed(NcWriterState& st) {
  std::string w;
  NcFormatFeed(st, w);
  return w;
}

// The isel formats set the rapid speed in micrometres per second and take
// no tool: the first tool change loads it. The coolant variant switches the
// coolant off first.
void IselStart(NcWriterState& st, bool coolantOff) {
  // Metres per minute become micrometres per second: 6 gives 6 * 1000000 / 60 = 100000. The sum is
  // done in double, and the block rounds it to a whole number.
  const float umPerSecond = static_cast<float>(double(st.Settings.RapidSpeed) * 1000000.0 / 60.0);
  NcWriteBlock(st, "FASTVEL " + FormatRoundedInteger(umPerSecond));
  if (coolantOff) NcCoolantOff(st);
  if (NcStartPositionSet(st)) {
    NcWriteBlock(st, "FASTABS X" + Num(st, st.Settings.ToolChangeX) + " Y" +
                         Num(st, st.Settings.ToolChangeY));
    // Both coordinates are taken, also a wrapped one that held no value.
    st.LastPosition.x = st.Settings.ToolChangeX;
    st.LastPosition.y = st.Settings.ToolChangeY;
  } else {
    NcFirstMoveBlock(st, "FASTABS X", "");
  }
  NcWriteBlock(st, "FASTABS Z" + Num(st, st.Settings.SafeZ));
  // Stored with the opposite sign: a safe height of 5 is written as Z 5 and recorded as -5.
  st.LastPosition.z = -st.Settings.SafeZ;
}

}  // namespace

void NcSetupHalvek(NcWriterState& st) {
  NcWriteBlock(st, "G90");
  NcCopyTextFile(st, "ErgaenzKopf.PGM");
  NcWriteBlock(st, "G52");
  NcTakeFirstTool(st);
  NcWriteBlock(st, Call(st));
  NcWriteBlock(st, Spindle(st));
  st.CoolantDue = true;
  NcStartMove(st, "G0 X", "");
  // Set before the G1 block, because its feed word is built from the state.
  st.FeedInEffect = kHalvekApproachFeed;
  NcWriteBlock(st, "G0 Z" + Num(st, st.Settings.SafeZ));
  NcWriteBlock(st, "G1 Z" + Num(st, st.FirstFlyHeight) + Feed(st));
  st.LastPosition.z = -st.FirstFlyHeight;
}

void NcSetupKuhlmann(NcWriterState& st) {
  // A tenth of the fly height is added as room: fly height 10 over a top of 0 gives 11.
  const float zTop = 1.1f * st.FirstFlyHeight + st.FileBoundsMax.z;
  NcWriteBlock(st, "G98 X" + Num(st, WorkArea.min.x) + " Y" + Num(st, WorkArea.min.y) + " Z" +
                       Num(st, st.FileBoundsMin.z) + " I" + Num(st, WorkArea.max.x) + " J" +
                       Num(st, WorkArea.max.y) + " K" + Num(st, zTop));
  NcWriteBlock(st, "G54");
  NcTakeFirstTool(st);
  NcWriteBlock(st, Call(st) + Code(st));
  NcWriteBlock(st, Spindle(st) + " M3");
  // The dwell follows the spindle start, which gives the spindle time to run up before the first
  // move.
  NcDwell(st);
  st.CoolantDue = true;
  NcFirstMoveBlock(st, "G0 G40 G90 X", "");
}

void NcSetupIsel(NcWriterState& st) {
  IselStart(st, false);
}

void NcSetupIselCoolant(NcWriterState& st) {
  IselStart(st, true);
}

void NcSetupCobalm(NcWriterState& st) {
  // No tool call is written here; the tool is taken so that the spindle word below is built for
  // it.
  NcTakeFirstTool(st);
  NcWriteBlock(st, "!1 SBC 0 0");
  NcWriteBlock(st, "$1");
  NcWriteBlock(st, "VEL X10000 Y10000 Z2000");
  // The answer decides whether the X and Y zeros come from variables or are fixed at 0; Z comes
  // from VV32 either way.
  NcWriteBlock(st, NcOwn<NcVariableZeroState>(st).VariableZeroAnswer ? "SCZ XVV30 YVV31 ZVV32"
                                                                     : "SCZ X0.00 Y0.00 ZVV32");
  NcWriteBlock(
      st, "MOV X" + Num(st, st.Settings.ToolChangeX) + " Y" + Num(st, st.Settings.ToolChangeY));
  // The sign is turned in the output itself: safe height 5 goes out as Z -5.
  NcWriteBlock(st, "MOV Z" + Num(st, -st.Settings.SafeZ));
  NcWriteBlock(st, Spindle(st));
  st.CoolantDue = true;
  st.ArcModeSet = false;
}

// The robot program opens with its declarations; the start position is
// written as it stands, set or not.
void NcSetupKukaRobot(NcWriterState& st) {
  // Appended directly to the buffer, because as a block it would get a number and a block end.
  const std::string emptyLine = "\r\n";
  NcWriteBlock(st, ";--------- Deklarationsteil ---------");
  NcWriteBlock(st, "EXT BAS (BAS_COMMAND :IN,REAL :IN )");
  NcWriteBlock(st, "DECL AXIS HOME");
  NcBufferAppend(st, emptyLine);
  NcWriteBlock(st, ";---------- Initialisierung ---------");
  NcWriteBlock(st, "BAS (#INITMOV,0 )");
  NcWriteBlock(st, ";Initialisierung von Geschwindigkeiten,");
  NcWriteBlock(st, ";Beschleunigungen, $BASE, $TOOL, etc.");
  NcWriteBlock(st, "HOME={AXIS: A1 0,A2 -90,A3 90,A4 0,A5 0,A6 0}");
  NcBufferAppend(st, emptyLine);
  NcWriteBlock(st, ";------------- Hauptteil ------------");
  NcWriteBlock(st, "PTP HOME  ; SAK-Fahrt, Homeposition");
  NcBufferAppend(st, emptyLine);
  NcWriteBlock(st, "PTP {X " + Num(st, st.Settings.ToolChangeX) + " Y " +
                       Num(st, st.Settings.ToolChangeY) + " Z " + Num(st, st.Settings.SafeZ) + "}");
}

}  // namespace pelo
