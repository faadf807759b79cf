#pragma once

#include <string>
#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// The tool-call word of the run's controller (its row's ToolCallWord) for
// ToolInEffect. It numbers the next block in numbering mode 4 and restarts
// the tool-life length. The D-offset form may give several lines joined by
// CR LF, or nothing when its D offset is already in effect.
void NcFormatToolCall(NcWriterState& st, std::string& text);
// The tool-change M word with its leading blank, by the row's ToolChangeM and
// the ToolChangeCode of the settings entry; empty where the controller has
// none.
void NcToolChangeMCode(const NcWriterState& st, std::string& text);
// The pre-selection word of the job's next tool (for a row that
// PreselectsNextTool; empty for the others). Also numbers the next block and restarts the tool-life
// length.
void NcFormatToolNumber(NcWriterState& st, std::string& text);
// The block that calls the job's first tool with its spindle speed:
// tool call, between, spindle word, after.
void NcWriteToolCallBlock(NcWriterState& st, std::string_view between, std::string_view after);
// The next block "if $nutze<n>==1".
void NcToolUseCondition(NcWriterState& st);
// The six tool-variable blocks of the current tool, when it is the job's tool
// at ToolOrdinal.
void NcToolVariables(NcWriterState& st);

}  // namespace pelo
