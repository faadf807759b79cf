#pragma once
// The least form of the services that the menus call and that later parts
// of the program provide: the help hints and the hint panel. Each stands for the routine of the
// same name outside this namespace until that one is built.
#include <cstdint>
#include <string>

#include "platform/drawing.h"

namespace pelo::menu_standin {

// Help hints come with the help texts; until then a hint finds no topic
// and shows nothing.
inline void ShowHelpHint(int /*id*/) {}
inline void CloseHelpHint() {}

}  // namespace pelo::menu_standin

namespace pelo::menu_standin {

// The hint panel of the layer and button hints.
inline ScreenBitmap HintPanelSaved = nullptr;
inline int HintPanelX = 0, HintPanelY = 0;
inline void HintPanelOpen(int x1, int y1, int x2, int y2) {
  SaveScreenArea(x1, y1, x2, y2, HintPanelSaved);
  HintPanelX = x1;
  HintPanelY = y1;
}
inline void HintPanelClose() {
  if (HintPanelSaved) RestoreScreenArea(HintPanelX, HintPanelY, HintPanelSaved);
}

}  // namespace pelo::menu_standin
