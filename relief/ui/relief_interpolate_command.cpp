#include "relief/ui/relief_interpolate_command.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/drawing.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_interpolate.h"
#include "relief/relief_limits_state.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/screen_palette.h"
#include "vector/ui/rubber_band.h"

namespace pelo {

namespace {

// What painting a cell needs for one command.
struct CellPainter {
  ReliefHeader header{};
  double factor = 0;
  int halfX = 0, halfY = 0;
};
CellPainter Painter;

}  // namespace

void ReliefPaintCell(int column, int row, int raw) {
  const ReliefHeader& h = Painter.header;
  const float x = static_cast<float>(h.xOrigin + column * h.xStep);
  const float y = static_cast<float>(h.yOrigin + (h.rows - row - 1) * h.yStep);
  std::int16_t sx = 0, sy = 0;
  WorldToScreen(x, y, sx, sy);
  const int colour =
      static_cast<int>(std::lround((raw - h.rawMin) * Painter.factor)) + kReliefRampFirst;
  SetFillStyle(1, std::clamp(colour, 0, 255));
  DrawBox(sx - Painter.halfX, sy - Painter.halfY, sx + Painter.halfX, sy + Painter.halfY);
}

void ReliefInterpolateRectangle() {
  const std::string work = GetReliefWorkFileName();
  if (!ReliefFileHasData(work)) {
    ReliefShowErrorNo(42);
    return;
  }
  PathBounds2D box{};
  std::uint8_t ok = 0;
  RubberBandRectangle(box, ok);
  if (!ok) return;
  DrawWorldRect(box);
  ReliefRasterWindow window;
  GetWorkReliefWindow(box, window);
  CopyFileBlocks(work, GetReliefBackupFileName());
  ReadWorkReliefHeader(Painter.header);
  Painter.halfX = static_cast<int>(std::lround(Painter.header.xStep * ScaleX / 2));
  Painter.halfY = static_cast<int>(std::lround(Painter.header.yStep * ScaleY / 2));
  Painter.factor = PaletteScaleFactor(Painter.header.rawMax, Painter.header.rawMin);
  HideCursor();
  const auto keep = ReliefLimitsHooks.paintCell;
  ReliefLimitsHooks.paintCell = ReliefPaintCell;
  ReliefInterpolateWindow(work, window.left, window.top, window.right, window.bottom);
  ReliefLimitsHooks.paintCell = keep;
}

}  // namespace pelo
