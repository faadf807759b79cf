/*
 * Supplies the segment arithmetic that the engine stages share. Slope is the smaller component
 * divided by the larger, so it stays within -1 to 1, and the angle is computed from that slope.
 * Slope and steep must therefore be current before the angle is taken, which is the order
 * OffsetSegmentUpdate keeps. Code that changes dx or dy has to run that update again.
 */
#include <cmath>
#include <numbers>

#include "toolpath/offset_engine.h"

namespace pelo {

void OffsetSegmentSetSlope(OffsetSegment& s) {
  if (std::fabs(s.dx) > std::fabs(s.dy)) {
    s.steep = 0;
    s.slope = s.dx != 0 ? static_cast<float>(s.dy / s.dx) : 0.0f;
  } else {
    s.steep = 1;
    s.slope = s.dy != 0 ? static_cast<float>(s.dx / s.dy) : 0.0f;
  }
}

float OffsetDirectionAngle(const OffsetSegment& s) {
  constexpr double pi = std::numbers::pi;
  const double a = std::atan(static_cast<double>(s.slope));
  double angle;
  if (s.steep) {
    // For dx = -1, dy = 1 the segment is steep with slope -1, so the angle is pi/2 + pi/4.
    angle = s.dy >= 0 ? pi / 2 - a : 3 * pi / 2 - a;
  } else if (s.dx >= 0) {
    angle = s.dy >= 0 ? a : a + 2 * pi;
  } else {
    angle = a + pi;
  }
  return static_cast<float>(angle);
}

void OffsetSegmentUpdate(OffsetSegment& s) {
  OffsetSegmentSetSlope(s);
  s.angle = OffsetDirectionAngle(s);
}

void OffsetSegmentFromPoints(OffsetSegment& s, double x0, double y0, double x1, double y1) {
  s.x = x0;
  s.y = y0;
  s.dx = x1 - x0;
  s.dy = y1 - y0;
  OffsetSegmentUpdate(s);
}

double OffsetTurn(double a, double b) {
  constexpr double pi = std::numbers::pi;
  double t = a - b;
  // One correction is enough for angles in 0..2pi: 0.1 - 6.2 = -6.1 becomes about 0.18.
  if (t > pi) t -= 2 * pi;
  if (t < -pi) t += 2 * pi;
  if (t <= -pi) t += 2 * pi;  // -pi itself belongs to +pi
  return t;
}

void OffsetNormal(const OffsetSegment& s, std::uint8_t side, double len, double& nx, double& ny) {
  const double l = std::sqrt(s.dx * s.dx + s.dy * s.dy);
  // A segment without length has no direction and gets a zero normal.
  if (l == 0) {
    nx = ny = 0;
    return;
  }
  if (side == 1) {
    nx = -s.dy * len / l;
    ny = s.dx * len / l;
  } else {
    nx = s.dy * len / l;
    ny = -s.dx * len / l;
  }
}

void OffsetLineIntersection(const OffsetSegment& a, const OffsetSegment& b, double& x, double& y) {
  double det = a.dx * b.dy - a.dy * b.dx;
  // Parallel lines get a tiny divisor instead of a division by zero, so the result can lie
  // extremely far away.
  if (std::fabs(det) < 1e-19) det = 1e-19;
  const double t = ((b.x - a.x) * b.dy - (b.y - a.y) * b.dx) / det;
  x = a.x + t * a.dx;
  y = a.y + t * a.dy;
}

int OffsetContourOfSegment(const OffsetEngine& e, std::int32_t n) {
  // The last contour whose first number is not above n.
  int lo = 0, hi = static_cast<int>(e.prepared.size()) - 1;
  while (lo < hi) {
    // Rounding up makes lo = mid advance when only two contours remain; rounding down would loop
    // forever.
    const int mid = (lo + hi + 1) / 2;
    if (e.first[mid] <= n)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace pelo
