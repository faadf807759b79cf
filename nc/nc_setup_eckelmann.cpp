#include "nc/nc_setup_eckelmann.h"

#include <string>

#include "nc/nc_setup_words.h"
#include "nc/nc_start_lines.h"

namespace pelo {

namespace {

// The controller takes over the wrapping: it gets the cylinder radius in
// its parameter P2011, and the rest of the run writes the wrapped axis as a
// plain linear axis. The diameter stays known to the rotary set-up.
void RadiusLine(const NcSetupWords& w) {
  NcWriterState& st = w.st;
  if (!st.RotaryWrapOn) {
    w.B(":P2011=0");
    return;
  }
  w.B(":P2011=" + w.n(st.Settings.WrapDiameter / 2));
  st.RotaryWrapOn = false;
}

// Without block numbers of its own the program still numbers the tool
// call, with the tool's number.
void NumberedToolBlock(const NcSetupWords& w) {
  if (w.st.Settings.BlockNumbering == 0) {
    w.B("N" + w.t() + " " + w.TC() + w.MC());
  } else {
    w.B(w.TC() + w.MC());
  }
}

void ModalG17G60G40G90(const NcSetupWords& w) {
  for (const char* b : {"G17", "G60 X0", "G40", "G90"}) w.B(b);
}

// The tool-change point; an unset one sends the tool to the first move
// instead of writing its no-value mark as a coordinate.
void ToolChangePoint(const NcSetupWords& w, std::string_view tail = "") {
  w.Start("G0 X", tail);
}

// Dialects 108 and 109: the B axis is zeroed only when the path turns it.
void PasoHeightLine(const NcSetupWords& w) {
  std::string line = "G0 Z" + w.SafeZ();
  if (w.st.RotaryRecordsPresent) line += " B0";
  w.B(line);
}

// The first blocks of the PASO set-ups: radius line, tool, tool call, the
// modal words and the spindle start.
void PasoStart(const NcSetupWords& w) {
  RadiusLine(w);
  w.Tool();
  w.B(w.TC() + w.MC());
  ModalG17G60G40G90(w);
  w.B("G0" + w.SP() + " M3");
}

// Dialects 108 and 109; the multi-axis one sets its B axis up when the path
// turns it.
void PasoAxesSetup(NcWriterState& st, bool multiAxis) {
  const NcSetupWords w{st};
  w.B("G150 Y8999 E63 Z1");
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B("G17");
  w.B("G40");
  if (multiAxis && st.RotaryRecordsPresent) w.B("G114 K=P781 B0 L2");
  w.B(w.SP() + " M03");
  w.B("G60 X0 K1 E6");
  ToolChangePoint(w);
  PasoHeightLine(w);
  w.Due();
  w.B(w.CL());
}

}  // namespace

void NcSetupEckelmann(NcWriterState& st) {
  const NcSetupWords w{st};
  RadiusLine(w);
  w.Tool();
  NumberedToolBlock(w);
  ModalG17G60G40G90(w);
  w.B(w.SP() + " M03");
  NcDwellBySpeed(st);
  ToolChangePoint(w);
  w.B("G0 Z" + w.SafeZ());
  w.Due();
  w.B(w.CL());
  NcRotarySetup(st);
}

void NcSetupEckelmannMultiAxis(NcWriterState& st) {
  const NcSetupWords w{st};
  w.B(":P2011=0");
  w.Tool();
  NumberedToolBlock(w);
  ModalG17G60G40G90(w);
  w.B(w.SP() + " M03");
  NcDwellBySpeed(st);
  ToolChangePoint(w, " C0");
  w.B("G0 Z" + w.SafeZ() + " B0");
  w.Due();
  w.B(w.CL());
  w.B("M114");
}

void NcSetupEckelmannNcMind(NcWriterState& st) {
  const NcSetupWords w{st};
  RadiusLine(w);
  const PathRecord& lo = st.FileBoundsMin;
  const PathRecord& hi = st.FileBoundsMax;
  w.B("P2091=" + w.n(lo.x));
  w.B("P2092=" + w.n(hi.x));
  w.B("P2093=" + w.n(lo.y));
  w.B("P2094=" + w.n(hi.y));
  w.B("P2095=" + w.n(lo.z));
  w.B("P2096=" + w.n(1.1f * st.FirstFlyHeight + hi.z));
  w.Tool();
  w.B(w.TC() + w.MC());
  ModalG17G60G40G90(w);
  w.B(w.SP() + " M03");
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  w.Due();
  w.B(w.CL());
  if (st.Settings.NcMindPieceMode != 1) NcRotarySetup(st);
}

void NcSetupEckelmannPaso(NcWriterState& st) {
  const NcSetupWords w{st};
  PasoStart(w);
  NcDwellBySpeed(st);
  w.Start("G0 X");
  w.B("G0 Z" + w.SafeZ());
  w.Due();
  w.B(w.CL());
  w.B("M10");
  NcRotarySetup(st);
}

void NcSetupPasoEccpu502(NcWriterState& st) {
  const NcSetupWords w{st};
  PasoStart(w);
  w.Due();
  w.B(w.CL());
  NcDwellBySpeed(st);
  ToolChangePoint(w);
  w.B("M10");
  w.B("G0 Z" + w.SafeZ());
  NcRotarySetup(st);
}

void NcSetupEckelmannExc66(NcWriterState& st) {
  const NcSetupWords w{st};
  w.Tool();
  for (const char* b : {"G17", "G90", "M160", "G0 Z0", "S2T0", "G0 X0 Y-1", "G22 L9055", "S0T0",
                        "(HIER NULLPUNKTE EINGEBEN)"}) {
    w.B(b);
  }
  w.Start("G0 X");
  for (const char* b : {"G193 X0 Y0 S1", "S1T1", "G1 F=P711 E=P713"}) w.B(b);
  w.Due();
  w.B(w.CL());
  if (st.MotionState != 0) w.B("M15");
  st.MotionState = 0;
}

void NcSetupPasoMultiAxis(NcWriterState& st) {
  PasoAxesSetup(st, true);
}

void NcSetupPasoThreeAxis(NcWriterState& st) {
  PasoAxesSetup(st, false);
}

}  // namespace pelo
