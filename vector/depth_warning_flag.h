#pragma once
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// Sets HeightsWithZOrigin (the positive-depth warning flag) and keeps it in
// the view settings of the settings image, so that it survives the run.
void SetDepthWarningFlag(std::uint8_t on);

// With the warning on, a depth range that reaches above 0 is refused with
// messages 2047 to 2050 on four lines; true when it may be milled.
bool WarnPositiveDepth(float minZ, float maxZ);
inline bool WarnPositiveDepth(const PathBounds& box) {
  return WarnPositiveDepth(box.min.z, box.max.z);
}

}  // namespace pelo
