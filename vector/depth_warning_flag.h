#pragma once
#include <cstdint>

namespace pelo {

// Sets HeightsWithZOrigin (the positive-depth warning flag) and keeps it in
// the view settings of the settings image, so that it survives the run.
void SetDepthWarningFlag(std::uint8_t on);

}  // namespace pelo
