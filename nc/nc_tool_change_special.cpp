/*
 * Writes the tool change for controls whose sequence needs more than a retract, call and approach:
 * lathes with a rotary transformation, Eckelmann machines with parking and rotary set-up, and
 * formats with their own motion words. Related controls share a helper in the unnamed namespace,
 * selected by a flag or an enum, and the exported functions are thin entries to it. The writer
 * state is both read and updated, so position, feed, compensation flags and the adopted tool have
 * to be changed at the point where the matching block is written. Functions that return false
 * leave the approach to the caller.
 */
#include "nc/nc_tool_change_special.h"

#include <cmath>
#include <string>

#include "nc/nc_sequence_pieces.h"
#include "nc/nc_start_lines.h"
#include "nc/nc_tool_change.h"
#include "platform/ascii_text.h"
#include "platform/number_format.h"

namespace pelo {

using namespace sequence;

namespace {

// The HALVEK approach runs as a feed move at this feed, m/min.
constexpr float kHalvekApproachFeed = 0.85f;
// Counts the whole prefix, with the "N" and the closing blank.
constexpr std::size_t kNumberPrefixMax = 20;
// Counts the whole call. "G00 C" takes 5 characters, which leaves 40 for the tool name.
constexpr std::size_t kNamedCallMax = 45;

// Turns the formatter's output argument into a return value for use inside a block list. Set
// FeedInEffect before calling it.
std::string Feed(NcWriterState& st) {
  std::string text;
  NcFormatFeed(st, text);
  return text;
}

// Both words bring their own leading blank, so the result can follow "G0" directly.
std::string ChangeXY(const NcWriterState& st) {
  return " X" + Num(st, st.Settings.ToolChangeX) + " Y" + Num(st, st.Settings.ToolChangeY);
}

// Without block numbering the Eckelmann controllers number the tool call
// themselves with the tool's number.
std::string ToolNumberPrefix(const NcWriterState& st) {
  // With numbering on the prefix is empty, so the call does not get a second number. With it off,
  // the number text "12" gives "N12 ".
  if (st.Settings.BlockNumbering != 0) return {};
  std::string p = "N" + NcToolNo(st) + " ";
  if (p.size() > kNumberPrefixMax) p.resize(kNumberPrefixMax);
  return p;
}

bool ZAwayFromSafeHeight(const NcWriterState& st, float tolerance) {
  // The last position holds heights with the opposite sign to SafeZ, so the sum is zero at the
  // safe height. With SafeZ 5, a stored -5 gives 0 and a stored -2 gives 3, which is away from it.
  return std::fabs(st.LastPosition.z + st.Settings.SafeZ) > tolerance;
}

// "G0 X0 Y0" before the rotary set-up; some controllers take the origin as
// their position, others keep the last one.
void RotaryOrigin(NcWriterState& st, bool takeAsLast) {
  // Nothing is written or recorded unless a rotary diameter is set.
  if (!st.RotaryDiameterSet) return;
  Block(st, {"G0 X0 Y0"});
  if (takeAsLast) {
    st.LastPosition.x = 0;
    st.LastPosition.y = 0;
  }
}

// The wrap diameter as the Spinner controls take it: three decimals at
// most, trailing zeros dropped.
std::string SpinnerDiameter(float d) {
  return RealToStr(0, 3, d);
}

void Halvek(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Spindle(st)});
  const float x = st.PieceStart.x, y = st.PieceStart.y;
  if (st.RotaryWrapOn) {
    // With the wrap on, the tool first goes to the start X at the change Y, and then to the piece
    // start with the words of the axis formatters.
    Block(st, {"G0 X", Num(st, x), " Y", Num(st, st.Settings.ToolChangeY)});
    Block(st, {"G0", NcFormatXWord(st, x), NcFormatYWord(st, y)});
  } else {
    Block(st, {"G0 X", Num(st, x), " Y", Num(st, y)});
  }
  st.LastPosition.x = x;
  st.LastPosition.y = y;
  // Has to be set before Feed(st) is evaluated in the next block. It also remains the feed in
  // effect for the moves that follow.
  st.FeedInEffect = kHalvekApproachFeed;
  Block(st, {"G1", target, Feed(st)});
}

// The isel formats; the one with coolant words switches it off for the
// change and on again at the piece start.
void Isel(NcWriterState& st, bool coolantWords) {
  if (coolantWords) NcCoolantOff(st);
  // No retract is written when the tool is already within 0.01 of the safe height.
  if (ZAwayFromSafeHeight(st, 0.01f)) {
    Block(st, {"FASTABS Z", SafeZ(st)});
    st.LastPosition.z = -st.Settings.SafeZ;
  }
  Block(st, {Call(st)});
  Block(st, {Spindle(st)});
  Block(st, {"FASTABS", NcStartXY(st)});
  st.LastPosition = st.PieceStart;
  // Taken from the piece start with its sign turned: a start z of -2 is written as 2. The caller's
  // target plays no part.
  Block(st, {"FASTABS Z", Num(st, -st.PieceStart.z)});
  if (coolantWords) NcCoolantOn(st);
}

// The MultiCam controllers: one of them takes offset tools, which are only
// positioned to; the other ends the radius compensation first.
void MultiCam(NcWriterState& st, const std::string& target, bool offsetTools, bool cancelsComp) {
  // Returns before the retract, the call and the coolant flag, so an offset tool leaves all of
  // these untouched.
  if (offsetTools && st.AnnouncedTool > kNcOffsetToolsAbove) {
    Block(st, {"G0", target});
    return;
  }
  if (cancelsComp && st.RadiusCompOn) {
    Block(st, {"G40"});
    st.RadiusCompOn = false;
  }
  // The height is written negated here: SafeZ 5 gives -5.
  Block(st, {"G00 Z", Num(st, -st.Settings.SafeZ)});
  if (st.ChosenEntry().ToolChangeCode == kToolChangeM66) {
    // The trimmed name is stored back in the state, not just used for this call.
    st.ToolName = TrimRight(st.ToolName);
    std::string call = "G00 C" + st.ToolName;
    if (call.size() > kNamedCallMax) call.resize(kNamedCallMax);
    Block(st, {call});
  } else {
    Block(st, {Call(st)});
  }
  Block(st, {"G97 ", Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  // Leaves coolant words due for later moves even though a coolant block has just gone out.
  st.CoolantDue = true;
}

void Mazak(NcWriterState& st) {
  // Decides which axis is the retract axis, X or Z, and which mode has to be ended before the
  // change and set again after it.
  const bool wrapX = NcLatheWrapX(st);
  Block(st, {wrapX ? "G0 X" : "G0 Z", SafeZ(st)});
  Block(st, {"M212"});
  if (wrapX) {
    Block(st, {"G50 W0. H0. U0."});
    Block(st, {"G0 C0."});
  } else {
    // Polar interpolation has to end before the reference returns below; G12.1 switches it on
    // again after the change.
    Block(st, {"G13.1"});
  }
  Block(st, {"G28 U0."});
  Block(st, {"G28 W0."});
  Block(st, {Call(st), " ", Spindle(st), " M203"});
  if (wrapX) {
    // The minus is part of the text, so the absolute value keeps a negative diameter from giving
    // two signs: 80 and -80 both give "U-80".
    Block(st, {"G50 W0. H0. U-", Num(st, std::fabs(st.Settings.WrapDiameter))});
    Block(st, {"G0 C0."});
    Block(st, {"G0 X", SafeZ(st)});
  } else {
    Block(st, {"G0 Z", SafeZ(st)});
    Block(st, {"G50 H0."});
    Block(st, {"G0 C0."});
    Block(st, {"G12.1"});
    Block(st, {"M211"});
  }
}

void SpinnerPeriphery840D(NcWriterState& st, const std::string& target) {
  const float d = st.Settings.WrapDiameter;
  Block(st, {"G0 X", SafeZ(st)});
  // Ends the transformation and the shifts of the previous tool, then drives to the fixed park
  // position with offset D0. The order matters, since the park coordinates are meant without a
  // transformation.
  for (const char* b :
       {"DIAMON", "TRANS", "TRAFOOF", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0"}) {
    Block(st, {b});
  }
  Block(st, {"G19 ", Call(st), " D1 M7"});
  Block(st, {"SPOS[1]=0"});
  // The cylinder transformation comes after the tool and its offset are selected and the spindle
  // is positioned.
  Block(st, {"TRACYL(", SpinnerDiameter(d), ")"});
  Block(st, {"G54"});
  // Shifts X by the radius: a diameter of 60 gives TRACYL(60) and a shift of 30.
  Block(st, {"TRANS X", SpinnerDiameter(d / 2)});
  Block(st, {"DIAMOF"});
  Block(st, {"G0 G40 G90 G94 Z0 Y0 ", Spindle(st), " M2=3"});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
}

void SpinnerFace840D(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  for (const char* b :
       {"TRAFOOF", "TRANS", "DIAMON", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0"}) {
    Block(st, {b});
  }
  Block(st, {"G17 ", Call(st), " D1 M7"});
  // The face counterpart of the periphery sequence: TRANSMIT takes no diameter, and there is no X
  // shift.
  for (const char* b : {"SPOS[1]=0", "DIAMOF", "TRANSMIT", "G54"}) Block(st, {b});
  Block(st, {"G0 G40 G90 G94 Z5 ", Spindle(st), " M2=3"});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
}

// The Spinner Fanuc controllers, on the periphery or the face. The first
// change of a program finds the spindle empty and has nothing to unload.
void SpinnerFanuc(NcWriterState& st, const std::string& target, bool periphery) {
  const float d = st.Settings.WrapDiameter;
  // The flag is used up here, so the unloading blocks come from the second change on.
  if (st.FirstToolChangeFlag) {
    st.FirstToolChangeFlag = false;
  } else {
    if (periphery) {
      // The retract is measured from the diameter: a safe height of 2 and a diameter of 60 give
      // 62.
      Block(st, {"G01 X", Num(st, st.Settings.SafeZ + d), " F12000"});
      Block(st, {"M61"});
    } else {
      Block(st, {"G01 Z", SafeZ(st), " F12000"});
      Block(st, {"G113"});
      Block(st, {"M61"});
    }
    Block(st, {"M9"});
    // Ends the cylinder interpolation before the move to X250; on the face, G113 above has already
    // ended the polar one.
    if (periphery) Block(st, {"G107 C0"});
    Block(st, {"G01 X250 T00 F12000"});
    Block(st, {"G01 Z150"});
    Block(st, {"M25"});
  }
  // Comes after the unloading blocks, which belong to the old tool, and before the call, which
  // needs the new one.
  NcAdoptTool(st);
  Block(st, {Call(st)});
  Block(st, {"G98"});
  // The coolant words are part of the spindle block; no coolant is left due.
  std::string coolant;
  NcFormatCoolant(st, coolant);
  Block(st, {Spindle(st), " M23 ", coolant});
  Block(st, {"M60"});
  if (periphery) {
    // G107 takes the radius as its C value and so switches the cylinder interpolation on: a
    // diameter of 60 gives 30.
    Block(st, {"G107 C", Num(st, std::fabs(d) / 2)});
  } else {
    Block(st, {"G112"});
  }
  Block(st, {"G01", target, " F12000"});
}

// The end of most Eckelmann changes: over the piece start, the approach and
// the coolant words.
void EckelmannApproach(NcWriterState& st, const std::string& target) {
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
}

// The Eckelmann ME and NCMind changes; the ME numbers its tool call itself,
// waits for the spindle and always sets the rotary axis up.
void EckelmannSpindleStop(NcWriterState& st, const std::string& target, bool me) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M05"});
  Block(st, {"M09"});
  // The prefix goes in front of the call in the same block; for NCMind it is empty.
  Block(st, {me ? ToolNumberPrefix(st) : "", Call(st), Code(st)});
  Block(st, {Spindle(st), " M03"});
  if (me) NcDwellBySpeed(st);
  RotaryOrigin(st, false);
  // NCMind skips the rotary set-up in piece mode 1; the ME does not look at that setting.
  if (me || st.Settings.NcMindPieceMode != 1) NcRotarySetup(st);
  EckelmannApproach(st, target);
}

// The Eckelmann multi-axis and PASO controllers: park at the tool-change
// point with the rotary axes at 0.
enum class EckelmannAxesForm {
  Me,            // ME multi-axis: numbers its tool call, always M09, C0 at the park
  PasoRotary,    // PASO multi-axis: sets the rotary axis up where rotary records are
  PasoThreeAxes  // PASO three axes
};

void EckelmannAxes(NcWriterState& st, const std::string& target, EckelmannAxesForm form) {
  const bool me = form == EckelmannAxesForm::Me;
  // The tolerance is tighter than in Isel: 0.001 instead of 0.01.
  if (ZAwayFromSafeHeight(st, 0.001f)) Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M05"});
  if (me || CoolantWanted(st)) Block(st, {"M09"});
  Block(st, {me ? ToolNumberPrefix(st) : "", Call(st), Code(st)});
  if (me) {
    Block(st, {"M114"});
    Block(st, {Spindle(st), " M03"});
    NcDwellBySpeed(st);
    Block(st, {"G0", ChangeXY(st), " C0"});
  } else {
    if (form == EckelmannAxesForm::PasoRotary && st.RotaryRecordsPresent)
      Block(st, {"G114 K=P781 B0 L2"});
    Block(st, {Spindle(st), " M3"});
    Block(st, {"G0", ChangeXY(st)});
  }
  // The safe height is written again after parking, now with B at 0, before the approach.
  Block(st, {"G0 Z", SafeZ(st), " B0"});
  // An empty target would leave a bare "G0", so the block is dropped.
  if (!target.empty()) Block(st, {"G0", target});
  Block(st, {Coolant(st)});
}

}  // namespace

bool NcChangeHalvek(NcWriterState& st, const std::string& target) {
  Halvek(st, target);
  return true;
}

bool NcChangeBostomatic(NcWriterState& st, const std::string& target) {
  // The retract height is a fixed 10 and does not follow SafeZ.
  Block(st, {"R Z10."});
  Block(st, {"M05"});
  Block(st, {"G49 R"});
  Block(st, {Call(st), " M06"});
  Block(st, {"G48 R"});
  // Spindle start and approach share this block, so the call above stands without a spindle word.
  Block(st, {"M03", Spindle(st), " R", target});
  return true;
}

bool NcChangeIsel(NcWriterState& st, const std::string&) {
  Isel(st, false);
  return true;
}

bool NcChangeIselCoolant(NcWriterState& st, const std::string&) {
  Isel(st, true);
  return true;
}

bool NcChangeEckelmannMe(NcWriterState& st, const std::string& target) {
  EckelmannSpindleStop(st, target, true);
  return true;
}

bool NcChangeEckelmannNcMind(NcWriterState& st, const std::string& target) {
  EckelmannSpindleStop(st, target, false);
  return true;
}

bool NcChangeEckelmannPaso(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  for (const char* b : {"G115", "M05", "M09", "M11"}) Block(st, {b});
  Block(st, {Call(st), Code(st)});
  Block(st, {"G0", Spindle(st), " M3"});
  NcDwellBySpeed(st);
  // The origin becomes the recorded X and Y here, whereas the ME and NCMind changes keep the
  // earlier position.
  RotaryOrigin(st, true);
  NcRotarySetup(st);
  EckelmannApproach(st, target);
  // M10 closes the sequence after the approach; M11 stood before the call.
  Block(st, {"M10"});
  return true;
}

bool NcChangeEckelmannFlexicam(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {"G0", Spindle(st), " M3"});
  NcDwellBySpeed(st);
  RotaryOrigin(st, true);
  // Unlike the PASO change, this one goes to the approach without NcRotarySetup.
  EckelmannApproach(st, target);
  return true;
}

bool NcChangePortatecEckelmann(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M9"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"M13"});
  RotaryOrigin(st, false);
  EckelmannApproach(st, target);
  return true;
}

bool NcChangeEckelmannEccpu(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  // Parks at its own point before the call; the change position is approached only after the
  // spindle has started.
  Block(st, {"G0 X", Num(st, st.Settings.ParkX), " Y", Num(st, st.Settings.ParkY)});
  for (const char* b : {"G115", "M05", "M09", "M11"}) Block(st, {b});
  Block(st, {Call(st), Code(st)});
  for (const char* b : {"G17", "G60 X0", "G40", "G90"}) Block(st, {b});
  Block(st, {"G0", Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  NcDwellBySpeed(st);
  Block(st, {"G0", ChangeXY(st)});
  Block(st, {"M10"});
  Block(st, {"G0 Z", SafeZ(st)});
  RotaryOrigin(st, true);
  NcRotarySetup(st);
  // The target follows directly, without the separate move over the piece start that
  // EckelmannApproach makes.
  Block(st, {"G0", target});
  return true;
}

bool NcChangeEckelmannAxesMe(NcWriterState& st, const std::string& target) {
  EckelmannAxes(st, target, EckelmannAxesForm::Me);
  return true;
}

bool NcChangeEckelmannAxesPaso(NcWriterState& st, const std::string& target) {
  EckelmannAxes(st, target, EckelmannAxesForm::PasoRotary);
  return true;
}

bool NcChangeEckelmann3AxesPaso(NcWriterState& st, const std::string& target) {
  EckelmannAxes(st, target, EckelmannAxesForm::PasoThreeAxes);
  return true;
}

bool NcChangeMazakLathe(NcWriterState& st, const std::string&) {
  Mazak(st);
  return false;
}

bool NcChangeFlexiCam(NcWriterState& st, const std::string&) {
  // Written negated, as in MultiCam; here the approach is left to the caller.
  Block(st, {"G00 Z", Num(st, -st.Settings.SafeZ)});
  Block(st, {"G00 ", Call(st)});
  Block(st, {Spindle(st)});
  return false;
}

bool NcChangeSpinnerPeriphery840D(NcWriterState& st, const std::string& target) {
  SpinnerPeriphery840D(st, target);
  return true;
}

bool NcChangeSpinnerFace840D(NcWriterState& st, const std::string& target) {
  SpinnerFace840D(st, target);
  return true;
}

bool NcChangeEckelmannExc66(NcWriterState& st, const std::string& target) {
  // M15 is written only when the state is 1; afterwards the state is 0 in any case. No tool call
  // is written.
  if (st.MotionState == 1) Block(st, {"M15"});
  st.MotionState = 0;
  Block(st, {"G0", target});
  return true;
}

bool NcChangeKoebler(NcWriterState& st, const std::string& target) {
  Block(st, {"G00", target});
  // The tool is adopted without any call in the program, and only after the positioning block is
  // written.
  NcAdoptTool(st);
  return true;
}

bool NcChangeCobalm(NcWriterState& st, const std::string& target) {
  // An open arc mode is ended before the move, and clearing the flag keeps HCI from being
  // repeated.
  if (st.ArcModeSet) {
    Block(st, {"HCI"});
    st.ArcModeSet = false;
  }
  Block(st, {"MOV", target});
  NcAdoptTool(st);
  return true;
}

bool NcChangeKuka(NcWriterState& st, const std::string& target) {
  // The target words go inside the braces of one point-to-point move; no call, spindle or coolant
  // block is written.
  Block(st, {"PTP {", target, "}"});
  return true;
}

bool NcChangeSpinnerPeripheryFanuc(NcWriterState& st, const std::string& target) {
  SpinnerFanuc(st, target, true);
  return true;
}

bool NcChangeSpinnerFaceFanuc(NcWriterState& st, const std::string& target) {
  SpinnerFanuc(st, target, false);
  return true;
}

bool NcChangeMultiCam(NcWriterState& st, const std::string& target) {
  // This variant skips the change for offset tools but leaves the radius compensation alone;
  // NcChangeMultiCamComp does the opposite.
  MultiCam(st, target, true, false);
  return true;
}

bool NcChangeMultiCamComp(NcWriterState& st, const std::string& target) {
  MultiCam(st, target, false, true);
  return true;
}

}  // namespace pelo
