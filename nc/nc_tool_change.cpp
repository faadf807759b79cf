#include "nc/nc_tool_change.h"

#include <string>

#include "nc/nc_block_writer.h"

namespace pelo {

// Thin form: takes the announced tool over and writes the rapid; the
// dialects' tool-change sequences are not written yet.
void NcWriteToolChange(NcWriterState& st, std::string_view target) {
  if (st.ToolInEffect != st.AnnouncedTool) {
    st.NumberNextPositioning = true;
    st.ToolInEffect = st.AnnouncedTool;
    st.SpindleInEffect = st.AnnouncedSpindle;
    st.NewToolAnnounced = false;
    st.PathLength = 0;
  }
  if (target.empty()) return;
  NcWriteBlock(st, "G0" + std::string(target));
}

}  // namespace pelo
