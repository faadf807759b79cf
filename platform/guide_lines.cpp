#include "platform/guide_lines.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void GuideLinesDefaults(ParGuideLines& s) {
  for (std::size_t i = 0; i < std::size(s.X); ++i) s.X[i] = kUnusedGuideLine;
  for (std::size_t i = 0; i < std::size(s.Y); ++i) s.Y[i] = kUnusedGuideLine;
}

}  // namespace pelo
