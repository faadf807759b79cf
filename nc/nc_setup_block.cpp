#include "nc/nc_setup_block.h"

#include <cstdint>

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_eckelmann.h"
#include "nc/nc_setup_gcode.h"
#include "nc/nc_setup_heidenhain.h"
#include "nc/nc_setup_siemens.h"
#include "nc/nc_setup_special.h"
#include "nc/nc_setup_words.h"
#include "nc/nc_start_lines.h"

namespace pelo {

void NcTakeFirstTool(NcWriterState& st) {
  st.ToolInEffect = static_cast<std::uint16_t>(st.FirstToolStation);
  st.SpindleInEffect = st.FirstToolSpindle;
}

void NcFirstMoveBlock(NcWriterState& st, std::string_view p, std::string_view q) {
  NcWriteBlock(st, std::string(p) + NcFormatNumber(st, st.FirstMove.x) + " Y" +
                       NcFormatNumber(st, st.FirstMove.y) + std::string(q));
  NcTakeFirstMoveAsLast(st);
}

void NcBlankToolAndLift(NcWriterState& st) {
  const NcSetupWords w{st};
  const PathRecord& lo = st.FileBoundsMin;
  const PathRecord& hi = st.FileBoundsMax;
  w.B("G98 X" + w.n(lo.x) + " Y" + w.n(lo.y) + " Z" + w.n(lo.z) + " I" + w.n(hi.x) + " J" +
      w.n(hi.y) + " K" + w.n(1.1f * st.FirstFlyHeight + hi.z));
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B("G00 Z" + w.SafeZ());
}

void NcStartMove(NcWriterState& st, std::string_view pSet, std::string_view pUnset,
                 std::string_view q) {
  if (!NcStartPositionSet(st)) {
    NcFirstMoveBlock(st, pUnset, q);
    return;
  }
  NcWriteBlock(st, std::string(pSet) + NcFormatNumber(st, st.Settings.ToolChangeX) + " Y" +
                       NcFormatNumber(st, st.Settings.ToolChangeY) + std::string(q));
}

void NcStartMove(NcWriterState& st, std::string_view p, std::string_view q) {
  NcStartMove(st, p, p, q);
}

void WriteNcSetupBlock(NcWriterState& st) {
  WriteNcGcodeSetup(st) || WriteNcHeidenhainSetup(st) || WriteNcEckelmannSetup(st) ||
      WriteNcSiemensSetup(st) || WriteNcSpecialSetup(st);
  st.AnnouncedTool = st.ToolInEffect;
  st.FlyHeight = st.Settings.SafeZ;
}

}  // namespace pelo
