#pragma once
// The orientation panel of the interactive 3D views.
#include <cstdint>

namespace pelo {

// Results: 2 and 92 close after drawing, 3 closes, 99 asks for a zoom, any
// other value asks the caller to draw and call again.
inline constexpr std::uint8_t kProjectionDone = 2, kProjectionCancel = 3,
                              kProjectionDoneDocked = 92, kProjectionZoom = 99;

// Takes the angles (degrees), the layout and the position mode from
// settings section 5. This form has no buttons yet: it hands back the
// stored view once, as an OK of the floating layout.
void ProjectionView(float& turn, float& tilt, std::int16_t& projectionType, std::uint8_t& result,
                    std::uint8_t& positionMode);

}  // namespace pelo
