#include "nc/nc_setup_heidenhain.h"

#include <string>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_number_format.h"
#include "nc/nc_sequence_pieces.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_start_lines.h"
#include "nc/nc_tool_change.h"
#include "nc/nc_tool_words.h"

namespace pelo {

namespace {

using sequence::Call;
using sequence::Code;
using sequence::Num;
using sequence::SafeZ;
using sequence::Spindle;

std::string Coolant(NcWriterState& st) {
  std::string w;
  NcFormatCoolant(st, w);
  return w;
}

// The top of the raw part leaves room above the path for the first tool's
// fly height.
float BlankTop(const NcWriterState& st) {
  return 1.1f * st.FirstFlyHeight + st.FileBoundsMax.z;
}

// The two blocks of the blank form; the newer controllers want a blank
// between "FORM" and the number.
void BlankForm(NcWriterState& st, bool blank, float bottom, float top) {
  const std::string form = blank ? "BLK FORM 0." : "BLK FORM0.";
  NcWriteBlock(st, form + "1 Z X" + Num(st, st.FileBoundsMin.x) + " Y" +
                       Num(st, st.FileBoundsMin.y) + " Z" + Num(st, bottom));
  NcWriteBlock(st, form + "2 X" + Num(st, st.FileBoundsMax.x) + " Y" + Num(st, st.FileBoundsMax.y) +
                       " Z" + Num(st, top));
}

void BlankForm(NcWriterState& st, bool blank) {
  BlankForm(st, blank, st.FileBoundsMin.z, BlankTop(st));
}

void ToolDef(NcWriterState& st) {
  NcWriteBlock(st, "TOOL DEF " + NcToolNo(st) + " L0 R0");
}

void CallWithSpindle(NcWriterState& st) {
  const std::string call = Call(st);
  NcWriteBlock(st, call + " " + Spindle(st));
}

void BeginPgm(NcWriterState& st) {
  NcWriteBlock(st, "BEGIN PGM " + NcProgramName(st.ProgramTitle) + " MM");
}

// Dialect 99 keeps the wrapped axis at its zero on the way to the first
// move; the last position keeps its value for that axis.
void WrappedStartMove(NcWriterState& st) {
  if (NcStartPositionSet(st)) {
    NcWriteBlock(st, "L X" + Num(st, st.Settings.ToolChangeX) + " Y" +
                         Num(st, st.Settings.ToolChangeY) + " FMAX");
    return;
  }
  float x = st.FirstMove.x;
  float y = st.FirstMove.y;
  if (st.RotaryWrapOn) {
    switch (st.WrappedAxis) {
      case kNcWrapX:
        NcWriteBlock(st, "L X" + Num(st, 0) + " Y" + Num(st, y) + " FMAX");
        break;
      case kNcWrapY:
        NcWriteBlock(st, "L X" + Num(st, x) + " Y" + Num(st, 0) + " FMAX");
        break;
      default:
        NcWriteBlock(st, "L X" + Num(st, 0) + " Y" + Num(st, 0) + " FMAX");
        break;
    }
    x = st.LastPosition.x;
    y = st.LastPosition.y;
  } else {
    NcWriteBlock(st, "L X" + Num(st, x) + " Y" + Num(st, y) + " FMAX");
  }
  // The packed record is rounded by value.
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  st.LastPosition.x = x;
  st.LastPosition.y = y;
}

// Dialects 22 and 47; the TNC 407 has the newer blank form, a tool
// definition and the spindle start in its lift.
void DialogSetup(NcWriterState& st, bool tnc407) {
  BeginPgm(st);
  BlankForm(st, tnc407);
  NcTakeFirstTool(st);
  if (tnc407) ToolDef(st);
  CallWithSpindle(st);
  NcWriteBlock(st, "L R F" + Code(st));
  st.CoolantDue = true;
  NcStartMove(st, "L X", " R FMAX M");
  NcWriteBlock(st, "L Z" + SafeZ(st) + (tnc407 ? " R FMAX M03" : " R FMAX M"));
}

// Dialects 70 and 71; the TNC 155 opens with the blank form.
void ToolDefSetup(NcWriterState& st, bool blank) {
  if (blank) BlankForm(st, true);
  NcTakeFirstTool(st);
  ToolDef(st);
  NcWriteBlock(st, "L R0" + Code(st));
  CallWithSpindle(st);
  st.CoolantDue = true;
  NcWriteBlock(st, Coolant(st));
  NcStartMove(st, "L X", " F5000");
  NcWriteBlock(st, "L Z" + SafeZ(st) + " F5000 M03");
}

}  // namespace

void NcSetupHeidenhainDinIso(NcWriterState& st) {
  std::string eob;
  NcBlockEnd(st, eob);
  NcBufferAppend(st, "%" + NcProgramName(st.ProgramTitle) + " G71" + eob);
  NcWriteBlock(st, "G30 G17 X" + Num(st, st.FileBoundsMin.x) + " Y" + Num(st, st.FileBoundsMin.y) +
                       " Z" + Num(st, st.FileBoundsMin.z));
  NcWriteBlock(st, "G31 G90 X" + Num(st, st.FileBoundsMax.x) + " Y" + Num(st, st.FileBoundsMax.y) +
                       " Z" + Num(st, BlankTop(st)));
  NcTakeFirstTool(st);
  NcWriteToolCallBlock(st, " G17 ", Code(st));
  // An unset start position goes to the first move instead of writing
  // the no-value mark as a coordinate.
  NcStartMove(st, "G00 G40 G90 X", "");
  NcWriteBlock(st, "G00 Z" + SafeZ(st));
}

void NcSetupHeidenhainDialog(NcWriterState& st) {
  DialogSetup(st, false);
}

void NcSetupTnc407(NcWriterState& st) {
  DialogSetup(st, true);
}

void NcSetupHermleC800(NcWriterState& st) {
  BeginPgm(st);
  BlankForm(st, false);
  NcTakeFirstTool(st);
  CallWithSpindle(st);
  st.CoolantDue = true;
  NcStartMove(st, "L X", " R FMAX M");
  NcWriteBlock(st, "L Z" + SafeZ(st) + " R FMAX M03");
}

void NcSetupItnc530(NcWriterState& st) {
  NcWriteBlock(st, "CYCL DEF 32.0 TOLERANZ");
  NcWriteBlock(st, "CYCL DEF 32.1 T0.1");
  NcTakeFirstTool(st);
  CallWithSpindle(st);
  NcWriteBlock(st, "M3");
  st.CoolantDue = true;
  NcWriteBlock(st, Coolant(st));
  NcStartMove(st, "L X", " FMAX");
  NcWriteBlock(st, "L Z" + SafeZ(st) + " FMAX");
}

void NcSetupTnc426(NcWriterState& st) {
  BlankForm(st, true);
  NcTakeFirstTool(st);
  ToolDef(st);
  CallWithSpindle(st);
  NcWriteBlock(st, "L" + Code(st));
  st.CoolantDue = true;
  NcWriteBlock(st, Coolant(st));
  NcStartMove(st, "L X", " F MAX");
  NcWriteBlock(st, "L Z" + SafeZ(st) + " F MAX M03");
}

void NcSetupTnc150(NcWriterState& st) {
  ToolDefSetup(st, false);
}

void NcSetupTnc155(NcWriterState& st) {
  ToolDefSetup(st, true);
}

void NcSetupTnc426AutoToolChange(NcWriterState& st) {
  // The raw part reaches 5 below the deepest cut and ends at the surface.
  BlankForm(st, true, st.FileBoundsMin.z - 5, st.FileBoundsMax.z);
  NcTakeFirstTool(st);
  CallWithSpindle(st);
  const std::string code = Code(st);
  if (!code.empty()) NcWriteBlock(st, "L" + code);
  NcWriteBlock(st, "L Z" + SafeZ(st) + " F MAX M03");
  // "M13" starts spindle and coolant together: no coolant words follow.
  NcStartMove(st, "L X", " F MAX M13");
  st.CoolantDue = false;
}

void NcSetupTnc320(NcWriterState& st) {
  BlankForm(st, true);
  NcTakeFirstTool(st);
  ToolDef(st);
  CallWithSpindle(st);
  NcWriteBlock(st, "L M06");
  st.CoolantDue = true;
  NcWriteBlock(st, Coolant(st));
  NcStartMove(st, "L X", " F MAX");
}

void NcSetupItnc530Dmu50(NcWriterState& st) {
  BlankForm(st, true);
  NcWriteBlock(st, "M126");
  NcTakeFirstTool(st);
  CallWithSpindle(st);
  NcWriteBlock(st, "M3");
  st.CoolantDue = true;
  NcWriteBlock(st, Coolant(st));
  WrappedStartMove(st);
  NcWriteBlock(st, "L Z" + SafeZ(st) + " FMAX");
}

void NcSetupTnc426Rotary(NcWriterState& st) {
  BlankForm(st, true);
  NcTakeFirstTool(st);
  CallWithSpindle(st);
  st.CoolantDue = true;
  NcWriteBlock(st, Coolant(st));
  NcWriteBlock(st, "M126");
  NcStartMove(st, "L X", " F MAX");
  NcWriteBlock(st, "L Z" + SafeZ(st) + " F MAX M03");
  NcHeidenhainRotaryZero(st, st.RotaryWrapOn);
}

void NcHeidenhainRotaryZero(NcWriterState& st, bool wrapping) {
  if (!wrapping) return;
  // The letter's blank stands between "L" and the letter.
  if (const char* letter = NcRotaryLetterText(st.RotaryAxisLetter))
    NcWriteBlock(st, std::string("L") + letter + "0 F MAX");
}

}  // namespace pelo
