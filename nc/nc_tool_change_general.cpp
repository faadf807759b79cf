#include "nc/nc_tool_change_general.h"

#include <string>

#include "nc/nc_dialect_lists.h"
#include "nc/nc_sequence_pieces.h"
#include "nc/nc_tool_change.h"

namespace pelo {

using namespace sequence;

namespace {

// The blocks of one dialect. Returns true when the approach was written.
// Dialects 0, 15, 94, 95, 96.
bool Change0(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

// Dialects 3, 13.
bool Change3(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 5.
bool Change5(NcWriterState& st, const std::string& target) {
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
}

// Dialect 6.
bool Change6(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Spindle(st), Code(st)});
  Block(st, {"G0", target, " M3"});
  return true;
}

// Dialect 8.
bool Change8(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

// Dialect 10.
bool Change10(NcWriterState& st, const std::string& target) {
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
}

// Dialect 11.
bool Change11(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Y", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 14.
bool Change14(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " L31"});
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialects 16, 17.
bool Change16(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Spindle(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

// Dialect 18.
bool Change18(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {"G43"});
  Block(st, {"G0", target});
  Block(st, {Spindle(st), " M3"});
  return true;
}

// Dialects 21, 52.
bool Change21(NcWriterState& st, const std::string&) {
  const int d = st.Dialect;
  Block(st, {"G0", d == 52 ? "0" : "", " Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st), " M3"});
  return false;
}

// Dialects 28, 89.
bool Change28(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0 G90", NcWrapTarget(st, target)});
  return true;
}

// Dialect 35.
bool Change35(NcWriterState& st, const std::string&) {
  Block(st, {Call(st), Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st)});
  return false;
}

// Dialects 33, 34.
bool Change33(NcWriterState& st, const std::string& target) {
  Block(st, {"G00 Z", SafeZ(st)});
  return Change35(st, target);  // then the blocks of 35
}

// Dialect 37.
bool Change37(NcWriterState& st, const std::string& target) {
  Block(st, {"M5"});
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

// Dialects 41, 110.
bool Change41(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", target, " M3"});
  return true;
}

// Dialect 46.
bool Change46(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

// Dialect 48.
bool Change48(NcWriterState& st, const std::string& target) {
  Block(st, {"M10 O6.0"});
  Block(st, {"M10 O2.0"});
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M06 ", Call(st)});
  Block(st, {"M25 ", Spindle(st)});
  Block(st, {"M10 O6.1"});
  Block(st, {"M10 O2.1"});
  Block(st, {"G0", target});
  return true;
}

// Dialect 49.
bool Change49(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

// Dialect 51.
bool Change51(NcWriterState& st, const std::string&) {
  Block(st, {"G00 Z", SafeZ(st)});
  Block(st, {"S0"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st)});
  return false;
}

// Dialects 53, 97.
bool Change53(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialects 56, 57.
bool Change56(NcWriterState& st, const std::string& target) {
  const int d = st.Dialect;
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

// Dialects 58, 100.
bool Change58(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", target, " M3"});
  Block(st, {Coolant(st)});
  return true;
}

// Dialect 60.
bool Change60(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Spindle(st), Code(st)});
  Block(st, {"G0 G90", NcWrapTarget(st, target)});
  Block(st, {Coolant(st)});
  return true;
}

// Dialect 72.
bool Change72(NcWriterState& st, const std::string& target) {
  Block(st, {"M9"});
  Block(st, {"G00 Z", SafeZ(st)});
  Block(st, {"S0"});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G00", target});
  return true;
}

// Dialect 79.
bool Change79(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"G67 P3"});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"G68 P3"});
  Block(st, {"G0", target});
  return true;
}

// Dialect 80.
bool Change80(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M21"});
  Block(st, {Call(st)});
  Block(st, {"M11"});
  Block(st, {"G0", target});
  return true;
}

// Dialect 82.
bool Change82(NcWriterState& st, const std::string& target) {
  // This controller counts Z upwards as the safe height is set, like its
  // set-up block and every other Z word it gets: the retract goes to the
  // safe height as it stands, not its negation, which would lie below
  // the surface.
  Block(st, {"G00 Z", SafeZ(st)});
  Block(st, {Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 86.
bool Change86(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  if (CoolantWanted(st)) Block(st, {"M9"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

// Dialect 92.
bool Change92(NcWriterState& st, const std::string& target) {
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
}

// Dialect 104.
bool Change104(NcWriterState& st, const std::string&) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Spindle(st), " M13"});
  return false;
}

// Dialect 107.
bool Change107(NcWriterState& st, const std::string& target) {
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", target, " M3"});
  Block(st, {Coolant(st)});
  return true;
}

// Dialect 111.
bool Change111(NcWriterState& st, const std::string& target) {
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

struct ChangeRow {
  int Dialect;
  bool (*Write)(NcWriterState&, const std::string&);
};

// The tool-change blocks of each dialect of the family.
constexpr ChangeRow kChangeRows[] = {
    {0, Change0},     {15, Change0},  {94, Change0},  {95, Change0},    {96, Change0},
    {3, Change3},     {13, Change3},  {5, Change5},   {6, Change6},     {8, Change8},
    {10, Change10},   {11, Change11}, {14, Change14}, {16, Change16},   {17, Change16},
    {18, Change18},   {21, Change21}, {52, Change21}, {28, Change28},   {89, Change28},
    {33, Change33},   {34, Change33}, {35, Change35}, {37, Change37},   {41, Change41},
    {110, Change41},  {46, Change46}, {48, Change48}, {49, Change49},   {51, Change51},
    {53, Change53},   {97, Change53}, {56, Change56}, {57, Change56},   {58, Change58},
    {100, Change58},  {60, Change60}, {72, Change72}, {79, Change79},   {80, Change80},
    {82, Change82},   {86, Change86}, {92, Change92}, {104, Change104}, {107, Change107},
    {111, Change111},
};

bool WriteBlocks(NcWriterState& st, const std::string& target) {
  const int d = st.Dialect;
  if (const ChangeRow* row = NcRowOf(kChangeRows, d)) return row->Write(st, target);
  return false;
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
