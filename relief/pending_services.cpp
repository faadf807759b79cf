#include "relief/pending_services.h"

#include "platform/drawing.h"

namespace pelo {

void ResetScreenPalette() {}
void SelectPaletteByCode(std::int16_t) {}
void ApplySavedPalette() {}
void DrawPaletteButton() {}

void DrawPaletteGradientBand(int, int x1, int y1, int x2, int y2) {
  // From deep blue at the top through cyan and green to yellow at the
  // bottom, in the manner of a height ramp.
  const int h = y2 > y1 ? y2 - y1 : 1;
  for (int y = y1; y <= y2; ++y) {
    const int t = (y - y1) * 1023 / h;
    int r, g, b;
    if (t < 256) {
      r = 0, g = t, b = 255;
    } else if (t < 512) {
      r = 0, g = 255, b = 511 - t;
    } else if (t < 768) {
      r = t - 512, g = 255, b = 0;
    } else {
      r = 255, g = 255 - (t - 768) / 2, b = 0;
    }
    SetPenRGB(MakeRgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                      static_cast<std::uint8_t>(b)));
    DrawLine(x1, y, x2 + 1, y);
  }
}

bool ReliefSaveAsDialog() {
  return false;
}
bool ReliefDisplayDialog() {
  return false;
}

void ReliefProfileView() {}
void ReliefPointToolsMenu() {}
void ReliefTwoPointLine() {}
void ReliefFourPointCommand() {}
void CutLinesIntoRelief() {}
void ReliefMirrorRotateMenu() {}
void ReliefPlacementMenu() {}
void ReliefScaleMenu(int) {}
void ReliefFilterMenu() {}
void ReliefZLimitsDialog() {}
void ReliefInfoCommand() {}
void ReliefLimitsMenu(int) {}
void ReliefSetFrameFromDialog() {}
void ReliefExcerptCommand() {}
void ReliefAddBorderDialog() {}

}  // namespace pelo
