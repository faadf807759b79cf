#include "nc/nc_tool_change_general.h"

#include <string>

#include "nc/nc_dialect_lists.h"
#include "nc/nc_sequence_pieces.h"
#include "nc/nc_tool_change.h"

namespace pelo {

using namespace sequence;

namespace {

// The blocks of one dialect. Returns true when the approach was written.
bool WriteBlocks(NcWriterState& st, const std::string& target) {
  const int d = st.Dialect;
  switch (d) {
    case 0:
    case 15:
    case 94:
    case 95:
    case 96:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {"G0", target});
      return true;
    case 3:
    case 13:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st)});
      Block(st, {"G0", target});
      return true;
    case 5:
      if (st.RadiusCompOn) {
        Block(st, {"G40"});
        st.RadiusCompOn = false;
      }
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M3"});
      NcDwell(st);
      Block(st, {"G0", target});
      return true;
    case 6:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), Spindle(st), Code(st)});
      Block(st, {"G0", target, " M3"});
      return true;
    case 8:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), Spindle(st), " M3"});
      Block(st, {"G0", target});
      return true;
    case 10:
      Block(st, {"G0 Z", SafeZ(st)});
      // The set-up block calls no tool here: the first change loads the
      // spindle and has nothing to change.
      if (st.FirstPositioningFlag) {
        st.FirstPositioningFlag = false;
      } else {
        Block(st, {Code(st)});
      }
      Block(st, {Call(st), Spindle(st), " M3"});
      Block(st, {"G0", target});
      return true;
    case 11:
      Block(st, {"G0 Y", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st), Code(st)});
      Block(st, {"G0", target});
      return true;
    case 14:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " L31"});
      Block(st, {"M3 ", Spindle(st)});
      Block(st, {"G0", target});
      return true;
    case 16:
    case 17:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st)});
      Block(st, {Spindle(st)});
      Block(st, {"G0", target});
      Block(st, {Coolant(st)});
      return true;
    case 18:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st)});
      Block(st, {Code(st)});
      Block(st, {"G43"});
      Block(st, {"G0", target});
      Block(st, {Spindle(st), " M3"});
      return true;
    case 21:
    case 52:
      Block(st, {"G0", d == 52 ? "0" : "", " Z", SafeZ(st)});
      Block(st, {Call(st), Code(st)});
      Block(st, {Coolant(st)});
      Block(st, {Spindle(st), " M3"});
      return false;
    case 28:
    case 89:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st), Code(st)});
      Block(st, {"G0 G90", NcWrapTarget(st, target)});
      return true;
    case 33:
    case 34:
      Block(st, {"G00 Z", SafeZ(st)});
      [[fallthrough]];
    case 35:
      Block(st, {Call(st), Code(st)});
      Block(st, {Coolant(st)});
      Block(st, {Spindle(st)});
      return false;
    case 37:
      Block(st, {"M5"});
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {"G0", target});
      return true;
    case 41:
    case 110:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st), Code(st)});
      Block(st, {"G0", target, " M3"});
      return true;
    case 46:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st), " M3"});
      Block(st, {"G0", target});
      return true;
    case 48:
      Block(st, {"M10 O6.0"});
      Block(st, {"M10 O2.0"});
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {"M06 ", Call(st)});
      Block(st, {"M25 ", Spindle(st)});
      Block(st, {"M10 O6.1"});
      Block(st, {"M10 O2.1"});
      Block(st, {"G0", target});
      return true;
    case 49:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st)});
      Block(st, {Code(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {"G0", target});
      return true;
    case 51:
      Block(st, {"G00 Z", SafeZ(st)});
      Block(st, {"S0"});
      Block(st, {Call(st), Code(st)});
      Block(st, {Coolant(st)});
      Block(st, {Spindle(st)});
      return false;
    case 53:
    case 97:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st), Code(st)});
      Block(st, {"G0", NcStartXY(st)});
      Block(st, {"G0", target});
      return true;
    case 56:
    case 57: {
      Block(st, {"G0 Z", SafeZ(st)});
      std::string off = "M9";
      if (d == 57) NcExtraCoolantWords(st, false, off);
      Block(st, {off});
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {"G0", target});
      Block(st, {Coolant(st)});
      return true;
    }
    case 58:
    case 100:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Call(st), " ", Spindle(st), Code(st)});
      Block(st, {"G0", target, " M3"});
      Block(st, {Coolant(st)});
      return true;
    case 60:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Spindle(st), Code(st)});
      Block(st, {"G0 G90", NcWrapTarget(st, target)});
      Block(st, {Coolant(st)});
      return true;
    case 72:
      Block(st, {"M9"});
      Block(st, {"G00 Z", SafeZ(st)});
      Block(st, {"S0"});
      Block(st, {Call(st)});
      Block(st, {Code(st)});
      Block(st, {Coolant(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {"G00", target});
      return true;
    case 79:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {"G67 P3"});
      Block(st, {Call(st), " ", Spindle(st)});
      Block(st, {"G68 P3"});
      Block(st, {"G0", target});
      return true;
    case 80:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {"M21"});
      Block(st, {Call(st)});
      Block(st, {"M11"});
      Block(st, {"G0", target});
      return true;
    case 82:
      // This controller counts Z upwards as the safe height is set, like its
      // set-up block and every other Z word it gets: the retract goes to the
      // safe height as it stands, not its negation, which would lie below
      // the surface.
      Block(st, {"G00 Z", SafeZ(st)});
      Block(st, {Spindle(st)});
      Block(st, {Coolant(st)});
      Block(st, {"G0", target});
      return true;
    case 86:
      Block(st, {"G0 Z", SafeZ(st)});
      if (CoolantWanted(st)) Block(st, {"M9"});
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {Coolant(st)});
      Block(st, {"G0", target});
      return true;
    case 92:
      Block(st, {"G0 Z", SafeZ(st)});
      if (CoolantWanted(st)) Block(st, {"M22"});
      Block(st, {"M05"});
      Block(st, {"G04 Q9"});
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M03"});
      Block(st, {"G04 Q8"});
      Block(st, {"G0", target});
      if (CoolantWanted(st)) Block(st, {Coolant(st)});
      return true;
    case 104:
      Block(st, {"G0 Z", SafeZ(st)});
      Block(st, {Spindle(st), " M13"});
      return false;
    case 107:
      Block(st, {Call(st), " ", Spindle(st), Code(st)});
      Block(st, {"G0", target, " M3"});
      Block(st, {Coolant(st)});
      return true;
    case 111:
      Block(st, {Call(st), Code(st)});
      Block(st, {Spindle(st), " M3"});
      Block(st, {Coolant(st)});
      Block(st, {"G0", target});
      return true;
    default:
      return false;
  }
}

}  // namespace

bool NcToolChangeGeneral(NcWriterState& st, std::string_view target) {
  const int d = st.Dialect;
  if (d == 38) {
    // The tool is not taken over: while another tool is announced, every
    // positioning stops here again.
    NcWriteBlock(st, "M21M24");
    NcWriteBlock(st, "G0" + std::string(target));
    return true;
  }
  if (d == 19) {
    // The previous tool is put back first, under its own call.
    Block(st, {Code(st), " ", Call(st)});
    NcAdoptTool(st);
    Block(st, {"G0 Z", SafeZ(st)});
    Block(st, {Code(st), " ", Call(st)});
    Block(st, {"M101 ", Call(st)});
    st.RadiusCompOn = true;
    Block(st, {"G56"});
    Block(st, {Spindle(st)});
    Block(st, {"G0", std::string(target)});
    st.CoolantDue = true;
    return true;
  }
  NcAdoptTool(st);
  const bool approached = WriteBlocks(st, std::string(target));
  st.CoolantDue = true;
  if (DialectIn(d, {56, 57, 86, 111})) st.FeedInEffect = 0;
  return approached;
}

}  // namespace pelo
