/*
 * Builds one continuous spiral over a rectangle and writes it point by point to an outline file.
 * The straight-sided form keeps four side positions, steps them in turn toward or away from the
 * centre, and passes the corners through a three-point window that can replace them by curves. The
 * round-cornered form joins lines and quarter circles from the outside in; for the other direction
 * the finished file is reversed. The writer is local to the building function, so it is destroyed
 * before the reversal starts.
 */
#include "reliefmill/rounded_spiral_builders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "reliefmill/outline_writer.h"
#include "vector/contour_files.h"

namespace pelo {

namespace {

constexpr double kPi = std::numbers::pi;
// A full turn at the highest density used below, 115 points per radian, gives 2 * pi * 115 =
// 722.6, rounded to 723 points.
constexpr std::size_t kMaxArcPoints = 723;

struct Corner {
  double x, y;
  double lenX;  // how far the spiral has moved in from the outer edge in x
  double lenY;  // and in y
};

// Replaces the corners of the spiral by quadratic Bezier curves through a
// window of three points; corners closer than d / 2 to the outer edges stay
// sharp.
class CornerSmoother {
 public:
  CornerSmoother(OutlineWriter& out, double d) : out_(out), d_(d) {}

  // The first point is only held, never written, so the caller must write it as the path's move.
  // From the third call on, each call writes the corner before the one passed in.
  void add(const Corner& c) {
    if (filled_ < 2) {
      window_[filled_++] = c;
      return;
    }
    smooth(window_[0], window_[1], c);
    window_[0] = window_[1];
    window_[1] = c;
  }
  // Writes the last point held.
  void finish() {
    if (filled_ == 2) out_.addPoint(kPathDraw, window_[1].x, window_[1].y);
  }

 private:
  void smooth(const Corner& prev, const Corner& corner, const Corner& next) {
    const double ox = next.x - corner.x, oy = next.y - corner.y;
    // The length across the outgoing leg's main direction goes with it.
    const bool outHorizontal = std::fabs(ox) >= std::fabs(oy);
    const double outLen = outHorizontal ? corner.lenY : corner.lenX;
    const double inLen = outHorizontal ? corner.lenX : corner.lenY;
    if (inLen < d_ / 2 || outLen < d_ / 2) {
      out_.addPoint(kPathDraw, corner.x, corner.y);
      return;
    }
    const double ix = corner.x - prev.x, iy = corner.y - prev.y;
    const double inLeg = std::hypot(ix, iy), outLeg = std::hypot(ox, oy);
    // A leg shorter than twice its length is cut at its midpoint instead.
    const double inAt = inLeg < 2 * inLen ? inLeg / 2 : inLen;
    // Two corners share a leg and each takes at most half of it, so their curves cannot overlap: a
    // leg of 3 with a length of 2 is cut at 1.5.
    const double outAt = outLeg < 2 * outLen ? outLeg / 2 : outLen;
    // Legs can shrink to zero length at the centre; the point then stays on the corner instead of
    // dividing by zero.
    const double sx = inLeg > 0 ? corner.x - ix / inLeg * inAt : corner.x;
    const double sy = inLeg > 0 ? corner.y - iy / inLeg * inAt : corner.y;
    const double ex = outLeg > 0 ? corner.x + ox / outLeg * outAt : corner.x;
    const double ey = outLeg > 0 ? corner.y + oy / outLeg * outAt : corner.y;
    const int n = BezierCornerSegments(inAt, outAt, d_);
    out_.addPoint(kPathDraw, sx, sy);
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      out_.addPoint(kPathDraw, u * u * sx + 2 * t * u * corner.x + t * t * ex,
                    u * u * sy + 2 * t * u * corner.y + t * t * ey);
    }
  }

  OutlineWriter& out_;
  double d_;
  Corner window_[2]{};
  int filled_ = 0;
};

struct SpiralSteps {
  double sx = 0, sy = 0;
};

// The y step is d when the rectangle is at least as high as wide, else the
// x step; the other is in proportion to the half sizes.
bool ProportionalSteps(double hx, double hy, double d, SpiralSteps& s) {
  // The negated tests also reject NaN. One half size may be 0, which gives a step of 0 in that
  // direction.
  if (!(d > 0) || !(hx >= 0) || !(hy >= 0) || (hx <= 0 && hy <= 0)) return false;
  if (hx <= hy) {
    s.sy = d;
    s.sx = d * hx / hy;
  } else {
    // Half sizes 50 and 25 with d 2 give steps 2 and 1, so both directions need 25 laps.
    s.sx = d;
    s.sy = d * hy / hx;
  }
  return true;
}

void RectSpiralInward(OutlineWriter& out, const PathBounds2D& r, double d) {
  const double x1 = r.min.x, y1 = r.min.y, x2 = r.max.x, y2 = r.max.y;
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  SpiralSteps s;
  if (!ProportionalSteps(x2 - cx, y2 - cy, d, s)) return;
  // Bottom, right and top start one step outside so that the first lap puts them on the edges; the
  // path therefore enters from one y step below the rectangle. Left starts on its edge because the
  // first leg runs up it.
  double left = x1, bottom = y1 - s.sy, right = x2 + s.sx, top = y2 + s.sy;
  CornerSmoother corners(out, d);
  out.addPoint(kPathMove, left, bottom);
  corners.add({left, bottom, 0, 0});
  bool doneTop = false, doneRight = false, doneBottom = false, doneLeft = false;
  while (!(doneTop && doneRight && doneBottom && doneLeft)) {
    top = std::max(top - s.sy, cy);
    doneTop = doneTop || top <= cy;
    corners.add({left, top, left - x1, y2 - top});
    right = std::max(right - s.sx, cx);
    doneRight = doneRight || right <= cx;
    corners.add({right, top, x2 - right, y2 - top});
    bottom = std::min(bottom + s.sy, cy);
    doneBottom = doneBottom || bottom >= cy;
    corners.add({right, bottom, x2 - right, bottom - y1});
    left = std::min(left + s.sx, cx);
    doneLeft = doneLeft || left >= cx;
    corners.add({left, bottom, left - x1, bottom - y1});
  }
  corners.finish();
}

void RectSpiralOutward(OutlineWriter& out, const PathBounds2D& r, double d) {
  const double x1 = r.min.x, y1 = r.min.y, x2 = r.max.x, y2 = r.max.y;
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  SpiralSteps s;
  if (!ProportionalSteps(x2 - cx, y2 - cy, d, s)) return;
  double left = cx, bottom = cy, right = cx, top = cy;
  CornerSmoother corners(out, d);
  out.addPoint(kPathMove, cx, cy);
  corners.add({cx, cy, cx - x1, cy - y1});
  bool doneTop = false, doneRight = false, doneBottom = false, doneLeft = false;
  while (!(doneTop && doneRight && doneBottom && doneLeft)) {
    // Left moves first here, so the laps run clockwise as in the inward form, and each new leg
    // lies outside the one a lap earlier.
    left = std::max(left - s.sx, x1);
    doneLeft = doneLeft || left <= x1;
    corners.add({left, bottom, left - x1, bottom - y1});
    top = std::min(top + s.sy, y2);
    doneTop = doneTop || top >= y2;
    corners.add({left, top, left - x1, y2 - top});
    right = std::min(right + s.sx, x2);
    doneRight = doneRight || right >= x2;
    corners.add({right, top, x2 - right, y2 - top});
    bottom = std::max(bottom - s.sy, y1);
    doneBottom = doneBottom || bottom <= y1;
    corners.add({right, bottom, x2 - right, bottom - y1});
  }
  corners.finish();
}

// The quarter circle of radius R that starts at (x, y) at angle a0 and turns
// clockwise, the start point itself already reached by a line.
void QuarterClockwise(OutlineWriter& out, double x, double y, double a0, double R,
                      std::vector<ArcPoint>& points) {
  if (!(R > 0)) return;
  SpiralArcPoints(x, y, a0, -kPi / 2, R, R, points);
  for (const ArcPoint& p : points) out.add(p.x, p.y);
}

}  // namespace

void SpiralArcPoints(double x, double y, double a0, double sweep, double rx, double ry,
                     std::vector<ArcPoint>& points) {
  points.clear();
  const double cx = x - rx * std::cos(a0), cy = y - ry * std::sin(a0);
  const double size = std::fabs(rx) + std::fabs(ry);
  // Points per radian grow with the size, from 12 / pi (6 points a quarter) to 115. Radii of 5
  // give 20 per radian: a quarter has n = 31.4, so 30 inner points and the end point.
  double density = 2 * size;
  if (density > 80) density = size > 500 ? 115 : 80;
  if (density < 12 / kPi) density = 12 / kPi;
  const double n = std::fabs(sweep) * density;
  auto put = [&](double a) {
    if (points.size() < kMaxArcPoints)
      points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  };
  if (n > 2) {
    const double step = (sweep < 0 ? -1.0 : 1.0) / density;
    const long inner = std::lround(std::min(n, 1.0e6)) - 1;
    // One place is kept free so that the exact end point still fits.
    for (long k = 1; k <= inner && points.size() < kMaxArcPoints - 1; ++k) put(a0 + k * step);
  } else if (n > 1.5) {
    put(a0 + sweep / 2);
  }
  put(a0 + sweep);
}

int BezierCornerSegments(double inLength, double outLength, double d) {
  // With d 2, lengths 8 and 3 give 4 and 2, so 4 segments. The limit comes before the cast, which
  // a huge ratio would overflow.
  const double n = std::max(std::nearbyint(inLength / d), std::nearbyint(outLength / d));
  return static_cast<int>(std::clamp(n, 2.0, 100.0));
}

void RectSpiralWriter(std::string_view outlineFile, std::int16_t colour, const PathBounds2D& rect,
                      char subLetter, float d) {
  OutlineWriter out(outlineFile, colour);
  if (subLetter == 'U')
    RectSpiralInward(out, rect, d);
  else
    RectSpiralOutward(out, rect, d);
}

void RoundedRectSpiral(std::string_view outlineFile, std::int16_t colour, const PathBounds2D& rect,
                       char subLetter, float R, float inset, float d) {
  (void)subLetter;  // both sub-letters build the spiral from the outside in
  OutlineWriter out(outlineFile, colour);
  if (!(d > 0)) return;
  double x1 = rect.min.x + inset, y1 = rect.min.y + inset;
  double x2 = rect.max.x - inset, y2 = rect.max.y - inset;
  double r = std::min({double(R), (x2 - x1) / 2, (y2 - y1) / 2});
  std::vector<ArcPoint> points;
  if (x2 - x1 > d / 2.0 && r > 0) {
    // The entry quarter below the rectangle; only its points inside count.
    SpiralArcPoints(x1 + r, y1 - d, 1.5 * kPi, -kPi / 2, r, r, points);
    // This quarter ends at (x1, y1 - d + r), its highest point, so with r less than d none of it
    // is inside and the path begins on the left side.
    for (const ArcPoint& p : points)
      if (p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2) out.add(p.x, p.y);
  }
  while (y2 - y1 >= d / 2.0 && x2 - x1 >= d / 2.0) {
    out.add(x1, y2 - r);
    QuarterClockwise(out, x1, y2 - r, kPi, r, points);
    out.add(x2 - r, y2);
    QuarterClockwise(out, x2 - r, y2, kPi / 2, r, points);
    out.add(x2, y1 + r);
    QuarterClockwise(out, x2, y1 + r, 0, r, points);
    // x moves in before the bottom-left quarter and y after it, which leads into the next lap one
    // step further in without a break in the path.
    x1 += d;
    x2 -= d;
    if (x2 - x1 < d / 2.0) break;
    r = std::min(r, (x2 - x1) / 2);
    out.add(x1 + r, y1);
    QuarterClockwise(out, x1 + r, y1, 1.5 * kPi, r, points);
    y1 += d;
    y2 -= d;
    r = std::min(r, (y2 - y1) / 2);
  }
  // A rectangle 20 wide and 9 high with d 4 is left with 12 by 1 after its first lap; that is too
  // low for another lap, so a last line runs along its top.
  if (x1 < x2 && y1 < y2) {
    out.add(x1, y2);
    out.add(x2, y2);
  }
}

void RoundedSpiralBuilder(char letter, char side, std::string_view outlineFile,
                          const PathBounds2D& rect, float R, float d, std::int16_t colour) {
  const char sub = side == 'A' ? 'U' : 'T';
  if (letter == 'C') {
    RectSpiralWriter(outlineFile, colour, rect, sub, d);
    return;
  }
  RoundedRectSpiral(outlineFile, colour, rect, sub, R, 0.0f, d);
  if (sub == 'T') ReverseContoursInFile(outlineFile);
}

}  // namespace pelo
