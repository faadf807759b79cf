#include "nc/nc_program_head.h"

namespace pelo {

// Thin form: only the closing step, which puts the tool at the tool-change
// position at the safe height; the dialects' start lines are not written yet.
void WriteNcProgramHeader(NcWriterState& st) {
  st.LastPosition.x = st.Settings.ToolChangeX;
  st.LastPosition.y = st.Settings.ToolChangeY;
  st.LastPosition.z = -st.Settings.SafeZ;
}

}  // namespace pelo
