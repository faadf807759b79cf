#pragma once
// The repaint slots of the panels that outlive a window repaint.
#include <cstdint>

namespace pelo {

using PanelRepaintCallback = void (*)();

struct PanelRepaintSlot {
  PanelRepaintCallback callback = nullptr;
  std::uint16_t x1 = 0, x2 = 0, y1 = 0, rows = 0;
};
constexpr int kPanelRepaintSlots = 16;

inline PanelRepaintSlot PanelRepaintSlots[kPanelRepaintSlots];

}  // namespace pelo
