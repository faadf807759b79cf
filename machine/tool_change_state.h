#pragma once
// The toolkit parts of the tool change, filled by the machine ui module.
// Empty, no panel is drawn beside the change box and the tool number form
// answers "cancelled".
#include <cstdint>
#include <string>

#include "platform/tool_record.h"

namespace pelo {

struct ToolChangeDialogSlots {
  // The panel with the title and the symbol of the tool, opened before the
  // manual change box and closed after it.
  void (*openChangePanel)(const std::string& title, const ToolRecord& tool) = nullptr;
  void (*closeChangePanel)() = nullptr;
  // A one-field integer form (minimum to 99, 2 digits) preset with tool;
  // returns the form's exit code and leaves the value in tool.
  std::uint8_t (*askToolNumber)(const std::string& title, const std::string& label,
                                std::int16_t& tool, std::int16_t minimum) = nullptr;
};

inline ToolChangeDialogSlots ToolChangeDialogs;

}  // namespace pelo
