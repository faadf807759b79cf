#include "platform/guide_lines.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void GuideLinesDefaults(ParGuideLines& s) {
  for (std::size_t i = 0; i < sizeof s.X / sizeof s.X[0]; ++i) s.X[i] = kUnusedGuideLine;
  for (std::size_t i = 0; i < sizeof s.Y / sizeof s.Y[0]; ++i) s.Y[i] = kUnusedGuideLine;
}

}  // namespace pelo
