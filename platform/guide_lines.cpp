#include "platform/guide_lines.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void GuideLinesDefaults(ParGuideLines& s) {
  std::fill(std::begin(s.X), std::end(s.X), kUnusedGuideLine);
  std::fill(std::begin(s.Y), std::end(s.Y), kUnusedGuideLine);
}

}  // namespace pelo
