#pragma once
// The selection of the drawing: its box, its grips and whether one is
// active.
#include <cstdint>

#include "platform/path_record.h"
#include "vector/selection_grips.h"

namespace pelo {

// The grips on the screen (entries 0..8) and the box's screen rectangle
// (entry 9), and the extents of the selection they belong to.
inline GripRect SelectionGrips[kGripCount] = {};
inline PathBounds2D SelectionBox{};
// Grips are drawn and act only while this is not 0 (view settings byte 84).
inline std::uint8_t GripsEnabled = 1;

// VekAR1.TMP holds the floating selection.
inline bool SelectionActive = false;

}  // namespace pelo
