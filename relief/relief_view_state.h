#pragma once
// What the relief view remembers: the overlays shown, the last paint and
// the palette button.
#include <cstdint>

#include "relief/relief_display.h"

namespace pelo {

// Whether the vectors of the current layer and the clipboard are drawn over
// the relief; the relief display settings switch them.
inline std::uint8_t ReliefObjectsShown = 0;
inline std::uint8_t ClipboardShown = 0;
inline ReliefPaintStats LastReliefPaint;

// The screen x of the toolbar's palette button; 0 while the toolbar shows
// none.
inline std::int16_t PaletteButtonX = 0;

}  // namespace pelo
