#include "vector/ui/glyph_preview.h"

#include <cstdint>

#include "platform/drawing.h"
#include "platform/file_slots.h"

namespace pelo {

void DrawGlyphPreviewFile(const std::string& pathFile, int left, int bottom, double scale) {
  DatBuffers(kDatPathOpen, true);
  std::int16_t in = 0;
  if (DatOpen(pathFile, kDatPathOpen, in) != 0) {
    SetColor(0);
    std::int32_t done = 0;
    do {
      DatRead(in, kDatBlockRecords, done);
      for (std::int32_t i = 0; i < done; ++i) {
        const PathRecord& r = PathBlockBuffer[i];
        const int sx = left + static_cast<int>(r.x * scale);
        const int sy = bottom - static_cast<int>(r.y * scale);
        if (r.type == kPathMove)
          ScreenMoveTo(sx, sy);
        else if (r.type == kPathDraw)
          ScreenLineTo(sx, sy);
      }
    } while (done == kDatBlockRecords);
    DatClose(in);
  }
  DatBuffers(kDatPathOpen, false);
}

}  // namespace pelo
