#pragma once
#include <cstdint>

#include "platform/drawing.h"
#include "platform/path_record.h"

namespace pelo {

// Lets the user move an outline of box, its minimum corner on the cursor
// point, drawn in XOR in colour; message 6 is the prompt. A left click ends
// with result 2, any other button with result 3. point is the displacement
// of the box from where it started.
void DragRectangleShowSize(const PathBounds2D& box, ColorCode colour, PathRecord2D& point,
                           std::uint8_t& result);

}  // namespace pelo
