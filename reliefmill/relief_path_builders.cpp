/*
 * Generates the plane line patterns of the milling strategies as outline files: rows, columns,
 * rays, spirals, rectangles, circles and slanted lines over a working rectangle. The three public
 * builders choose a pattern and send its points to an OutlineWriter, where points added in
 * sequence form one connected piece and newPiece lifts the path to the next start. The patterns
 * step by d and would not end with a step of 0, so each builder tests d before it calls one.
 * Geometry is computed in double, though the limits arrive as float. Circles reach beyond the
 * rectangle and are clipped in the file afterwards, while the large spiral is clamped point by
 * point.
 */
#include "reliefmill/relief_path_builders.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/plane_geometry.h"
#include "platform/quiet_files.h"
#include "reliefmill/elliptic_spiral.h"
#include "reliefmill/outline_writer.h"
#include "toolpath/path_clip.h"

namespace pelo {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr const char* kOutlineFile = "VekAR1.TMP";
constexpr const char* kRingClipFile = "VekAR2.TMP";

struct Rect {
  double x1, y1, x2, y2;
  double w() const { return x2 - x1; }
  double h() const { return y2 - y1; }
  double cx() const { return (x1 + x2) / 2; }
  double cy() const { return (y1 + y2) / 2; }
};

// Rows from the top: y2, y2 - d, ... while not below y1. Counted rather
// than summed, so that the last row at exactly y1 is not lost to rounding.
template <class F>
void ForEachRow(const Rect& r, double d, F&& row) {
  for (int k = 0;; ++k) {
    const double y = r.y2 - k * d;
    // The tolerance grows with the size of the limit. From 10 down to 0 with d 2.5 the rows are
    // 10, 7.5, 5, 2.5 and 0, the last one kept even if it comes out slightly below 0.
    if (y < r.y1 - 1e-9 * std::max(1.0, std::fabs(r.y1))) break;
    row(k, y);
  }
}

template <class F>
void ForEachColumn(const Rect& r, double d, F&& column) {
  for (int k = 0;; ++k) {
    const double x = r.x1 + k * d;
    if (x > r.x2 + 1e-9 * std::max(1.0, std::fabs(r.x2))) break;
    column(k, x);
  }
}

// Rays from the centre to the inscribed ellipse, their number chosen so that the ends lie about d
// apart at the larger radius. A rectangle of 100 by 60 with d 10 gives 2 pi * 50 / 10 = 31.4, so
// 31 steps. When connected, even rays run outward and odd ones back, which joins neighbours
// alternately at the rim and at the centre.
void RadialStar(OutlineWriter& out, const Rect& r, double d, bool connected) {
  const double rx = r.w() / 2, ry = r.h() / 2;
  const double larger = std::max(rx, ry);
  if (!(larger > 0)) return;
  long n = std::lround(kTwoPi / (d / larger));
  // A very large d would round to 0 steps and divide by zero below.
  n = std::max(n, 1L);
  const double step = kTwoPi / n;
  // t runs from 2 pi down to 0: n + 1 rays, the first and last coincide.
  for (long k = 0; k <= n; ++k) {
    const double t = kTwoPi - k * step;
    const double ex = r.cx() + rx * std::cos(t), ey = r.cy() + ry * std::sin(t);
    if (!connected) {
      out.newPiece();
      out.add(r.cx(), r.cy());
      out.add(ex, ey);
    } else if (k % 2 == 0) {
      out.add(r.cx(), r.cy());
      out.add(ex, ey);
    } else {
      out.add(ex, ey);
      out.add(r.cx(), r.cy());
    }
  }
}

// The clamped spiral of L: inside stretches are followed, outside ones
// become a move to where the spiral re-enters.
class ClampedPoints {
 public:
  ClampedPoints(OutlineWriter& out, const Rect& r) : out_(out), r_(r) {}
  // In a square from 0 to 10 the points (9,5), (12,5), (12,8), (9,8) give one piece from (9,5) to
  // (10,5) and another from (10,8) to (9,8). While outside, just the last clamped position is
  // remembered, because it becomes the start of the next piece.
  void operator()(double x, double y) {
    const double cx = std::clamp(x, r_.x1, r_.x2), cy = std::clamp(y, r_.y1, r_.y2);
    if (cx == x && cy == y) {
      if (outside_) {
        out_.newPiece();
        out_.add(lastX_, lastY_);
        outside_ = false;
      }
      out_.add(x, y);
      return;
    }
    if (!outside_) {
      out_.add(cx, cy);
      out_.newPiece();
      outside_ = true;
    }
    lastX_ = cx;
    lastY_ = cy;
  }

 private:
  OutlineWriter& out_;
  Rect r_;
  bool outside_ = false;
  double lastX_ = 0, lastY_ = 0;
};

void Spiral(OutlineWriter& out, const Rect& r, char side, double d, double a, bool clamped) {
  EllipticSpiral s;
  // A centre closer than 0.1 to zero is taken as zero, so 0.04 becomes 0.
  auto centre = [](double v) { return std::fabs(v) < 0.1 ? 0.0 : v; };
  s.cx = centre(r.cx());
  s.cy = centre(r.cy());
  // An ellipse through the corners of the rectangle needs half axes larger by the root of 2, about
  // 1.4142; 1.415 lies just above it, so the clamped spiral also covers the corners.
  const double scale = clamped ? 1.415 : 1.0;
  s.rx = r.w() / 2 * scale;
  s.ry = r.h() / 2 * scale;
  s.pitch = d;
  s.angleStep = a;
  s.chord = SpiralChord(d, r.w(), r.h());
  s.inward = side == 'A';
  s.outerRing = !clamped;
  if (clamped) {
    ClampedPoints points(out, r);
    TraceEllipticSpiral(s, [&](double x, double y) { points(x, y); });
  } else {
    TraceEllipticSpiral(s, [&](double x, double y) { out.add(x, y); });
  }
}

// Takes the rectangle by value because side 'A' shrinks it ring by ring. All rings form one piece,
// linked from the last corner of one to the first point of the next. With 100 by 60 and d 10, side
// 'A' draws rings of height 60, 40 and 20.
void ConcentricRectangles(OutlineWriter& out, Rect r, char side, double d) {
  if (side == 'A') {
    out.add(r.x1, r.y1);
    do {
      out.add(r.x1, r.y2);
      out.add(r.x2, r.y2);
      out.add(r.x2, r.y1);
      out.add(r.x1, r.y1);
      r = {r.x1 + d, r.y1 + d, r.x2 - d, r.y2 - d};
    } while (r.w() >= 0.1 * d && r.h() >= 0.1 * d);
    return;
  }
  // The innermost ring gets a shorter side of exactly d. For 100 by 60 and d 10 the inset is 25,
  // then 15 and 5; the next would be -5, so the loop ends and the edge itself follows as last
  // ring.
  const double m = std::min((r.w() - d) / 2, (r.h() - d) / 2);
  if (!(m > 0)) return;
  Rect c{r.x1 + m, r.y1 + m, r.x2 - m, r.y2 - m};
  out.add(c.x1, c.y1);
  do {
    out.add(c.x2, c.y1);
    out.add(c.x2, c.y2);
    out.add(c.x1, c.y2);
    out.add(c.x1, c.y1);
    c = {c.x1 - d, c.y1 - d, c.x2 + d, c.y2 + d};
  } while (c.x1 >= r.x1 + 0.1 * d);
  out.add(r.x2, r.y1);
  out.add(r.x2, r.y2);
  out.add(r.x1, r.y2);
  out.add(r.x1, r.y1);
  out.add(r.x2, r.y1);
}

void RowPairs(OutlineWriter& out, const Rect& r, char side, double d) {
  auto piece = [&](double xa, double ya, double xb, double yb) {
    out.newPiece();
    out.add(xa, ya);
    out.add(xb, yb);
  };
  // Pairs close in from both edges, the upper row running right and the lower one left. With
  // height 60 and d 10 they lie at 0 and 60, 10 and 50, 20 and 40, and the single row at 30
  // completes the middle.
  if (side == 'A') {
    double lo = r.y1, hi = r.y2;
    do {
      piece(r.x1, hi, r.x2, hi);
      piece(r.x2, lo, r.x1, lo);
      lo += d;
      hi -= d;
    } while (hi - lo >= 0.1 * d);
    piece(r.x1, r.cy(), r.x2, r.cy());
    return;
  }
  // The other side starts with two rows d apart around the middle and works outward: 25 and 35, 15
  // and 45, 5 and 55 for the same numbers.
  const double b = (r.h() - d) / 2;
  if (!(b > 0)) return;
  double lo = r.y1 + b, hi = r.y2 - b;
  do {
    piece(r.x1, lo, r.x2, lo);
    piece(r.x2, hi, r.x1, hi);
    lo -= d;
    hi += d;
  } while (lo >= r.y1 + 0.1 * d);
}

void Circles(OutlineWriter& out, const Rect& r, char side, double d) {
  // The factor just above the root of 2 makes the largest circle enclose the corners, even of a
  // square. For 100 by 60 it is 70.75; with d 10 side 'A' runs from there down to 10.75, the other
  // side from 10 up to 60.
  const double r0 = std::max(r.w() / 2, r.h() / 2) * 1.415;
  std::array<PathRecord, kMaxCurveRecords + 1> arc{};
  auto circle = [&](double radius) {
    std::int16_t count = 0;
    const float sx = static_cast<float>(r.cx() + radius);
    ArcToPathRecords2(arc.data(), count, sx, static_cast<float>(r.cy()), 0.0f,
                      static_cast<float>(radius), static_cast<float>(radius), 0.0f,
                      static_cast<float>(kTwoPi));
    out.newPiece();
    out.add(sx, r.cy());
    for (int i = 0; i < count; ++i) {
      const PathRecord& p = arc[static_cast<std::size_t>(i)];
      out.add(p.x, p.y);
    }
  };
  if (side == 'A') {
    for (int k = 0;; ++k) {
      const double radius = r0 - k * d;
      if (radius < 0.1 * d) break;
      circle(radius);
    }
  } else {
    for (int k = 1;; ++k) {
      const double radius = k * d;
      if (radius > r0 - 0.1 * d) break;
      circle(radius);
    }
  }
}

// Unlike ConcentricRectangles, each ring is a closed piece of its own with no link to the next.
void ClosedRectangles(OutlineWriter& out, const Rect& r, char side, double d) {
  auto rectangle = [&](const Rect& c) {
    out.newPiece();
    out.add(c.x1, c.y2);
    out.add(c.x1, c.y1);
    out.add(c.x2, c.y1);
    out.add(c.x2, c.y2);
    out.add(c.x1, c.y2);
  };
  if (side == 'A') {
    for (Rect c = r; c.w() >= 0.1 * d && c.h() >= 0.1 * d;
         c = {c.x1 + d, c.y1 + d, c.x2 - d, c.y2 - d})
      rectangle(c);
    return;
  }
  const double m = std::min((r.w() - d) / 2, (r.h() - d) / 2);
  if (!(m > 0)) return;
  Rect c{r.x1 + m, r.y1 + m, r.x2 - m, r.y2 - m};
  do {
    rectangle(c);
    c = {c.x1 - d, c.y1 - d, c.x2 + d, c.y2 + d};
  } while (c.x1 >= r.x1 + 0.1 * d);
  // The last step may reach up to almost d beyond the working rectangle;
  // the outermost ring runs along its edges instead.
  rectangle(
      {std::max(c.x1, r.x1), std::max(c.y1, r.y1), std::min(c.x2, r.x2), std::min(c.y2, r.y2)});
}

}  // namespace

void LineRowBuilder(char letter, char side, std::string_view outlineFile, float x1, float y1,
                    float x2, float y2, float d, float a) {
  OutlineWriter out(outlineFile);
  if (!(d > 0)) return;
  const Rect r{x1, y1, x2, y2};
  switch (letter) {
    case 'H':
      ForEachRow(r, d, [&](int k, double y) {
        // Alternating the direction lets each row start at the edge where the one before ended, so
        // the whole area is one zigzag.
        out.add(k % 2 == 0 ? r.x1 : r.x2, y);
        out.add(k % 2 == 0 ? r.x2 : r.x1, y);
      });
      break;
    case 'I':
    case 'h':
      ForEachRow(r, d, [&](int, double y) {
        out.newPiece();
        out.add(r.x1, y);
        out.add(r.x2, y);
      });
      break;
    case 'V':
      ForEachColumn(r, d, [&](int k, double x) {
        out.add(x, k % 2 == 0 ? r.y2 : r.y1);
        out.add(x, k % 2 == 0 ? r.y1 : r.y2);
      });
      break;
    case 'W':
    case 'v':
      ForEachColumn(r, d, [&](int, double x) {
        out.newPiece();
        out.add(x, r.y1);
        out.add(x, r.y2);
      });
      break;
    case 'K':
      Spiral(out, r, side, d, a, false);
      break;
    case 'L':
      Spiral(out, r, side, d, a, true);
      break;
    case 'M':
    case 'O':
      RadialStar(out, r, d, true);
      break;
    case 'N':
    case 'P':
      RadialStar(out, r, d, false);
      break;
    case 'R':
      ConcentricRectangles(out, r, side, d);
      break;
    case 'S':
      RowPairs(out, r, side, d);
      break;
    default:  // J, X: the file stays empty
      break;
  }
}

void RingBuilder(char letter, char side, std::string_view outlineFile, float x1, float y1, float x2,
                 float y2, float d) {
  const Rect r{x1, y1, x2, y2};
  {
    // The inner block ends the writer's life before the clipping opens the same file by name.
    OutlineWriter out(outlineFile);
    if (!(d > 0)) return;
    if (letter == 't') ClosedRectangles(out, r, side, d);
    // The rectangles of 't' already lie within the limits, so the clipping below is left to the
    // circles of 'k'.
    if (letter != 'k') return;
    Circles(out, r, side, d);
  }
  ClipPathFileToRectangle(outlineFile, kRingClipFile, false, x1, y1, x2, y2, 0.0f, 0.0f);
  CopyOrAppendFile(kRingClipFile, outlineFile, false);
}

// Every line starts at the left edge and changes y by d over the full width, so neighbours are
// parallel and d apart in y.
void SlantedLineBuilder(bool downward, const ReliefBox& box, float d) {
  OutlineWriter out(kOutlineFile);
  if (!(d > 0)) return;
  const double x1 = box.minX, x2 = box.maxX, y1 = box.minY, y2 = box.maxY;
  const double cx = (x1 + x2) / 2;
  const double s = downward ? -d : d;  // the change of y along one line
  auto line = [&](double y, double xe, double ye) {
    out.newPiece();
    out.add(x1, y);
    out.add(xe, ye);
  };
  // A line end still strictly inside the box in the direction of travel.
  auto inside = [&](double y) { return downward ? y > y1 : y < y2; };
  double y = downward ? y2 : y1;
  line(y, x2, y + s);
  for (int k = 1;; ++k) {
    y = (downward ? y2 : y1) + k * s;
    // Leaves y at the start of the line that no longer fits, which the half line below needs.
    if (!inside(y + s)) break;
    line(y, x2, y + s);
  }
  // Half the width goes with half the change of y, which keeps the slope. Upward from 0 to 11 with
  // d 4, the full lines start at 0 and 4, and the half line runs from 8 to 10; with a height of 10
  // it would end on the edge and is left out.
  if (inside(y + s / 2)) line(y, cx, y + s / 2);
}

}  // namespace pelo
