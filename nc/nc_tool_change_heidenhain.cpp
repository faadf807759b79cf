/*
 * Writes the tool change for Heidenhain controls as a run of program blocks: in general a retract
 * to the safe height, an optional tool declaration, the tool call with the spindle word, the
 * change code and the rapid to the target. The target arrives as finished words, so a function
 * decides just where they stand and whether NcWrapTarget adapts them. The return value tells the
 * caller whether the approach has already been written.
 */
#include "nc/nc_tool_change_heidenhain.h"

#include <string>

#include "nc/nc_sequence_pieces.h"
#include "nc/nc_tool_change.h"

namespace pelo {

using namespace sequence;

namespace {

// The declaration with length and radius 0: the controller takes both from
// its own tool table.
void ToolDef(NcWriterState& st) {
  // Has to go out ahead of the tool call, which refers to the tool declared here. With the number
  // text "5" the block reads "TOOL DEF 5 L0 R0".
  Block(st, {"TOOL DEF ", NcToolNo(st), " L0 R0"});
}

}  // namespace

bool NcChangeHeidenhainIso(NcWriterState& st, const std::string& target) {
  Block(st, {"G00 Z", SafeZ(st)});
  // Call, plane, spindle and change code share one block here; the conversational functions below
  // that write a change code give it a block of its own.
  Block(st, {Call(st), " G17", Spindle(st), Code(st)});
  Block(st, {"G00 G40 G90", NcWrapTarget(st, target)});
  return true;
}

bool NcChangeHeidenhainDialog(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " R FMAX M"});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"L R F", Code(st)});
  Block(st, {"L", NcWrapTarget(st, target), " R FMAX M"});
  return true;
}

bool NcChangeTnc407(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " R FMAX M"});
  // This declaration and the M03 in the approach block are what set the output apart from
  // NcChangeHeidenhainDialog.
  ToolDef(st);
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"L R F", Code(st)});
  Block(st, {"L", NcWrapTarget(st, target), " R FMAX M03"});
  return true;
}

bool NcChangeHermleC800(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " R FMAX M"});
  Block(st, {Call(st), " ", Spindle(st)});
  // No change code is written for this control, so Code(st) has no influence on its output.
  Block(st, {"L", NcWrapTarget(st, target), " R FMAX M03"});
  return true;
}

bool NcChangeItnc530(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " FMAX"});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"M3"});
  Block(st, {"L", NcStartXY(st), " FMAX"});
  Block(st, {"L", NcWrapTarget(st, target), " FMAX"});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeTnc426(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " F MAX"});
  ToolDef(st);
  Block(st, {Call(st), " ", Spindle(st)});
  // Written as "L" alone when the dialect has no change code.
  Block(st, {"L", Code(st)});
  Block(st, {"L", NcWrapTarget(st, target), " F MAX M03"});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeTnc150(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " F5000 M9"});
  ToolDef(st);
  // The change code precedes the call here, the reverse of the other functions that write both.
  Block(st, {"L", Code(st)});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"L", NcWrapTarget(st, target), " F5000 M03"});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeTnc426Auto(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " F MAX"});
  Block(st, {Call(st), " ", Spindle(st)});
  // Fetched first so that the block can be dropped when there is no code; otherwise a bare "L"
  // would be written.
  const std::string code = Code(st);
  if (!code.empty()) Block(st, {"L", code});
  Block(st, {"L", NcStartXY(st), " M13"});
  Block(st, {"L", NcWrapTarget(st, target), " F MAX M03"});
  return true;
}

bool NcChangeTnc320(NcWriterState& st, const std::string&) {
  ToolDef(st);
  Block(st, {Call(st), " ", Spindle(st)});
  // The change code is fixed here and does not come from Code(st).
  Block(st, {"L M06"});
  Block(st, {Coolant(st)});
  return false;
}

bool NcChangeItnc530Dmu50(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " FMAX"});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"M3"});
  Block(st, {Coolant(st)});
  if (st.RotaryWrapOn) {
    // The wrapped axis goes to its zero before the piece start is
    // approached.
    switch (st.WrappedAxis) {
      case kNcWrapX:
        Block(st, {"L X0 FMAX"});
        break;
      case kNcWrapY:
        Block(st, {"L Y0 FMAX"});
        break;
      default:
        Block(st, {"L X0 Y0 FMAX"});
        break;
    }
  }
  Block(st, {"L", NcStartXY(st), " FMAX"});
  // The target goes out without NcWrapTarget, since the switch above has already dealt with the
  // wrapped axis.
  Block(st, {"L", target, " FMAX"});
  return true;
}

bool NcChangeTnc426One(NcWriterState& st, const std::string& target) {
  Block(st, {"L Z", SafeZ(st), " F MAX"});
  ToolDef(st);
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"L", NcWrapTarget(st, target), " F MAX M03"});
  Block(st, {Coolant(st)});
  return true;
}

}  // namespace pelo
