#pragma once
// What the relief milling remembers: the sign of the depth layers and the
// slots of its dialogs.
#include <cstdint>

#include "reliefmill/relief_milling_jobs.h"

namespace pelo {

// How the z of draped and layered relief paths reads: 0 a depth below the
// top of the relief in mm, growing downward; 1 the relief height itself
// (box limits negated). Every layer driver copies HeightsWithZOrigin into it
// once the tool-centre surface exists.
inline std::uint8_t DepthSignFlag = 0;

inline ReliefMillingDialogSlots ReliefMillingDialogs;

}  // namespace pelo
