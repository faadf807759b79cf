#pragma once
// The tool dialog that the job builder opens when a path file has no tool:
// the toolkit's tool chooser, filled by the machine dialogs at start-up.
// Empty, the offer counts as cancelled and the job keeps status -3.
#include <cstdint>
#include <string>

#include "platform/tool_record.h"

namespace pelo {

using JobToolChooser = bool (*)(const std::string& title, ToolTable& tools, std::int16_t& index,
                                int highest, int mode);

inline JobToolChooser JobSelectToolDialog = nullptr;

}  // namespace pelo
