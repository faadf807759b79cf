#pragma once
// The orientation panel of the interactive 3D views.
#include <cstdint>

#include "dialogs/selection_list.h"

namespace pelo {

// Results: 2 and 92 close after drawing, 3 closes, 99 asks for a zoom, 97
// (an angle changed) and 98 (another projection type) ask the caller to
// draw and call again.
inline constexpr std::uint8_t kProjectionDone = 2, kProjectionCancel = 3,
                              kProjectionDoneDocked = 92, kProjectionAngleChanged = 97,
                              kProjectionRedraw = 98, kProjectionZoom = 99;

// The panel's list for a projection type (1 to 4, the current one marked),
// at the mouse position: tilt + 5, tilt - 5, turn - 5, turn + 5, zoom, the
// four projection types, OK and Abbruch.
void BuildProjectionViewList(std::int16_t projectionType, SelectionList& list);

// Takes the angles (degrees) and the position mode from settings section 5
// and runs the panel for one action; the angles, rounded to whole degrees
// and held within -89.99 to 89.99 (turn) and 0 to 89.99 (tilt), are stored
// in section 5 unless cancelled.
void ProjectionView(float& turn, float& tilt, std::int16_t& projectionType, std::uint8_t& result,
                    std::uint8_t& positionMode);

}  // namespace pelo
