#pragma once
// A screen laid out as the program lays it out (menu bar and message area
// on top, legend strip at the left, rulers, view, side panel at the right)
// with the 16 standard colours in the palette, for the view tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/path_record.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/support/headless_screen.h"

namespace pelo::test {

inline void UseStandardPalette() {
  static const std::uint8_t kColours[16][3] = {
      {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
      {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
      {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < 32; ++i)
    for (int c = 0; c < 3; ++c) rgb.push_back(kColours[i % 16][c]);
  PaletteSetRGB(rgb.data(), 0, 32);
}

// The 640 by 480 layout: the view from x 35 to 463 and y 65 to 479.
inline void UseViewLayout(bool rulers = true, bool legend = true) {
  WorkTop = 51;
  SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
  ViewRect = {static_cast<std::uint8_t>(rulers ? 1 : 0),
              static_cast<std::int16_t>(rulers ? 35 : 21),
              static_cast<std::int16_t>(rulers ? 65 : 51), SidePanelX, ScreenMaxY};
  LegendRect = {static_cast<std::uint8_t>(legend ? 1 : 0), 0, 51, 20, ScreenMaxY};
  SidePanelRect = {1, SidePanelX, WorkTop, ScreenMaxX, ScreenMaxY};
  SidePanelLowerRect = {1, SidePanelX, 300, ScreenMaxX, ScreenMaxY};
  WorkAreaColor = 511;
  ViewFillRGB = MakeRgb(225, 225, 255);
  WorkArea = {{0, 0, 0}, {0, 100, 100}};
  FrameSettings = {};
  GridStepX = GridStepY = 0;
  GridShown = 0;
  PointMarkMode = 0;
  PenMaxIndex = 15;
  for (auto& v : LayerVisible) v = 1;
  UseStandardPalette();
}

// The colour a colour code is drawn in on this screen.
inline ColorRef Drawn(ColorCode code) {
  return PixelToColorRef(DrawDC->Resolve(ColorCodeToRGB(code)));
}

inline PathRecord Rec(std::uint8_t type, float x, float y, float z = 0) {
  return PathRecord{type, x, y, z};
}

std::string PathFileBytes(const std::vector<PathRecord>& records);

}  // namespace pelo::test
