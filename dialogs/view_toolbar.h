#pragma once
// The button bar at the right end of the band below the menu bar, the
// graphics-view navigator panel and the 3D view dialog.
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/panels.h"
#include "dialogs/toolbar_state.h"

namespace pelo {

void DrawToolbar();
void DrawToolbarIconButton(int x, std::uint8_t enabled, const std::string& iconName,
                           ClickArea& area);
void SetViewToolbarButton(int x1, int x2, int index, bool enabled);
void DrawViewToolbarButton(int index, bool enabled, bool pressed);
void DrawLayerButton(int layer, bool pressed);
void ClearToolbarSpan(int x1, int x2);
void ResumePickMode();
// The rectangle of a button of the bar by its bitmap name ("LayerButton"
// for the layer button); false while the button is hidden or off.
bool ToolbarButtonRect(std::string_view name, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                       std::int16_t& y2);

// choice: 0 cancel, 1..9 the pan grid row by row, 10 zoom in, 11 zoom out,
// 12 all, 13 normal.
void ViewNavigatorPanel(std::uint8_t& choice);
// The 3D view dialog's panel and buttons: 0..8 the turn grid row by row
// (4 the position mode), 9 OK, 10 Esc, 11..14 the projections 1..4.
void ViewRotationDialogLayout(bool projectionRow, Panel& panel, ClickArea (&areas)[15]);
// result: 2 OK, 3 cancel; the angles, projection and position mode stay as
// the user set them in either case.
void ViewRotationDialog(float& angleXY, float& angleYZ, std::uint8_t& projection,
                        std::uint8_t& positionMode, std::uint8_t& result);

}  // namespace pelo
