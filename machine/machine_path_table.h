#pragma once
// The machine job as the drivers read it: the job's tool list, one tool
// record per tool block in the order of the path file. The file driver
// writes its tool comments and its first tool from it.
#include <vector>

#include "platform/tool_record.h"

namespace pelo {

struct MachinePathTable {
  // The tool number of an entry is its ChangeStation; the list ends at the
  // first entry with tool number 0. JobPathLength is that tool's path length.
  std::vector<ToolRecord> Tools;
};

}  // namespace pelo
