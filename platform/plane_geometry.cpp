/*
 * Computes arcs, curves, circles, offsets, rotations and tool widths for path records in the
 * plane. The arc routines and EllipseFromBox all go through ArcCore, which takes its point spacing
 * from ArcDensity, so a change there shows in every arc. Results go to buffers or references the
 * caller owns, and curve buffers need room for kMaxCurveRecords. Most sums run in double and are
 * narrowed to float at the end. Apart from the arc settings, the functions depend on their
 * arguments alone.
 */
#include "platform/plane_geometry.h"

#include <algorithm>
#include <cstring>
#include <numbers>
#include <utility>

namespace pelo {

namespace {

constexpr double kPi = std::numbers::pi;

PathRecord DrawRecord(double x, double y, float z) {
  return PathRecord{kPathDraw, static_cast<float>(x), static_cast<float>(y), z};
}

// Points per radian for an arc of radii rx and ry.
double ArcDensity(double rx, double ry) {
  // With ArcSmoothness 1 and both radii 20 this is 40 / 8 = 5 points per radian, before the
  // limits. Above the maximum, radii that sum to more than 500 get 159 instead of ArcPointsMax.
  double s = std::fabs(rx) + std::fabs(ry);
  double d = s / 8.0 * ArcSmoothness;
  if (d > ArcPointsMax) return s > 500.0 ? 159.0 : ArcPointsMax;
  return std::max<double>(d, ArcPointsMin);
}

// Writes the arc into records[0..] and returns the number written, at most
// limit. The end point is always written, so the inner points give way to it.
int ArcCore(PathRecord* records, int limit, double x, double y, float z, double rx, double ry,
            double a0, double sweep) {
  // The caller gives the start point, not the centre, so the centre is found by going back from
  // the start along angle a0.
  double cx = x - rx * std::cos(a0);
  double cy = y - ry * std::sin(a0);
  double density = ArcDensity(rx, ry);
  double n = std::fabs(sweep) * density;
  int count = 0;
  auto put = [&](double a) {
    records[count++] = DrawRecord(cx + rx * std::cos(a), cy + ry * std::sin(a), z);
  };
  // At 5 points per radian a sweep of 2 makes n = 10: nine inner points at 0.2 to 1.8 from a0,
  // then the end at 2.0. The inner step is fixed by the density, so the last stretch takes up what
  // rounding n leaves over. For n above 1.5 up to 2 a single middle point is written, below that
  // only the end.
  if (n > 2.0) {
    // A huge sweep would only be cut at the limit anyway.
    double inner = std::nearbyint(std::min(n, 1.0e6)) - 1.0;
    // limit - 1 keeps one slot for the end point, which is written without a further check; limit
    // must therefore be at least 1.
    int k_max = static_cast<int>(std::min<double>(inner, limit - 1));
    double step = (sweep < 0 ? -1.0 : 1.0) / density;
    for (int k = 1; k <= k_max; ++k) put(a0 + k * step);
  } else if (n > 1.5 && limit > 1) {
    put(a0 + sweep / 2.0);
  }
  put(a0 + sweep);
  return count;
}

}  // namespace

void ArcToPathRecords(PathRecord* records, std::int16_t& count, float x, float y, float z, float rx,
                      float ry, float a0, float sweep) {
  count = 0;
  // The narrowing loses nothing, since ArcCore returns at most 1000.
  count = static_cast<std::int16_t>(ArcCore(records, kMaxCurveRecords, x, y, z, rx, ry, a0, sweep));
}

void ArcToPathRecordsD(PathRecord* records, std::int32_t& count, double x, double y, double z,
                       double rx, double ry, double a0, double sweep) {
  count = 0;
  count = ArcCore(records, kMaxCurveRecords, x, y, static_cast<float>(z), rx, ry, a0, sweep);
}

void ArcToPathRecords2(PathRecord* records, std::int16_t& count, float x, float y, float z,
                       float rx, float ry, float a0, float sweep) {
  ArcToPathRecords(records, count, x, y, z, rx, ry, a0, sweep);
}

// The arc starts at the middle of the right side and runs one full turn. ArcCore leaves out that
// start point, so the outline begins at the first point after it.
void EllipseFromBox(const PathBounds2D& box, PathRecord* records, std::int16_t& count) {
  double rx = (double(box.max.x) - box.min.x) / 2.0;
  double ry = (double(box.max.y) - box.min.y) / 2.0;
  double my = (double(box.min.y) + box.max.y) / 2.0;
  // One record is kept free for the closing copy of the first.
  int n = ArcCore(records, kMaxCurveRecords - 1, box.max.x, my, 0.0f, rx, ry, 0.0, 6.2831855f);
  // The copy must come before the type change below, so that the closing record remains a draw
  // while the first becomes a move.
  records[n] = records[0];
  records[0].type = kPathMove;
  count = static_cast<std::int16_t>(n + 1);
}

// Takes (x0, y0) as the point at angle a0 and moves it by da along the circle. The difference of
// the two cosines and sines makes the centre unnecessary.
void ArcStepPoint(float& x, float& y, float x0, float y0, float r, float a0, float da) {
  double a = double(a0) + da;
  x = static_cast<float>(x0 + r * (std::cos(a) - std::cos(double(a0))));
  y = static_cast<float>(y0 + r * (std::sin(a) - std::sin(double(a0))));
}

// Like ArcStepPoint, but a is the target angle itself, not a step from a0.
void ArcPointAtAngle(float& x, float& y, float x0, float y0, float r, float a0, float a) {
  x = static_cast<float>(x0 + r * (std::cos(double(a)) - std::cos(double(a0))));
  y = static_cast<float>(y0 + r * (std::sin(double(a)) - std::sin(double(a0))));
}

// Gives the angle in 0..2 pi. Mind the parameter order: r stands between cx and cy.
void AngleOnCircle(float& angle, float x, float y, float cx, float r, float cy) {
  double f = (double(x) - cx) / r;
  double a;
  // Rounding can put f slightly past 1, where acos would give NaN, so such values snap to 0 or pi.
  if (std::fabs(f) < 1.0)
    a = std::acos(f);
  else
    a = f > 0 ? 0.0 : std::numbers::pi_v<float>;
  // acos knows only the upper half. Straight below the centre f is 0 and a is pi / 2, which
  // becomes 3 pi / 2.
  if (y < cy) a = 2.0 * kPi - a;
  angle = static_cast<float>(a);
}

void CircleThrough3Points(const PathRecord& p1, const PathRecord& p2, const PathRecord& p3,
                          PathRecord& circle) {
  // The raise keeps the slopes below finite. Where 0.001 is lost in the
  // float's precision the next float up is taken; a few rounds are enough
  // for any finite input, and infinities must not hang here.
  float y1 = p1.y;
  for (int round = 0; round < 8 && (y1 == p2.y || y1 == p3.y); ++round) {
    float raised = static_cast<float>(double(y1) + 0.001);
    y1 = raised != y1 ? raised : std::nextafter(y1, HUGE_VALF);
  }
  double x1 = p1.x, x2 = p2.x, x3 = p3.x;
  double y2 = p2.y, y3 = p3.y;
  // w and u are the inverse slopes of the chords from p1 to p2 and p3, so -w and -u are the slopes
  // of their perpendicular bisectors, which meet at the centre. For (0, 0), (1, 1), (-1, 1): w =
  // 1, u = -1, centre (0, 1), radius 1.
  double w = (x2 - x1) / (y2 - y1);
  double u = (x3 - x1) / (y3 - y1);
  if (w == u) {
    circle = PathRecord{kPathBlank, 0.0f, 0.0f, 9999.999f};
    return;
  }
  double mx12 = x1 + (x2 - x1) / 2.0;
  double mx13 = x1 + (x3 - x1) / 2.0;
  double cx = (u * mx13 + (y3 - y1) / 2.0 - (y2 - y1) / 2.0 - w * mx12) / (u - w);
  double cy = w * mx12 + y1 + (y2 - y1) / 2.0 - w * cx;
  double dx = cx - x1, dy = cy - y1;
  circle = PathRecord{kPathDraw, static_cast<float>(cx), static_cast<float>(cy),
                      static_cast<float>(std::sqrt(dx * dx + dy * dy))};
}

// The radius is in circle.z. With radius 5, a point 3 from the centre and one 7 from it both give
// 2.
float DistanceToCircle(const PathRecord& circle, const PathRecord& point) {
  return static_cast<float>(std::fabs(double(circle.z) - PointDistance(circle, point)));
}

void CubicBezierToPathRecords(const PathRecord& p0, const PathRecord& p1, const PathRecord& p2,
                              const PathRecord& p3, int n, PathRecord* records,
                              std::int16_t& count) {
  count = 0;
  // At k = n, t is exactly 1 and the point is p3 itself. An n above kMaxCurveRecords stops short
  // of p3, and an n of 0 or less writes nothing.
  for (int k = 1; k <= n && count < kMaxCurveRecords; ++k) {
    double t = double(k) / n, s = 1.0 - t;
    double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
    records[count++] = DrawRecord(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                                  b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y, 0.0f);
  }
}

// Works as the cubic form does with three weights, at t = 0.5 they are 0.25, 0.5 and 0.25. The
// order of the last three parameters differs from the cubic's.
void QuadraticBezierToPathRecords(const PathRecord& p0, const PathRecord& p1, const PathRecord& p2,
                                  std::int16_t& count, PathRecord* records, int n) {
  count = 0;
  for (int k = 1; k <= n && count < kMaxCurveRecords; ++k) {
    double t = double(k) / n, s = 1.0 - t;
    double b0 = s * s, b1 = 2 * t * s, b2 = t * t;
    records[count++] =
        DrawRecord(b0 * p0.x + b1 * p1.x + b2 * p2.x, b0 * p0.y + b1 * p1.y + b2 * p2.y, 0.0f);
  }
}

// Leaves out.z as it was; a caller that needs a height must set it.
void MidPoint(const PathRecord& a, const PathRecord& b, PathRecord& out) {
  out.type = kPathDraw;
  out.x = static_cast<float>((double(a.x) + b.x) / 2.0);
  out.y = static_cast<float>((double(a.y) + b.y) / 2.0);
}

// Gives the offset of length |d| at right angles to the line, turned a quarter from x towards y
// for positive d: from (0, 0) to (10, 0) with d = 2 it is (0, 2).
void PerpendicularOffset(float& dx, float& dy, float x1, float y1, float x2, float y2, float d) {
  double ex = double(x2) - x1, ey = double(y2) - y1;
  double len = std::sqrt(ex * ex + ey * ey);
  // Coinciding points have no direction; the zero offset avoids dividing by 0.
  if (len == 0.0) {
    dx = dy = 0.0f;
    return;
  }
  dx = static_cast<float>(-ey * d / len);
  dy = static_cast<float>(ex * d / len);
}

void RotatePointPolar(double& x, double& y, double cx, double cy, double angle) {
  double dx = x - cx, dy = y - cy;
  double r = std::sqrt(dx * dx + dy * dy);
  double a;
  // atan covers only the half with positive dx, so pi is added for negative dx, and dx = 0 is
  // handled apart to avoid the division. At the centre r is 0, so the angle chosen has no effect.
  if (dx == 0.0) {
    a = dy > 0.0 ? kPi / 2.0 : -kPi / 2.0;
  } else {
    a = std::atan(dy / dx);
    if (dx < 0.0) a += kPi;
  }
  x = cx + r * std::cos(a + angle);
  y = cy + r * std::sin(a + angle);
}

bool IsBreakPoint(const PathRecord& p0, const PathRecord& p1, const PathRecord& p2, float limit) {
  double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y;
  double bx = double(p2.x) - p1.x, by = double(p2.y) - p1.y;
  double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
  // This test must precede the length ratio, which would otherwise report a zero-length segment as
  // a break, and the divisions by la and lb.
  if (la == 0.0 || lb == 0.0) return false;
  if (la > 10.0 * lb || lb > 10.0 * la) return true;
  double sx = ax / la + bx / lb, sy = ay / la + by / lb;
  // Stored as a float, a straight run gives exactly 4.
  return static_cast<float>(sx * sx + sy * sy) < limit;
}

// A descent is never steep, as its negative rise cannot exceed a distance. A straight lift has
// distance 0 and counts once it passes 0.001 and ends above that height.
bool IsSteepRiseMove(const PathRecord& record, const PathRecord& previous) {
  double rise = double(record.z) - previous.z;
  if (std::fabs(rise) <= 0.001 || record.z <= 0.001f) return false;
  return rise > PointDistance(record, previous) / 0.2;
}

float TanOrZero(float a) {
  if (a == 0.0f) return 0.0f;
  return static_cast<float>(std::sin(double(a)) / std::cos(double(a)));
}

float TanOrZero2(float a) {
  return TanOrZero(a);
}

// Outside -1..1 the result is NaN.
float ArcSinSingle(float x) {
  return static_cast<float>(std::asin(double(x)));
}

void SwapSingles(float& a, float& b) {
  std::swap(a, b);
}
void SwapSingles2(float& a, float& b) {
  std::swap(a, b);
}

// Because ties go to even, 2.5 with kind 0 gives 2, and 1.25 with kind 1 gives 1.2.
void RoundToDecimals(float& v, int kind) {
  // nearbyint rounds ties to even in the default rounding mode.
  if (kind >= 1 && kind <= 5) {
    double scale = std::pow(10.0, kind);
    v = static_cast<float>(std::nearbyint(double(v) * scale) / scale);
  } else {
    v = static_cast<float>(std::nearbyint(double(v)));
  }
}

// Builds the radius from the flat tip, then the rounded corner, then the sloping flank. With tip
// 0, ball 3, shank 3 and flank 0, depth 1 lies in the rounding: e = 2 and w = sqrt(9 - 4), about
// 2.236.
float ToolWidthAtDepth(ToolRecord& tool) {
  tool.WidthCapped = 0;
  if (tool.PlungeDepth < 0.0f) tool.PlungeDepth = 0.0f;
  double depth = tool.PlungeDepth, tip = tool.TipRadius, ball = tool.BallRadius;
  double shank = tool.ShankRadius, flank = tool.FlankAngle;
  double w = tip, a = 0.0;
  if (ball > 0.0) {
    double b = (shank - tip) / ball;
    double c = (90.0 - flank) * kPi / 180.0;
    // c is the angle at which the rounding passes into the flank. Where the shank is reached
    // earlier, c is cut to that point; a is then the depth at which the rounding ends.
    if (b < 1.0) c = std::min(c, std::asin(std::max(b, 0.0)));
    a = (1.0 - std::cos(c)) * ball;
    if (a > depth) {
      // The depth stays within the rounded part of the cutter.
      double e = ball - depth;
      w = std::min(tip + std::sqrt(ball * ball - e * e), shank);
      return static_cast<float>(w);
    }
    w = tip + std::sin(c) * ball;
  }
  // Only the depth below the rounding widens along the flank: tip 0.1, no ball, 30 degrees and
  // depth 2 give about 1.255.
  if (flank > 0.0) w += std::tan(flank * kPi / 180.0) * (depth - a);
  if (w > shank) {
    w = shank;
    tool.WidthCapped = 1;
  }
  return static_cast<float>(w);
}

void NoOp() {}

}  // namespace pelo
