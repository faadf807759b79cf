#pragma once

#include <string_view>

namespace pelo {

// Appends to destination (created when missing) the copy of one level's
// path file with every 2D cut at depth D and every deep plunge replaced by a
// ramp that descends from the top T over the run R, forward along the cut
// and back. Depths grow downward.
void RampPlungePath(std::string_view source, std::string_view destination, float top, float depth,
                    float run);

}  // namespace pelo
