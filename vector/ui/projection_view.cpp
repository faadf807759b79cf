#include "vector/ui/projection_view.h"

#include <algorithm>

#include "platform/settings_image.h"
#include "vector/relief_projection.h"

namespace pelo {

void ProjectionView(float& turn, float& tilt, std::int16_t& projectionType, std::uint8_t& result,
                    std::uint8_t& positionMode) {
  (void)projectionType;
  const auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  turn = std::clamp(static_cast<float>(s.Real91), -89.99f, 89.99f);
  tilt = std::clamp(static_cast<float>(s.Real87), 0.0f, 89.99f);
  positionMode = s.RotationPanelOption;
  result = kProjectionDone;
}

}  // namespace pelo
