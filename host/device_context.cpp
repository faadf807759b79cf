/*
 * Draws lines, shapes, text and bitmaps into a framebuffer in the manner of a Win32 device
 * context. Callers give logical coordinates; the drawing methods add the origin and cut the result
 * to the effective clip. Pen and brush colours are resolved to framebuffer pixels and combined
 * with the destination by the raster operation, while text, single pixels and bitmaps replace what
 * is there. Wide lines and polygons are first collected in a mask and then painted. The current
 * position and the pen's style step carry over from one line to the next.
 */
#include "host/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace pelo {

namespace {

std::uint32_t ApplyRop(int rop, std::uint32_t p, std::uint32_t d) {
  // The R2_ code minus one is the truth table of the operation over pen and
  // destination bits: bit 3 for pen 1 and destination 1, bit 0 for both 0.
  const int t = rop - 1;
  // Each set bit adds one minterm. Code 7 gives 6, binary 0110, which leaves the pen-only and
  // destination-only terms: XOR. The final mask removes the top byte, which the complements would
  // otherwise fill with ones.
  std::uint32_t r = 0;
  if (t & 8) r |= p & d;
  if (t & 4) r |= p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 1) r |= ~p & ~d;
  return r & 0x00FFFFFF;
}

// On and off run lengths of the cosmetic pen styles.
const std::vector<int>& StyleRuns(PenStyle s) {
  // Entries at even positions are drawn and those at odd positions are gaps, so a dash repeats
  // every 24 steps: 18 on, 6 off.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3}, solid{1};
  switch (s) {
    case PenStyle::Dash:
      return dash;
    case PenStyle::Dot:
      return dot;
    case PenStyle::DashDot:
      return dashDot;
    case PenStyle::DashDotDot:
      return dashDotDot;
    default:
      return solid;
  }
}

bool HatchBit(int hatch, int x, int y) {
  // The pattern is an 8 by 8 tile fixed to the device origin, so hatches of neighbouring shapes
  // join without a seam. Masking with 7 also folds negative coordinates into 0 to 7.
  x &= 7;
  y &= 7;
  const bool h = y == 0, v = x == 0, f = ((x - y) & 7) == 0, b = ((x + y) & 7) == 7;
  switch (hatch) {
    case kHatchHorizontal:
      return h;
    case kHatchVertical:
      return v;
    case kHatchFDiagonal:
      return f;
    case kHatchBDiagonal:
      return b;
    case kHatchCross:
      return h || v;
    case kHatchDiagCross:
      return f || b;
    default:
      return false;
  }
}

// A mask over a device rectangle, so that shapes touch each pixel once
// (which keeps XOR drawing reversible).
// One byte per pixel of the box; the small boxes of markers and track
// pieces stay on the stack.
struct Mask {
  HostRect box;
  std::uint8_t local[2048];
  std::vector<std::uint8_t> heap;
  // Points either into this object's own array or into its heap vector, which is why a Mask cannot
  // be copied.
  std::uint8_t* bits;
  explicit Mask(HostRect b) : box(b) {
    const std::size_t n = b.Empty() ? 0 : static_cast<std::size_t>(b.Width()) * b.Height();
    // Only the bytes in use are cleared. A 45 by 45 box needs 2025 bytes and stays local, while 46
    // by 46 needs 2116 and goes to the heap.
    if (n <= sizeof local) {
      std::memset(local, 0, n);
      bits = local;
    } else {
      heap.assign(n, 0);
      bits = heap.data();
    }
  }
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;
  std::uint8_t* At(int x, int y) {
    // Pixels outside the box give null, so callers can stamp shapes that overlap the clip edge and
    // simply skip what falls outside.
    if (x < box.left || y < box.top || x >= box.right || y >= box.bottom) return nullptr;
    return &bits[static_cast<std::size_t>(y - box.top) * box.Width() + (x - box.left)];
  }
};

}  // namespace

DeviceContext::DeviceContext(Framebuffer* target, HostRect systemClip)
    : target_(target), systemClip_(systemClip) {
  font_ = HostOpenFont(fontSpec_);
}

void DeviceContext::SelectFont(const FontSpec& spec) {
  // An unchanged spec keeps the open font, but a null font is tried again.
  if (spec == fontSpec_ && font_) return;
  fontSpec_ = spec;
  font_ = HostOpenFont(spec);
}

HostRect DeviceContext::EffectiveClip() const {
  if (!target_) return {};
  HostRect r = IntersectRect(target_->Bounds(), systemClip_);
  if (clip_) r = IntersectRect(r, *clip_);
  return r;
}

std::uint32_t DeviceContext::Resolve(ColorRef c) const {
  if (IsPaletteIndexColor(c)) {
    const std::size_t i = c & 0xFF;
    // A palette colour is black while no palette is set, and an index past the end falls back to
    // entry 0.
    if (palette_.empty()) return 0;
    return ColorRefToPixel(palette_[i < palette_.size() ? i : 0]);
  }
  return ColorRefToPixel(c & 0x00FFFFFF);
}

// Compares squared RGB distances. On a tie the lower index wins because only a strictly smaller
// distance replaces the best; an empty palette gives 0.
int DeviceContext::NearestPaletteIndex(ColorRef c) const {
  int best = 0;
  long bestDist = -1;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const long dr = RedOf(palette_[i]) - RedOf(c), dg = GreenOf(palette_[i]) - GreenOf(c),
               db = BlueOf(palette_[i]) - BlueOf(c);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || d < bestDist) bestDist = d, best = static_cast<int>(i);
  }
  return best;
}

void DeviceContext::Plot(int dx, int dy, std::uint32_t pen) {
  PlotIn(EffectiveClip(), dx, dy, pen);
}

void DeviceContext::PlotIn(const HostRect& clip, int dx, int dy, std::uint32_t pen) {
  if (dx < clip.left || dy < clip.top || dx >= clip.right || dy >= clip.bottom) return;
  std::uint32_t* px = target_->Row(dy) + dx;
  *px = rop_ == kRopCopyPen ? pen : ApplyRop(rop_, pen, *px);
  if (target_) target_->Touch();
}

// Does no clipping and does not mark the target as touched. Callers must stay inside the effective
// clip and call Touch once after their loop.
void DeviceContext::PutPixel(int dx, int dy, std::uint32_t pen) {
  std::uint32_t* px = target_->Row(dy) + dx;
  *px = rop_ == kRopCopyPen ? pen : ApplyRop(rop_, pen, *px);
}

bool DeviceContext::BrushPixel(int dx, int dy, std::uint32_t& out) const {
  switch (brush_.style) {
    case BrushStyle::Hollow:
      return false;
    case BrushStyle::Solid:
      out = Resolve(brush_.color);
      return true;
    case BrushStyle::Hatched:
      if (HatchBit(brush_.hatch, dx, dy)) {
        out = Resolve(brush_.color);
        return true;
      }
      // The gaps of a hatch are painted in opaque mode only; otherwise false tells the caller to
      // leave the pixel alone.
      if (bkMode_ == kBkOpaque) {
        out = Resolve(bkColor_);
        return true;
      }
      return false;
  }
  return false;
}

// Fills from left up to but not including right. The caller must already have clipped the row and
// both ends, and must call Touch afterwards.
void DeviceContext::FillRow(int y, int left, int right, std::uint32_t pen) {
  std::uint32_t* row = target_->Row(y);
  if (rop_ == kRopCopyPen)
    std::fill(row + left, row + right, pen);
  else
    for (int px = left; px < right; ++px) row[px] = ApplyRop(rop_, pen, row[px]);
}

bool DeviceContext::DrawsEveryStep() const {
  return pen_.style != PenStyle::User && pen_.style != PenStyle::Dash &&
         pen_.style != PenStyle::Dot && pen_.style != PenStyle::DashDot &&
         pen_.style != PenStyle::DashDotDot;
}

// Tells whether the current step of the pen's pattern is drawn, and moves on by one step. It must
// be called once per step, even for pixels that end up clipped, or the pattern would shift with
// the clip.
bool DeviceContext::StyleBit() {
  const int step = styleStep_++;
  // A user pattern is read from bit 15 down to bit 0 and repeats every 16 steps.
  if (pen_.style == PenStyle::User) return (pen_.pattern >> (15 - (step & 15))) & 1;
  // Every other style draws each step, as its single run says.
  if (pen_.style != PenStyle::Dash && pen_.style != PenStyle::Dot &&
      pen_.style != PenStyle::DashDot && pen_.style != PenStyle::DashDotDot)
    return true;
  const std::vector<int>& runs = StyleRuns(pen_.style);
  int total = 0;
  for (int r : runs) total += r;
  // For a dash, step 20 leaves position 20; taking off the run of 18 leaves 2, which lies in the
  // second run, a gap.
  int pos = step % total;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (pos < runs[i]) return i % 2 == 0;
    pos -= runs[i];
  }
  return true;
}

// Steps from the first point towards the second with Bresenham's error term and leaves the last
// point out, so joined lines do not draw their shared point twice under XOR. From (0,0) to (3,1)
// it emits (0,0), (1,0) and (2,1). Equal end points emit nothing.
template <class Fn>
void DeviceContext::RasterLine(int x0, int y0, int x1, int y1, Fn&& emit) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    emit(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void DeviceContext::MoveTo(int x, int y) {
  curX_ = x;
  curY_ = y;
  // Only an explicit move restarts the pen pattern here; successive LineTo calls carry it on
  // around corners.
  styleStep_ = 0;
}

void DeviceContext::LineTo(int x, int y) {
  const int x0 = curX_ + originX_, y0 = curY_ + originY_;
  const int x1 = x + originX_, y1 = y + originY_;
  // The position is kept in logical coordinates and moves even when a null pen draws nothing.
  curX_ = x;
  curY_ = y;
  if (pen_.style == PenStyle::Null) return;
  const std::uint32_t color = Resolve(pen_.color);
  if (pen_.width <= 1) {
    const HostRect clip = EffectiveClip();
    if (y0 == y1 && x0 != x1 && DrawsEveryStep()) {
      // A row, as the fills draw them: the pixels from x0 up to x1, x1 left
      // out, in one pass.
      styleStep_ += std::abs(x1 - x0);
      // Going left, the start pixel is included and x1 is not: from 5 to 2 the pixels are 5, 4 and
      // 3, so the run is 3 up to 6.
      const int left = std::max(x0 < x1 ? x0 : x1 + 1, clip.left);
      const int right = std::min(x0 < x1 ? x1 : x0 + 1, clip.right);
      if (!target_ || y0 < clip.top || y0 >= clip.bottom || left >= right) return;
      FillRow(y0, left, right, color);
      target_->Touch();
      return;
    }
    RasterLine(x0, y0, x1, y1, [&](int px, int py) {
      if (StyleBit()) PlotIn(clip, px, py, color);
    });
    return;
  }
  // A wide pen is a round brush dragged along the line, end points included.
  const int r = pen_.width / 2;
  // The box is grown by the brush radius, plus one because right and bottom are exclusive, so the
  // clip alone can cut the stroke. Overlapping stamps then still paint each pixel once. This path
  // does not consult the pen's dash pattern.
  Mask mask(IntersectRect(EffectiveClip(), {std::min(x0, x1) - r, std::min(y0, y1) - r,
                                            std::max(x0, x1) + r + 1, std::max(y0, y1) + r + 1}));
  auto stamp = [&](int cx, int cy) {
    for (int yy = -r; yy <= r; ++yy) {
      for (int xx = -r; xx <= r; ++xx) {
        // The added r rounds the disc outwards. With r = 1 the limit is 2 and the full 3 by 3
        // block is set; with r = 2 the limit is 6, which drops the corners at distance 8.
        if (xx * xx + yy * yy > r * r + r) continue;
        if (std::uint8_t* m = mask.At(cx + xx, cy + yy)) *m = 1;
      }
    }
  };
  RasterLine(x0, y0, x1, y1, stamp);
  // RasterLine omits the end point, so it is stamped separately; this also makes a wide line of
  // zero length a dot.
  stamp(x1, y1);
  for (int yy = mask.box.top; yy < mask.box.bottom; ++yy) {
    for (int xx = mask.box.left; xx < mask.box.right; ++xx) {
      if (*mask.At(xx, yy)) PutPixel(xx, yy, color);
    }
  }
  if (target_) target_->Touch();
}

void DeviceContext::Polyline(const std::vector<HostPoint>& points) {
  if (points.empty()) return;
  // Saved because MoveTo and LineTo change the current position, which a polyline must leave as it
  // was. The style step is not restored.
  const int sx = curX_, sy = curY_;
  MoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
  curX_ = sx;
  curY_ = sy;
}

void DeviceContext::Polygon(std::span<const HostPoint> points) {
  if (points.empty()) return;
  int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const HostPoint& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const int pw = std::max(pen_.width, 1);
  Mask mask(IntersectRect(EffectiveClip(), {minX + originX_ - pw, minY + originY_ - pw,
                                            maxX + originX_ + pw + 1, maxY + originY_ + pw + 1}));
  if (mask.box.Empty()) return;
  // 1: interior (even-odd rule at pixel centres), 2: outline.
  const std::size_t n = points.size();
  // An edge crosses the centre line of row y (at y - origin + 0.5) when
  // that lies from its lower end up to below its upper end; each edge puts
  // its crossings straight into the rows it spans.
  const int top = mask.box.top, rows = mask.box.bottom - top;
  auto spanned = [&](const HostPoint& a, const HostPoint& b, int& first, int& last) {
    // An edge from y = 2 to y = 5 covers rows 2, 3 and 4. A horizontal edge covers none, and a
    // vertex shared by two edges is not counted twice in a row.
    first = std::max(std::min(a.y, b.y) + originY_, top);
    last = std::min(std::max(a.y, b.y) - 1 + originY_, mask.box.bottom - 1);
  };
  std::vector<int>& start = polygonRowStarts_;
  start.assign(static_cast<std::size_t>(rows) + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    int first, last;
    spanned(points[i], points[(i + 1) % n], first, last);
    // Counts are stored one slot further on, so that the running sum below turns them into start
    // offsets. Rows with 2, 0 and 4 crossings give 0, 2, 2, 6.
    for (int y = first; y <= last; ++y) ++start[static_cast<std::size_t>(y - top) + 1];
  }
  for (int r = 0; r < rows; ++r) start[r + 1] += start[r];
  std::vector<double>& crossings = polygonCrossings_;
  crossings.resize(static_cast<std::size_t>(start[rows]));
  std::vector<int>& fill = polygonRowFill_;
  // A write cursor for each row, starting at the row's offset. The second pass must visit the same
  // rows as the counting pass, or it would write into a neighbour's range.
  fill.assign(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const HostPoint a = points[i], b = points[(i + 1) % n];
    int first, last;
    spanned(a, b, first, last);
    for (int y = first; y <= last; ++y) {
      // Points have whole coordinates, so a line at half a pixel never meets a vertex. The
      // division below is never by zero, since horizontal edges span no rows.
      const double cy = y - originY_ + 0.5;
      crossings[static_cast<std::size_t>(fill[y - top]++)] =
          a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y);
    }
  }
  for (int y = mask.box.top; y < mask.box.bottom; ++y) {
    double* const xs = crossings.data() + start[y - top];
    const std::size_t count = static_cast<std::size_t>(start[y - top + 1] - start[y - top]);
    std::sort(xs, xs + count);
    for (std::size_t i = 0; i + 1 < count; i += 2) {
      // A pixel belongs to the span when its centre lies from the left crossing up to below the
      // right one. Crossings at 2.5 and 5.2 give 2 up to 5, so pixels 2, 3 and 4 are set and
      // adjoining shapes do not overlap.
      const int from = static_cast<int>(std::ceil(xs[i] - 0.5)) + originX_;
      const int to = static_cast<int>(std::ceil(xs[i + 1] - 0.5)) + originX_;
      for (int x = from; x < to; ++x) {
        if (std::uint8_t* m = mask.At(x, y)) *m = 1;
      }
    }
  }
  if (pen_.style != PenStyle::Null) {
    styleStep_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const HostPoint a = points[i], b = points[(i + 1) % n];
      RasterLine(a.x + originX_, a.y + originY_, b.x + originX_, b.y + originY_, [&](int x, int y) {
        // Taken once per step, outside the block loops, so a wide pen does not run through its
        // pattern faster.
        const bool on = StyleBit();
        for (int yy = 0; yy < pw; ++yy) {
          for (int xx = 0; xx < pw; ++xx) {
            if (std::uint8_t* m = mask.At(x + xx - pw / 2, y + yy - pw / 2)) {
              // In a gap the mask keeps its value, so the interior shows through, or an outline
              // pixel set earlier stays.
              if (on) *m = 2;
            }
          }
        }
      });
    }
  }
  const std::uint32_t penColor = Resolve(pen_.color);
  // A solid brush has one colour for every pixel.
  const bool solid = brush_.style == BrushStyle::Solid;
  const std::uint32_t brushColor = solid ? Resolve(brush_.color) : 0;
  for (int y = mask.box.top; y < mask.box.bottom; ++y) {
    const std::uint8_t* row = mask.At(mask.box.left, y);
    for (int x = mask.box.left; x < mask.box.right; ++x) {
      const std::uint8_t m = row[x - mask.box.left];
      std::uint32_t c;
      if (m == 2) {
        PutPixel(x, y, penColor);
      } else if (m == 1 && solid) {
        PutPixel(x, y, brushColor);
      } else if (m == 1 && BrushPixel(x, y, c)) {
        PutPixel(x, y, c);
      }
    }
  }
  if (target_) target_->Touch();
}

void DeviceContext::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 += originX_, x2 += originX_, y1 += originY_, y2 += originY_;
  // The border is measured inwards from both corners, which belong to the rectangle. A rectangle
  // narrower than two borders is all pen colour.
  const int ring = pen_.style == PenStyle::Null ? 0 : std::max(pen_.width, 1);
  const std::uint32_t penColor = Resolve(pen_.color);
  const bool solid = brush_.style == BrushStyle::Solid;
  const std::uint32_t brushColor = Resolve(brush_.color);
  const HostRect clip = IntersectRect(EffectiveClip(), {x1, y1, x2 + 1, y2 + 1});
  for (int y = clip.top; y < clip.bottom; ++y) {
    const bool edgeRow = y - y1 < ring || y2 - y < ring;
    for (int x = clip.left; x < clip.right; ++x) {
      if (edgeRow || x - x1 < ring || x2 - x < ring) {
        PutPixel(x, y, penColor);
        continue;
      }
      // The inside of the row up to the right edge in one run.
      const int end = std::min(clip.right, x2 - ring + 1);
      if (solid) {
        FillRow(y, x, end, brushColor);
        // With x from 0 to 9 and a border of 1, the run fills 1 to 8 and x lands on 9, the right
        // border.
        x = std::max(x, end);
      } else {
        for (std::uint32_t c; x < end; ++x) {
          if (BrushPixel(x, y, c)) PutPixel(x, y, c);
        }
      }
      // Undoes the loop's coming increment, so that the first pixel after the run is still
      // examined.
      --x;
    }
  }
  if (target_) target_->Touch();
}

void DeviceContext::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 += originX_, x2 += originX_, y1 += originY_, y2 += originY_;
  // The inclusive corners make the width x2 - x1 + 1. From 0 to 9 the radius and centre are both
  // 5, and the centre of pixel 0 lies at -0.9 of the radius.
  const double rx = (x2 - x1 + 1) / 2.0, ry = (y2 - y1 + 1) / 2.0;
  const double cx = x1 + rx, cy = y1 + ry;
  auto inside = [&](int x, int y) {
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
    // The small tolerance keeps boundary pixels in despite rounding. A box one pixel wide or high
    // counts as inside throughout, so it becomes a straight line.
    return u * u + v * v <= 1.0 + 1e-9 || y2 == y1 || x2 == x1;
  };
  const int ring = pen_.style == PenStyle::Null ? 0 : std::max(pen_.width, 1);
  const std::uint32_t penColor = Resolve(pen_.color);
  const HostRect clip = IntersectRect(EffectiveClip(), {x1, y1, x2 + 1, y2 + 1});
  for (int y = clip.top; y < clip.bottom; ++y) {
    for (int x = clip.left; x < clip.right; ++x) {
      if (!inside(x, y)) continue;
      bool outline = false;
      for (int d = 1; d <= ring && !outline; ++d) {
        // A pixel is outline when a step of at most the pen width along either axis leaves the
        // ellipse.
        outline = !inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d);
      }
      std::uint32_t c;
      if (outline) {
        PutPixel(x, y, penColor);
      } else if (BrushPixel(x, y, c)) {
        PutPixel(x, y, c);
      }
    }
  }
  if (target_) target_->Touch();
}

void DeviceContext::SetPixel(int x, int y, ColorRef c) {
  // A set pixel replaces the old one whatever raster operation is selected, so that operation is
  // put aside and restored.
  const int saved = rop_;
  rop_ = kRopCopyPen;
  Plot(x + originX_, y + originY_, Resolve(c));
  rop_ = saved;
}

ColorRef DeviceContext::GetPixel(int x, int y) const {
  if (!target_) return 0xFFFFFFFF;
  const int dx = x + originX_, dy = y + originY_;
  // Reading is limited by the framebuffer's bounds and not by the clip.
  if (!target_->Contains(dx, dy)) return 0xFFFFFFFF;  // CLR_INVALID
  return PixelToColorRef(target_->Pixel(dx, dy));
}

FontMetrics DeviceContext::TextMetrics() const {
  return font_->Metrics();
}

int DeviceContext::TextWidth(std::string_view ansi) const {
  return ansi.empty() ? 0 : font_->TextWidth(ansi);
}

void DeviceContext::TextOut(int x, int y, std::string_view ansi) {
  if (ansi.empty() || !target_) return;
  const FontMetrics m = font_->Metrics();
  const int width = font_->TextWidth(ansi);
  // Offsets of the baseline start from the reference point, along the
  // baseline (u) and downwards across it (v).
  double u = 0, v = 0;
  // Each alignment is a two-bit field, so it is masked and compared as a whole value instead of by
  // single bits.
  const int h = textAlign_ & 6;
  if (h == kAlignCenter)
    u = -width / 2.0;
  else if (h == kAlignRight)
    u = -width;
  const int vflags = textAlign_ & 24;
  if (vflags == kAlignBaseline)
    v = 0;
  else if (vflags == kAlignBottom)
    v = -m.descent;
  else
    v = m.ascent;
  // Escapement is in tenths of a degree, counter-clockwise on a y axis that points down. At 900,
  // right-aligned text has u = -width, so its baseline starts width pixels below the reference
  // point and runs up to it.
  const double a = fontSpec_.escapement * std::numbers::pi / 1800.0;
  const double ca = std::cos(a), sa = std::sin(a);
  const int bx = x + originX_ + static_cast<int>(std::lround(u * ca + v * sa));
  const int by = y + originY_ + static_cast<int>(std::lround(-u * sa + v * ca));
  const int saved = rop_;
  rop_ = kRopCopyPen;
  // The background box is axis-aligned and is therefore painted for unrotated text only.
  if (bkMode_ == kBkOpaque && fontSpec_.escapement % 3600 == 0) {
    const std::uint32_t bk = Resolve(bkColor_);
    const HostRect box =
        IntersectRect(EffectiveClip(), {bx, by - m.ascent, bx + width, by + m.descent});
    for (int yy = box.top; yy < box.bottom; ++yy) {
      for (int xx = box.left; xx < box.right; ++xx) PutPixel(xx, yy, bk);
    }
  }
  const std::uint32_t color = Resolve(textColor_);
  font_->Render(ansi, bx, by, [&](int px, int py) { Plot(px, py, color); });
  rop_ = saved;
}

void DeviceContext::DrawDib(int x, int y, int width, int height, int bitsPerPixel,
                            const std::uint8_t* bits, const ColorRef* colorTable) {
  if (!bits || width <= 0 || height <= 0 || !target_) return;
  if (bitsPerPixel != 8 && bitsPerPixel != 32) return;
  if (bitsPerPixel == 8 && !colorTable) return;
  // Rows are padded to whole 32-bit words: 5 pixels of 8 bits take 40 bits and so 8 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
  const int dx0 = x + originX_, dy0 = y + originY_;
  const HostRect clip = IntersectRect(EffectiveClip(), {dx0, dy0, dx0 + width, dy0 + height});
  for (int dy = clip.top; dy < clip.bottom; ++dy) {
    // Rows are stored bottom-up, so the top line of a bitmap of height 10 is read from stored row
    // 9.
    const std::uint8_t* row = bits + stride * static_cast<std::size_t>(height - 1 - (dy - dy0));
    std::uint32_t* out = target_->Row(dy);
    for (int dx = clip.left; dx < clip.right; ++dx) {
      const int c = dx - dx0;
      if (bitsPerPixel == 8) {
        out[dx] = ColorRefToPixel(colorTable[row[c]]);
      } else {
        const std::uint8_t* p = row + 4 * c;
        // The bytes of a 32-bit pixel come in the order blue, green, red; the fourth is ignored.
        out[dx] = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
      }
    }
  }
  if (target_) target_->Touch();
}

HostBitmap DeviceContext::CopyToBitmap(int x, int y, int width, int height) const {
  HostBitmap bm;
  // Negative sizes become 0, and without a target the copy keeps its requested size and stays
  // black.
  bm.width = std::max(width, 0);
  bm.height = std::max(height, 0);
  bm.pixels.assign(static_cast<std::size_t>(bm.width) * bm.height, 0);
  if (!target_) return bm;
  for (int r = 0; r < bm.height; ++r) {
    for (int c = 0; c < bm.width; ++c) {
      bm.pixels[static_cast<std::size_t>(r) * bm.width + c] =
          target_->Pixel(x + originX_ + c, y + originY_ + r);
    }
  }
  return bm;
}

// Copies rows top-down without the raster operation, so an area saved by CopyToBitmap can be put
// back unchanged where the clip allows.
void DeviceContext::DrawBitmap(int x, int y, const HostBitmap& bitmap) {
  if (!target_) return;
  const int dx0 = x + originX_, dy0 = y + originY_;
  const HostRect clip =
      IntersectRect(EffectiveClip(), {dx0, dy0, dx0 + bitmap.width, dy0 + bitmap.height});
  for (int dy = clip.top; dy < clip.bottom; ++dy) {
    std::uint32_t* out = target_->Row(dy);
    const std::uint32_t* in =
        bitmap.pixels.data() + static_cast<std::size_t>(dy - dy0) * bitmap.width;
    for (int dx = clip.left; dx < clip.right; ++dx) out[dx] = in[dx - dx0];
  }
  if (target_) target_->Touch();
}

}  // namespace pelo
