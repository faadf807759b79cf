#include "nc/nc_setup_siemens.h"

#include <cmath>
#include <string>

#include "nc/nc_setup_words.h"
#include "nc/nc_start_lines.h"
#include "platform/number_format.h"

namespace pelo {

namespace {

// The cylinder transformation takes plain millimetres, not the dialect's
// number format: three decimals at most, no trailing zeros.
std::string CylinderNumber(float v) {
  return RealToStr(0, 3, v);
}

// Dialect 74 engraves the cylinder surface: the path's x runs along the
// lathe's Z and its y, negated, round the surface as Y.
void CylinderStartMove(const NcSetupWords& w) {
  NcWriterState& st = w.st;
  if (NcStartPositionSet(st)) {
    w.B("G0 Z" + w.n(st.Settings.ToolChangeX) + " Y" + w.n(-st.Settings.ToolChangeY));
    return;
  }
  w.B("G0 Z" + w.n(st.FirstMove.x) + " Y" + w.n(-st.FirstMove.y));
  NcTakeFirstMoveAsLast(st);
}

// Dialect 32 goes to the start position as it stands. On the cylinder the
// safe height is on the radial axis X, the path's x on Z and its y the C
// angle; on the face the polar interpolation keeps X and Y.
void MazakLatheStart(const NcSetupWords& w) {
  const NcWriterState& st = w.st;
  const ParNcOutput& s = st.Settings;
  if (NcLatheWrapX(st)) {
    w.B("G50 W0. H0. U-" + w.n(std::fabs(s.WrapDiameter)));
    w.B("G0 X" + w.SafeZ());
    w.B("G0 Z" + w.n(s.ToolChangeX) + " C" + w.n(-st.RotaryWrapFactor * s.ToolChangeY));
    return;
  }
  w.B("G50 H0.");
  w.B("G0 C0.");
  w.B("G12.1");
  w.B("G0 Z" + w.SafeZ());
  w.B("G0 " + w.ToolChangeXY());
}

}  // namespace

void NcSetupMazakLathe(NcWriterState& st) {
  const NcSetupWords w{st};
  st.LastPosition.y = 0;
  w.Tool();
  w.B("G40 G80 G90 G97 G98");
  w.B("G28 U0 W0");
  w.B("M201");
  w.B(w.TC());
  w.B(w.SP() + " M203");
  MazakLatheStart(w);
  w.Due();
  w.B("M211");
}

void NcSetupSiemens8M(NcWriterState& st) {
  NcBlankToolAndLift(st);
  NcStartMove(st, "G00 G40 G80 G90 G54 X", " M10");
}

void NcSetupSiemens810(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  w.B("G55 G00 Z" + w.SafeZ());
  NcStartMove(st, "G00 X", "G0 X", "");
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
}

void NcSetupSiemens840DSubprogram(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  w.B("TRANS Z" + w.n(st.Type158Value));
  w.B(w.TC() + " D1");
  w.B("L06");
  w.B(w.SP() + " M3");
  w.Due();
  NcFirstMoveBlock(st, "G0 X", "");
}

void NcSetupSpinnerCylinder840D(NcWriterState& st) {
  const NcSetupWords w{st};
  const ParNcOutput& s = st.Settings;
  w.B("G0 X300 D0");
  w.B("G0 Z150 D0");
  w.Tool();
  w.B("G19 " + w.TC() + " D1 M7");
  w.B("SPOS[1]=0");
  w.B("TRACYL(" + CylinderNumber(s.WrapDiameter) + ")");
  w.B("G54");
  w.B("TRANS X" + CylinderNumber(s.WrapDiameter / 2));
  w.B("DIAMOF");
  w.B("G0 G40 G90 G94 Z0 Y0 " + w.SP() + " M2=3");
  w.Due();
  w.B(w.CL());
  CylinderStartMove(w);
}

}  // namespace pelo
