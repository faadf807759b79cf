#pragma once

namespace pelo {

// Command 1776: the distance of two points picked in the view, shown while
// the second follows the cursor; 0 when the pick is cancelled.
float MeasureDistance();

}  // namespace pelo
