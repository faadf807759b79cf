#pragma once
// The pressed look of the fixed buttons of the view's button bar: the
// chooser draws a button pressed when it takes its command and releases
// them all at its next start.
namespace pelo {

// View button 1 to 7 (the layer button 0 is DrawLayerButton's).
void DrawViewButton(int number, bool pressed);
// A named button of the bar ("KHilfe1", "HANDVERSCH", ...); nothing when
// the bar does not show it.
void DrawNamedButton(const char* name, bool pressed);
void ReleaseToolbarButtons();

}  // namespace pelo
