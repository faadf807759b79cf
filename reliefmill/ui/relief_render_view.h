#pragma once
// The light-rendered view's list and its light panel.
#include <cstdint>

#include "dialogs/selection_list.h"
#include "reliefmill/relief_render.h"

namespace pelo {

// The dialog's state between rounds of its list; angles in degrees.
struct RenderDialogState {
  float tiltDegrees = 0, turnDegrees = 0;
  std::uint8_t resolution = 1, drawing = 3, contrast = 2, rotationOption = 0;
  RenderLight light{};
  bool needed = true;

  bool perspective() const { return tiltDegrees != 0 || turnDegrees != 0; }
  int displayType() const { return perspective() ? 145 : 135; }
  void render();
};

// The seven entries of the list for the state, at the mouse position.
void BuildRenderViewList(const RenderDialogState& state, SelectionList& list);

}  // namespace pelo
