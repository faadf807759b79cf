#pragma once
// The half-pixel corner stage of the bitmap tracers: every followed pixel
// centre moves half a pixel outwards, onto the pixel boundary, by meeting
// the two edges beside it shifted along their normals. It keeps a window
// of five points, starts each contour at the corner of its second pixel and
// closes it with the corner of the start pixel and that first corner again.
#include <cmath>
#include <cstdint>
#include <functional>

namespace pelo {

struct TracePoint {
  float x = 0, y = 0;
  bool operator==(const TracePoint&) const = default;
};

// The corner of B between A -> B and B -> C, offset by half (a clockwise
// outline on the screen moves outwards).
inline TracePoint TraceHalfPixelCorner(TracePoint a, TracePoint b, TracePoint c) {
  if (a == c) return b;
  const float ax = b.x - a.x, ay = b.y - a.y, bx = c.x - b.x, by = c.y - b.y;
  const float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
  if (la == 0 || lb == 0) return b;
  const TracePoint p1{a.x + 0.5f * ay / la, a.y - 0.5f * ax / la};
  const TracePoint p2{b.x + 0.5f * by / lb, b.y - 0.5f * bx / lb};
  const float det = ax * by - ay * bx;
  if (det == 0) return {b.x + 0.5f * ay / la, b.y - 0.5f * ax / la};
  const float t = ((p2.x - p1.x) * by - (p2.y - p1.y) * bx) / det;
  return {p1.x + t * ax, p1.y + t * ay};
}

class TraceCornerStage {
 public:
  using Out = std::function<void(std::uint8_t type, TracePoint p)>;
  explicit TraceCornerStage(Out out) : out_(std::move(out)) {}

  void start(TracePoint p) {
    close();
    w_[0] = p;
    count_ = 1;
  }
  void point(TracePoint p) {
    if (count_ == 0 || p == w_[count_ - 1]) return;
    switch (count_) {
      case 1:
        w_[1] = p;
        count_ = 2;
        break;
      case 2:
        w_[2] = p;
        count_ = 3;
        first_ = TraceHalfPixelCorner(w_[0], w_[1], w_[2]);
        out_(11, first_);
        break;
      case 3:
        w_[3] = p;
        count_ = 4;
        out_(10, TraceHalfPixelCorner(w_[1], w_[2], w_[3]));
        break;
      default:
        out_(10, TraceHalfPixelCorner(w_[2], w_[3], p));
        w_[2] = w_[3];
        w_[3] = p;
        break;
    }
  }
  // Closes a contour that got past its third point.
  void close() {
    if (count_ >= 4) {
      if (!(w_[1] == w_[2])) out_(10, TraceHalfPixelCorner(w_[2], w_[3], w_[1]));
      out_(10, first_);
    }
    count_ = 0;
  }

 private:
  Out out_;
  TracePoint w_[4];
  TracePoint first_;
  int count_ = 0;
};

}  // namespace pelo
