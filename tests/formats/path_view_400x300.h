#pragma once
// The drawing view of the path tests: the work area left of the side panel
// at x 848, under the bars that end at y 51, showing 0..400 x 0..300 mm in
// the standard palette. The tests keep and put back what it changes.
#include <cstdint>

#include "platform/path_record.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"

namespace pelo::test {

inline void UsePathView400x300() {
  WorkTop = 51;
  SidePanelX = 848;
  ViewRect = {0, 0, 51, 847, static_cast<std::int16_t>(ScreenMaxY)};
  PathBounds2D window{};
  window.max.x = 400;
  window.max.y = 300;
  SetWorldWindow(window);
  UseStandardPalette();
}

}  // namespace pelo::test
