#pragma once
// The orientation panel of the interactive 3D views: rotate buttons in steps
// of 5 degrees, a floating layout with a small shaded box that shows the
// orientation and a docked layout in the side panel that hands every change
// back at once, the projection type and the position mode.
#include <cstdint>

#include "dialogs/panels.h"

namespace pelo {

// Results. 2 (OK floating), 92 (OK docked), 3 (cancel) and 99 with a
// projection type other than 0 close the panel; 97 (an angle changed while
// docked), 98 (the layout became docked, or a repaint while docked) and 99
// with projection type 0 leave it open for the caller to redraw and call
// again.
inline constexpr std::uint8_t kProjectionDone = 2, kProjectionCancel = 3,
                              kProjectionDoneDocked = 92, kProjectionAngleChanged = 97,
                              kProjectionRedraw = 98, kProjectionZoom = 99;

// Button numbers (1-based as the click areas are kept).
enum ProjectionButton : int {
  kProjLayout = 1,
  kProjZoom,
  kProjTurnLeftUp,
  kProjTiltUp,
  kProjTurnRightUp,
  kProjTurnLeft,
  kProjPosition,
  kProjTurnRight,
  kProjTurnLeftDown,
  kProjTiltDown,
  kProjTurnRightDown,
  kProjOk,
  kProjCancel,
  kProjTypeFirst,  // 14 to 17: grid, vector, point, surface
};
inline constexpr int kProjectionButtons = 17;

// Where the panel and its buttons lie for a layout (floating or docked);
// area n - 1 is button n; the type buttons are enabled only when asked for.
struct ProjectionPanelLayout {
  Panel panel;
  ClickArea areas[kProjectionButtons];
};
ProjectionPanelLayout LayOutProjectionPanel(bool floating, bool withTypes);

// Takes turn, tilt, position mode and layout from settings section 5 and
// runs the panel until it has a result. projectionType 0 shows no type
// buttons.
void ProjectionView(float& turn, float& tilt, std::int16_t& projectionType, std::uint8_t& result,
                    std::uint8_t& positionMode);

// The panel memory that keeps the panel's place and its repeat timing
// between calls that leave the panel open.
bool ProjectionPanelOpen();
// Empties the panel memory (program start), closing a panel still open.
void ResetProjectionPanel();

}  // namespace pelo
