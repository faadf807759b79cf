/*
 * Replays one path file as black lines on the screen; the buffers switched on for the reading are
 * switched off again even when the open fails.
 */
#include "vector/ui/glyph_preview.h"

#include <cstdint>

#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/path_slot_walk.h"

namespace pelo {

void DrawGlyphPreviewFile(const std::string& pathFile, int left, int bottom, double scale) {
  DatBuffers(kDatPathOpen, true);
  std::int16_t in = 0;
  if (DatOpen(pathFile, kDatPathOpen, in) != 0) {
    SetColor(0);
    ForEachSlotRecord(in, [&](const PathRecord& r) {
      const int sx = left + static_cast<int>(r.x * scale);
      // Subtracted, since screen rows grow downwards: bottom 200, y 100, scale 0.5 give row 150.
      const int sy = bottom - static_cast<int>(r.y * scale);
      if (r.type == kPathMove)
        ScreenMoveTo(sx, sy);
      else if (r.type == kPathDraw)
        ScreenLineTo(sx, sy);
      return true;
    });
    DatClose(in);
  }
  DatBuffers(kDatPathOpen, false);
}

}  // namespace pelo
