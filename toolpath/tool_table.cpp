#include "toolpath/tool_table.h"

#include <algorithm>
#include <cstring>

#include "platform/pen_colors.h"
#include "platform/settings_image.h"
#include "toolpath/clearing_params.h"

namespace pelo {

void ToolTableGet(ToolTable& table) {
  ParGet(kParToolTableSection, &table, kToolTableBytes);
}

void ToolTablePut(const ToolTable& table) {
  ParPut(kParToolTableSection, &table, kToolTableBytes);
}

void GetToolRecord(ToolRecord& dest, std::int16_t n) {
  // An index outside the table is the caller's fault; it gets the default
  // tool instead of bytes from beyond the table.
  if (n < 0 || n >= kToolCount) {
    InitToolRecord(dest, 0);
    return;
  }
  ToolTable table;
  ToolTableGet(table);
  dest = table.tools[n];
}

void ResetFirstFiftyTools() {
  ToolTable table;
  ToolTableGet(table);
  for (int i = 0; i < 50; ++i)
    InitToolRecord(table.tools[i], PenColorIndex(static_cast<std::int16_t>(i)));
  ToolTablePut(table);
}

bool ToolTableHasUserTools(std::int16_t lastIndex) {
  ToolTable table;
  ToolTableGet(table);
  int last = std::min<int>(lastIndex, kToolCount - 1);
  for (int i = 0; i <= last; ++i)
    if (!ToolRecordIsDefault(table.tools[i])) return true;
  return false;
}

void FillDefaultToolTable(std::uint8_t* bytes, std::size_t size) {
  for (int n = 0; n < kToolCount && (n + 1) * sizeof(ToolRecord) <= size; ++n) {
    ToolRecord tool;
    std::memset(&tool, 0, sizeof tool);
    // The colour is the low byte of the pen colour index.
    InitToolRecord(tool,
                   static_cast<std::int16_t>(PenColorIndex(static_cast<std::int16_t>(n)) & 0xFF));
    std::memcpy(bytes + n * sizeof(ToolRecord), &tool, sizeof tool);
  }
}

void FillDefaultClearingParameters(std::uint8_t* bytes, std::size_t size) {
  ClearingParameters params;
  InitParamDefaults(params);
  std::memcpy(bytes, &params, std::min(size, sizeof params));
}

}  // namespace pelo
