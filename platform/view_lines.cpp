#include "platform/view_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace pelo {

namespace {

// What a direct line needs of the context, or nothing when the pen or the
// context asks for the context's own drawing.
struct DirectPen {
  std::uint32_t* pixels;
  int stride;
  HostRect clip;  // device pixels, right and bottom exclusive
  int ox, oy;
  std::uint32_t color;
  bool xorMode;
};

std::optional<DirectPen> Direct(DeviceContext* dc) {
  if (!dc || dc != MainDrawContext()) return std::nullopt;
  const HostPen& pen = dc->Pen();
  if (pen.style != PenStyle::Solid || pen.width > 1) return std::nullopt;
  const int rop = dc->Rop2();
  if (rop != kRopCopyPen && rop != kRopXorPen) return std::nullopt;
  Framebuffer* fb = dc->Target();
  if (!fb || fb->Width() <= 0) return std::nullopt;
  HostRect clip = fb->Bounds();
  if (dc->Clip()) clip = IntersectRect(clip, *dc->Clip());
  const HostPoint o = dc->Origin();
  return DirectPen{fb->Row(0),       fb->Width(), clip, o.x, o.y, dc->Resolve(pen.color),
                   rop == kRopXorPen};
}

// The context's line algorithm, in device pixels.
template <bool Checked, bool Xor>
void Raster(const DirectPen& p, int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    if (!Checked ||
        (x0 >= p.clip.left && x0 < p.clip.right && y0 >= p.clip.top && y0 < p.clip.bottom)) {
      std::uint32_t* px = p.pixels + static_cast<std::ptrdiff_t>(y0) * p.stride + x0;
      if constexpr (Xor)
        *px ^= p.color;
      else
        *px = p.color;
    }
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// Segments longer than this are cut to the clip rectangle before they are
// rasterised, so that a far-off segment costs no more than its visible part.
constexpr int kLongSegment = 4096;

// Cuts the segment to the rectangle (inclusive edges); false when nothing
// of it is inside.
bool ClipSegment(int& x0, int& y0, int& x1, int& y1, int left, int top, int right, int bottom) {
  double ax = x0, ay = y0, bx = x1, by = y1;
  auto code = [&](double x, double y) {
    return (x < left ? 1 : x > right ? 2 : 0) | (y < top ? 4 : y > bottom ? 8 : 0);
  };
  int ca = code(ax, ay), cb = code(bx, by);
  while (ca | cb) {
    if (ca & cb) return false;
    const int c = ca ? ca : cb;
    double x, y;
    if (c & 3) {
      x = (c & 1) ? left : right;
      y = ay + (by - ay) * (x - ax) / (bx - ax);
    } else {
      y = (c & 4) ? top : bottom;
      x = ax + (bx - ax) * (y - ay) / (by - ay);
    }
    if (c == ca) {
      ax = x, ay = y, ca = code(ax, ay);
    } else {
      bx = x, by = y, cb = code(bx, by);
    }
  }
  x0 = static_cast<int>(std::lround(ax));
  y0 = static_cast<int>(std::lround(ay));
  x1 = static_cast<int>(std::lround(bx));
  y1 = static_cast<int>(std::lround(by));
  return true;
}

bool IsLong(int x0, int y0, int x1, int y1) {
  return std::abs(static_cast<long>(x1) - x0) > kLongSegment ||
         std::abs(static_cast<long>(y1) - y0) > kLongSegment;
}

void DirectLine(const DirectPen& p, int x0, int y0, int x1, int y1) {
  const HostRect& c = p.clip;
  // One pixel of room, so that the cut end (which is not drawn) lies
  // beyond the last visible pixel.
  if (IsLong(x0, y0, x1, y1) &&
      !ClipSegment(x0, y0, x1, y1, c.left - 1, c.top - 1, c.right, c.bottom))
    return;
  // The last pixel is never drawn, so the end may lie one step outside.
  const bool inside = x0 >= c.left && x0 < c.right && y0 >= c.top && y0 < c.bottom &&
                      x1 >= c.left - 1 && x1 <= c.right && y1 >= c.top - 1 && y1 <= c.bottom;
  if (inside) {
    p.xorMode ? Raster<false, true>(p, x0, y0, x1, y1) : Raster<false, false>(p, x0, y0, x1, y1);
    return;
  }
  if (std::max(x0, x1) < c.left || std::min(x0, x1) >= c.right || std::max(y0, y1) < c.top ||
      std::min(y0, y1) >= c.bottom)
    return;
  p.xorMode ? Raster<true, true>(p, x0, y0, x1, y1) : Raster<true, false>(p, x0, y0, x1, y1);
}

}  // namespace

void ViewLineTo(int x, int y) {
  DeviceContext* dc = DrawDC;
  if (!dc) return;
  if (const auto p = Direct(dc)) {
    const HostPoint from = dc->CurrentPosition();
    DirectLine(*p, from.x + p->ox, from.y + p->oy, x + p->ox, y + p->oy);
    dc->MoveTo(x, y);
    dc->Target()->Touch();
    return;
  }
  dc->LineTo(x, y);
}

void ViewLinesTo(const ScreenPoint* points, int count) {
  DeviceContext* dc = DrawDC;
  if (!dc || count <= 0) return;
  if (const auto p = Direct(dc)) {
    HostPoint from = dc->CurrentPosition();
    for (int i = 0; i < count; ++i) {
      DirectLine(*p, from.x + p->ox, from.y + p->oy, points[i].x + p->ox, points[i].y + p->oy);
      from = {points[i].x, points[i].y};
    }
    dc->MoveTo(from.x, from.y);
    dc->Target()->Touch();
    return;
  }
  for (int i = 0; i < count; ++i) dc->LineTo(points[i].x, points[i].y);
}

void ViewPolyline(const ScreenPoint* points, int count, int dx, int dy, int clipLeft, int clipTop,
                  int clipRight, int clipBottom) {
  DeviceContext* dc = DrawDC;
  if (!dc || !points || count < 2) return;
  if (auto p = Direct(dc)) {
    p->clip = IntersectRect(p->clip, {clipLeft + p->ox, clipTop + p->oy, clipRight + 1 + p->ox,
                                      clipBottom + 1 + p->oy});
    if (p->clip.Empty()) return;
    const int sx = dx + p->ox, sy = dy + p->oy;
    for (int i = 1; i < count; ++i)
      DirectLine(*p, points[i - 1].x + sx, points[i - 1].y + sy, points[i].x + sx,
                 points[i].y + sy);
    dc->Target()->Touch();
    return;
  }
  const std::optional<HostRect> saved = dc->Clip();
  const HostPoint o = dc->Origin();
  HostRect clip{clipLeft + o.x, clipTop + o.y, clipRight + 1 + o.x, clipBottom + 1 + o.y};
  if (saved) clip = IntersectRect(clip, *saved);
  dc->SetClip(clip);
  const HostPoint keep = dc->CurrentPosition();
  dc->MoveTo(points[0].x + dx, points[0].y + dy);
  for (int i = 1; i < count; ++i) {
    int x0 = points[i - 1].x + dx, y0 = points[i - 1].y + dy;
    int x1 = points[i].x + dx, y1 = points[i].y + dy;
    if (IsLong(x0, y0, x1, y1)) {
      // Cut to the clip rectangle in logical pixels; the pattern starts
      // anew on the cut piece.
      if (ClipSegment(x0, y0, x1, y1, clip.left - o.x - 1, clip.top - o.y - 1, clip.right - o.x,
                      clip.bottom - o.y)) {
        dc->MoveTo(x0, y0);
        dc->LineTo(x1, y1);
      }
      dc->MoveTo(points[i].x + dx, points[i].y + dy);
      continue;
    }
    dc->LineTo(x1, y1);
  }
  dc->MoveTo(keep.x, keep.y);
  dc->SetClip(saved);
}

}  // namespace pelo
