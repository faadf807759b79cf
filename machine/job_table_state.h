#pragma once
// The tool dialog over the tools of a machine job: the job builder opens it
// when a path file has no tool, the set-up screen to review the job's
// tools. The machine dialogs fill it with the toolkit's tool chooser at
// start-up. Empty, it counts as cancelled (a file without tool keeps
// status -3).
#include <cstdint>
#include <string>

#include "platform/tool_record.h"

namespace pelo {

using JobToolChooser = bool (*)(const std::string& title, ToolTable& tools, std::int16_t& index,
                                int highest, int mode);

inline JobToolChooser JobSelectToolDialog = nullptr;

}  // namespace pelo
