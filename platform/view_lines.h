#pragma once
// Lines of the view drawn straight into the framebuffer of the main
// window's context: the same pixels as the context's own line (Bresenham,
// last pixel left out), without its per-pixel overhead. Styled or wide pens
// and other contexts go through the context.
#include "platform/drawing.h"

namespace pelo {

// A line from the context's current position to (x, y) in the current pen;
// (x, y) becomes the current position.
void ViewLineTo(int x, int y);
// Lines from the current position through each point in turn, the same
// pixels as a ViewLineTo for each; the last point becomes the current one.
void ViewLinesTo(const ScreenPoint* points, int count);
// A polyline through count points, each shifted by (dx, dy) and clipped to
// the logical rectangle clipLeft..clipRight, clipTop..clipBottom
// (inclusive) as well as to the context's own clip.
void ViewPolyline(const ScreenPoint* points, int count, int dx, int dy, int clipLeft, int clipTop,
                  int clipRight, int clipBottom);

}  // namespace pelo
