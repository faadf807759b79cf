#pragma once
// What the relief view remembers: the overlays shown, the last paint and
// the palette button.
#include <cstdint>
#include <string>

#include "platform/disk_helpers.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"

namespace pelo {

// Whether the vectors of the current layer and the clipboard are drawn over
// the relief; the relief display settings switch them.
inline std::uint8_t ReliefObjectsShown = 0;
inline std::uint8_t ClipboardShown = 0;
inline ReliefPaintStats LastReliefPaint;

// The screen x of the toolbar's palette button; 0 while the toolbar shows
// none.
inline std::int16_t PaletteButtonX = 0;

// The last relief file read for the shaded view, kept while the file is
// unchanged on the disk.
struct ShadedCache {
  std::string name;
  FileIdentityRecord identity;
  // The file's header as it was read: a rewrite within one tick of the
  // file system's clock that keeps the size shows here.
  ReliefHeader header{};
  ReliefRaster raster;
  bool valid = false;
};
inline ShadedCache ShadedReliefCache;

}  // namespace pelo
