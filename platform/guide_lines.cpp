#include "platform/guide_lines.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void GuideLinesDefaults(ParGuideLines& s) {
  std::fill(std::begin(s.Lines), std::end(s.Lines), kUnusedGuideLine);
}

}  // namespace pelo
