#include "machine/ui/progress_gauge.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing.h"
#include "platform/number_format.h"
#include "platform/view_cursor.h"

namespace pelo {

void DrawProgressBar(const ClickArea& area, float maximum, float value) {
  HideCursor();
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  const int width = x2 - x1 - 2;
  // A value beyond the maximum (or a maximum of 0) must not fill past the
  // gauge's own rectangle.
  int filled = 0;
  if (maximum > 0) filled = static_cast<int>(std::lround(width / maximum * value));
  filled = std::clamp(filled, 0, std::max(width, 0));
  // The two boxes meet in one column; an empty part is not drawn at all, so
  // that an empty gauge has no white and a full one no grey.
  if (filled > 0) FillBoxRGB(x1 + 1, y1 + 2, x1 + 1 + filled, y2 - 2, ColorCodeToRGB(15));
  if (filled < width)
    FillBoxRGB(x1 + 1 + filled, y1 + 2, x2 - 1, y2 - 2, ColorCodeToRGB(kColorFace));
  SetColor(kColorBlack);
  SetTextJustify(1, 2);
  TextOutStd((x1 + x2) / 2, (y1 + y2) / 2 - 4, RealToStr(5, 2, value));
  SetTextJustify(0, 2);
}

}  // namespace pelo
