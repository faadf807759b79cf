#pragma once
// The progress bar of the side panel, switched on over a headless screen
// while it lives (the panel and the switch are put back afterwards); field()
// reads the row of pixels across the bar's field.
#include <cstdint>
#include <vector>

#include "host/color.h"
#include "platform/session_state.h"
#include "platform/window_state.h"
#include "tests/support/headless_screen.h"

namespace pelo::test {

class ProgressField {
 public:
  explicit ProgressField(const HeadlessScreen& screen) : screen_(screen) {
    SidePanelRect = {1, static_cast<std::int16_t>(ScreenMaxX - 176), 51, ScreenMaxX, ScreenMaxY};
    ProgressEnabled = 1;
  }
  ~ProgressField() {
    ProgressEnabled = keepEnabled_;
    SidePanelRect = keepPanel_;
  }
  ProgressField(const ProgressField&) = delete;
  ProgressField& operator=(const ProgressField&) = delete;

  std::vector<ColorRef> field() const {
    std::vector<ColorRef> pixels;
    for (int x = ScreenMaxX - 170; x < ScreenMaxX - 2; ++x)
      pixels.push_back(screen_.pixel(x, SidePanelRect.top + 8));
    return pixels;
  }

 private:
  const HeadlessScreen& screen_;
  ScreenRect keepPanel_ = SidePanelRect;
  std::uint8_t keepEnabled_ = ProgressEnabled;
};

}  // namespace pelo::test
