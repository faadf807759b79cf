#pragma once
// The light panel of the light-rendered view: a 3 x 3 grid of arrows in
// numeric-keypad order that turn the light, the distance A in the centre,
// the picture of the lit relief and the A, WX and WY read-outs.
#include "dialogs/panels.h"
#include "reliefmill/relief_render.h"

namespace pelo {

// Buttons 0..8 are the grid in keypad order 7 8 9 / 4 A 6 / 1 2 3, 9 is OK
// and 10 Abbruch.
struct LightPanelLayout {
  Panel panel;
  ClickArea buttons[11];
  int pictureX = 0, pictureY = 0;
  int textX = 0, textY = 0;
};

// The panel, 296 pixels wide at the right edge of the view and from 32 to
// 276 pixels below its top.
LightPanelLayout LightPanelLayoutFor(const ScreenRect& view);

// A held arrow repeats its step after this first pause, then at this pace.
constexpr int kLightRepeatDelayMs = 200, kLightRepeatPeriodMs = 100;

// Sets the light from the panel's angles and distance (kind 12) and stores
// them in settings section 5; a cancel (Abbruch, Esc or a right click)
// leaves kind 0 and the settings.
void LightDirectionDialog(RenderLight& light);

}  // namespace pelo
