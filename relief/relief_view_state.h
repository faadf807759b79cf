#pragma once
// What the relief view remembers: the overlays shown, the last paint and
// point readout, the palette button, the open info panel and the guard
// of the file previews.
#include <cstdint>
#include <memory>
#include <string>

#include "relief/relief_display.h"
#include "relief/relief_info_panel.h"

namespace pelo {

// Whether the vectors of the current layer and the clipboard are drawn over
// the relief; the relief display settings switch them.
inline std::uint8_t ReliefObjectsShown = 0;
inline std::uint8_t ClipboardShown = 0;
inline ReliefPaintStats LastReliefPaint;

// The text of the last read-out written (the tests read it).
inline std::string LastReliefReadout;

// The screen x of the toolbar's palette button; 0 while the toolbar shows
// none.
inline std::int16_t PaletteButtonX = 0;

// The open panel, or null.
inline std::unique_ptr<ReliefInfoPanel> OpenReliefInfo;

// 1 while FilePreviewCallback runs: a paint that arrives meanwhile starts no
// second preview.
inline std::uint8_t FilePreviewGuard = 0;

}  // namespace pelo
