#pragma once
// The relief subsystem's palette and relief painters as the layers below it
// reach them: slots that the relief module's initialisation fills. An empty
// slot does nothing (the palette and the view stay as they are).
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

struct ReliefViewHookSlots {
  void (*resetScreenPalette)() = nullptr;
  void (*applyColourScheme)() = nullptr;
  void (*selectPaletteByCode)(std::int16_t code) = nullptr;
  void (*applySavedPalette)() = nullptr;
  void (*drawPaletteButton)() = nullptr;
  void (*drawPaletteGradientBand)(int referenceY, int x1, int y1, int x2, int y2) = nullptr;
  // Paints the working relief in its display style with its overlays.
  void (*redrawRelief)() = nullptr;
  void (*drawReliefFileStyled)(const std::string& reliefName) = nullptr;
  void (*drawReliefShadow)() = nullptr;
  void (*drawReliefSlopeImage)() = nullptr;
  // The grey ramp (mode 1 ascending) and the ramp shaped by the relief gamma.
  void (*applyGreyRamp)(int mode) = nullptr;
  void (*applyReliefRampGamma)() = nullptr;
  // The box of the working relief; an empty slot leaves the box as given.
  void (*workReliefExtents)(PathBounds2D& box) = nullptr;
};

inline ReliefViewHookSlots ReliefViewHooks;

}  // namespace pelo
