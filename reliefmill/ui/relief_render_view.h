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

// The light panel's list: the eight arrows and A in keypad order, OK and
// Abbruch, with A, WX and WY beside them.
void BuildLightPanelList(float wx, float wy, float a, SelectionList& list,
                         SelectionSideTexts& texts);

// Sets the light from the panel's angles and distance (kind 12) and stores
// them in settings section 5; a cancel leaves kind 0 and the settings.
void LightDirectionDialog(RenderLight& light);

}  // namespace pelo
