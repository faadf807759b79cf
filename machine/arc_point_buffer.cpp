#include "machine/arc_point_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/plane_geometry.h"
#include "toolpath/arc_fitting.h"

namespace pelo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// 2 + 2 cos 50 degrees: three points turning by more than 50 degrees form a
// corner, which ends an arc.
constexpr float kCornerLimit = 3.2855752f;
// Runs on a circle smaller than this are sent as their lines.
constexpr float kSmallestRadius = 0.017f;
constexpr float kLargestRadius = 10000.0f;
constexpr double kSmallestSweep = std::numbers::pi / 180.0;
// Share of the tolerance by which a refinement moves the reference point.
constexpr float kRefineShare = 0.6f;

bool IsRapid(const PathRecord& p) {
  return p.type == kPathMove;
}

// The exact deviation of a point from the circle (cx, cy, r) as the test
// computes it: DistanceToCircle written out, as this is the buffer's hot spot.
struct Circle {
  double cx, cy, r;
  float deviation(double x, double y) const {
    const double dx = x - cx, dy = y - cy;
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    return static_cast<float>(std::fabs(r - d));
  }
};

PathRecord Midpoint(const PathRecord& a, const PathRecord& b) {
  PathRecord m = b;
  m.x = static_cast<float>((double(a.x) + b.x) / 2.0);
  m.y = static_cast<float>((double(a.y) + b.y) / 2.0);
  return m;
}

// The step-factor test of p0..p(n-1). Every point from p1 must lie closer
// than the tolerance to the circle (from four points on) and every segment
// midpoint's deviation divided by the step factor as well. A run that grew
// by one point since it last passed takes the deviations of its older points
// from bounds kept in the buffer, held against the circle of the last full
// test: the deviation of a point from two circles differs by at most the
// distance of their centres plus the difference of their radii.
bool StepFactorRunFits(ArcPointBuffer& b, std::size_t n, const PathRecord& circle) {
  const PathRecord* p = b.Points.data();
  const Circle c{circle.x, circle.y, circle.z};
  const float tolerance = b.ArcTolerance;
  const float factor = ArcFitStepFactor(circle.z);
  auto fail = [&] {
    b.BoundCount = 0;
    return false;
  };
  // Covers the float roundings of a deviation, in the test that gave a bound
  // and in the one that uses it.
  const double slack = 1e-6 * (std::fabs(c.r) + tolerance) + 1e-9;
  if (n > 3 && b.BoundCount == n - 1) {
    const double shift =
        std::hypot(c.cx - b.BoundCentreX, c.cy - b.BoundCentreY) + std::fabs(c.r - b.BoundRadius);
    // Written so that a NaN anywhere takes the full test below.
    if (b.BoundPoints + shift + slack < tolerance * (1.0 - 1e-6) &&
        (b.BoundMidpoints + shift + slack) * (1.0 + 1e-6) <
            double(tolerance) * factor * (1.0 - 1e-6)) {
      const float dp = c.deviation(p[n - 1].x, p[n - 1].y);
      const PathRecord m = Midpoint(p[n - 2], p[n - 1]);
      const float dm = c.deviation(m.x, m.y);
      if (!(dp < tolerance) || !(dm / factor < tolerance)) return fail();
      b.BoundCount = static_cast<std::uint16_t>(n);
      b.BoundPoints = std::max(b.BoundPoints, dp + shift + slack);
      b.BoundMidpoints = std::max(b.BoundMidpoints, dm + shift + slack);
      return true;
    }
  }
  // Three points need not lie on their own circle's band (they do, up to
  // rounding); their bound is kept for the next point all the same.
  float worstPoint = 0.0f, worstMid = 0.0f;
  for (std::size_t k = 1; k < n; ++k) {
    const float d = c.deviation(p[k].x, p[k].y);
    if (n > 3 && !(d < tolerance)) return fail();
    worstPoint = std::isnan(d) ? d : std::max(worstPoint, d);
  }
  for (std::size_t k = 1; k < n; ++k) {
    const PathRecord m = Midpoint(p[k - 1], p[k]);
    const float d = c.deviation(m.x, m.y);
    if (!(d / factor < tolerance)) return fail();
    worstMid = std::max(worstMid, d);
  }
  b.BoundCount = static_cast<std::uint16_t>(n);
  b.BoundCentreX = c.cx;
  b.BoundCentreY = c.cy;
  b.BoundRadius = c.r;
  b.BoundPoints = double(worstPoint) + slack;
  b.BoundMidpoints = double(worstMid) + slack;
  return true;
}

// The largest deviation of the run from the circle through p0, ref and
// p(n-1), and whether every point and segment midpoint keeps within the
// tolerance.
struct FitCheck {
  bool ok = true;
  float worst = 0.0f;
};

FitCheck RefinedCheck(const ArcPointBuffer& b, std::size_t n, const PathRecord& ref) {
  const PathRecord* p = b.Points.data();
  PathRecord circle;
  CircleThrough3Points(p[0], ref, p[n - 1], circle);
  const Circle c{circle.x, circle.y, circle.z};
  FitCheck result;
  auto take = [&](float dev) {
    result.worst = std::max(result.worst, dev);
    if (!(dev < b.ArcTolerance)) result.ok = false;
  };
  if (n > 3)
    for (std::size_t k = 1; k < n; ++k) take(c.deviation(p[k].x, p[k].y));
  for (std::size_t k = 1; k < n; ++k) {
    const PathRecord m = Midpoint(p[k - 1], p[k]);
    take(c.deviation(m.x, m.y));
  }
  return result;
}

void KeepLastTwo(ArcPointBuffer& b) {
  b.Points.erase(b.Points.begin(), b.Points.end() - 2);
  b.PointCount = 2;
  b.BoundCount = 0;
}

// Sends the first n points: one arc where they lie on one, else lines.
void FlushArc(ArcPointBuffer& b, std::size_t n, ArcPointSink& sink) {
  const PathRecord* p = b.Points.data();
  b.RefPoint = ArcReferencePoint(p, n);
  b.Arc = ArcThroughThreePoints(p[0], b.RefPoint, p[n - 1]);
  if (b.Arc.Radius < kSmallestRadius) {
    // Every point goes out, the last one too: the buffer's first point must
    // be where the machine stands.
    for (std::size_t k = 1; k < n; ++k) sink.line(p[k], IsRapid(p[k]));
  } else if (std::fabs(b.Arc.Sweep) > kSmallestSweep && b.Arc.Radius < kLargestRadius) {
    sink.arc(b.Arc, p[n - 1]);
  } else {
    sink.line(p[n - 1], IsRapid(p[n - 1]));
  }
  b.ChordPrev = 0.0f;
}

void Flush(ArcPointBuffer& b, ArcPointSink& sink) {
  const std::size_t n = b.Points.size();
  if (n == 2) sink.line(b.Points[1], IsRapid(b.Points[1]));
  if (n >= 3) FlushArc(b, n, sink);
}

void StartWith(ArcPointBuffer& b, const PathRecord& first, float z) {
  b.Points.clear();
  b.Points.push_back(first);
  b.PointCount = 1;
  b.BoundCount = 0;
  b.BufferZ = z;
}

}  // namespace

void ArcBufferStart(ArcPointBuffer& b, float tolerance, ArcFitCheck check) {
  b = ArcPointBuffer{};
  b.ArcTolerance = tolerance;
  b.Check = check;
  b.Points.reserve(kArcBufferCapacity);
}

void ArcBufferDrop(ArcPointBuffer* b) {
  if (b) ArcBufferStart(*b, b->ArcTolerance, b->Check);
}

bool ArcBufferLastPointWritten(const ArcPointBuffer* b) {
  return !b || b->ArcTolerance <= 0 || b->PointCount <= 1;
}

PathRecord ArcReferencePoint(const PathRecord* p, std::size_t n) {
  const PathRecord& a = p[0];
  const PathRecord& c = p[n - 1];
  const double dx = double(c.x) - a.x, dy = double(c.y) - a.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0) return p[n / 2];
  const double mx = (double(a.x) + c.x) / 2.0, my = (double(a.y) + c.y) / 2.0;
  const double ux = -dy / len, uy = dx / len;
  // A segment whose two ends lie clearly on one side of the bisector cannot
  // cross it; only the others take the exact test with its division.
  auto side = [&](const PathRecord& q) {
    return (double(q.x) - mx) * uy - (double(q.y) - my) * ux;
  };
  const double margin = 1e-9 * (std::fabs(mx) + std::fabs(my) + len + 1.0);
  double before = side(p[0]);
  for (std::size_t i = 1; i < n; ++i) {
    const double after = side(p[i]);
    const bool oneSide =
        (before > margin && after > margin) || (before < -margin && after < -margin);
    before = after;
    if (oneSide) continue;
    const double sx = p[i - 1].x, sy = p[i - 1].y;
    const double ex = double(p[i].x) - sx, ey = double(p[i].y) - sy;
    const double across = ex * uy - ey * ux;
    if (across == 0.0) continue;
    const double t = -((sx - mx) * uy - (sy - my) * ux) / across;
    if (t >= 0.0 && t <= 1.0) {
      PathRecord r = p[i];
      r.x = static_cast<float>(sx + t * ex);
      r.y = static_cast<float>(sy + t * ey);
      return r;
    }
  }
  return p[n / 2];
}

FittedArc ArcThroughThreePoints(const PathRecord& a, const PathRecord& b, const PathRecord& c) {
  FittedArc arc;
  // The slopes below need A.y apart from B.y and C.y; the raise changes A
  // for this computation only.
  double ay = a.y;
  for (int round = 0; round < 8 && (double(b.y) == ay || double(c.y) == ay); ++round) {
    const double raised = ay + 0.0001;
    ay = raised != ay ? raised : std::nextafter(ay, HUGE_VAL);
  }
  const double dxB = double(b.x) - a.x, dyB = double(b.y) - ay;
  const double dxC = double(c.x) - a.x, dyC = double(c.y) - ay;
  const double sB = dxB / dyB, sC = dxC / dyC;
  if (sB == sC || !std::isfinite(sB) || !std::isfinite(sC)) {
    arc.Radius = 9999.99f;
    return arc;
  }
  const double cx = ((dxC / 2 + a.x) * sC + dyC / 2 - dyB / 2 - (dxB / 2 + a.x) * sB) / (sC - sB);
  const double cy = dyB / 2 + ay + (dxB / 2 + a.x) * sB - sB * cx;
  const double r = std::min(std::hypot(cx - a.x, cy - ay), 9999.999);
  arc.Radius = static_cast<float>(r);
  arc.CentreX = static_cast<float>(cx);
  arc.CentreY = static_cast<float>(cy);
  float start = 0.0f, end = 0.0f;
  AngleOnCircle(start, a.x, static_cast<float>(ay), arc.CentreX, arc.Radius, arc.CentreY);
  AngleOnCircle(end, c.x, c.y, arc.CentreX, arc.Radius, arc.CentreY);
  arc.Start = start;
  double sweep;
  if (dxB * dyC - dyB * dxC > 0.0) {
    sweep = double(end) - start + kTwoPi;
    arc.Ccw = 1.0f;
  } else {
    sweep = double(end) - start - kTwoPi;
  }
  if (sweep > kTwoPi) sweep -= kTwoPi;
  if (sweep < -kTwoPi) sweep += kTwoPi;
  arc.Sweep = static_cast<float>(sweep);
  return arc;
}

bool ArcBufferFits(ArcPointBuffer& b, std::size_t n) {
  const PathRecord* p = b.Points.data();
  b.FitResult = 1;
  // A chord that shrinks means the run has turned past a half circle.
  const float d = PointDistance(p[0], p[n - 2]);
  if (d < b.ChordPrev) b.FitResult = 0;
  b.ChordPrev = d;
  if (!b.FitResult) {
    b.BoundCount = 0;
    return false;
  }
  b.RefPoint = ArcReferencePoint(p, n);
  if (b.Check == ArcFitCheck::StepFactor) {
    PathRecord circle;
    CircleThrough3Points(p[0], b.RefPoint, p[n - 1], circle);
    b.FitResult = StepFactorRunFits(b, n, circle) ? 1 : 0;
    return b.FitResult == 1;
  }
  FitCheck check = RefinedCheck(b, n, b.RefPoint);
  for (int round = 0; round < 2; ++round) {
    PathRecord circle;
    CircleThrough3Points(p[0], b.RefPoint, p[n - 1], circle);
    if (!(circle.z > 0.0f)) break;
    PathRecord moved = b.RefPoint;
    const double share = double(kRefineShare) * b.ArcTolerance / circle.z;
    moved.x = static_cast<float>(moved.x + (double(circle.x) - moved.x) * share);
    moved.y = static_cast<float>(moved.y + (double(circle.y) - moved.y) * share);
    const FitCheck again = RefinedCheck(b, n, moved);
    if (again.worst > check.worst) break;
    b.RefPoint = moved;
    check = again;
  }
  b.FitResult = check.ok ? 1 : 0;
  return check.ok;
}

void ArcBufferAdd(ArcPointBuffer& b, const PathRecord& record, ArcPointSink& sink) {
  if (record.type == kPathMove) {
    Flush(b, sink);
    sink.line(record, true);
    StartWith(b, record, kArcBufferNoZ);
  } else if (record.type == kPathDraw3D && record.z == b.BufferZ) {
    b.Points.push_back(record);
    ++b.PointCount;
  } else if (record.type == kPathDraw3D) {
    Flush(b, sink);
    sink.line(record, false);
    StartWith(b, record, record.z);
  } else {
    Flush(b, sink);
    b.Points.clear();
    b.PointCount = 0;
    b.BoundCount = 0;
    b.BufferZ = kArcBufferNoZ;
    return;
  }
  const std::size_t n = b.Points.size();
  const PathRecord* p = b.Points.data();
  if (n < 3) return;
  if (n == 3) {
    if (!IsBreakPoint(p[0], p[1], p[2], kCornerLimit) && ArcBufferFits(b, 3)) return;
    sink.line(p[1], IsRapid(p[1]));
    KeepLastTwo(b);
    return;
  }
  if (n >= kArcBufferCapacity) {
    FlushArc(b, n - 1, sink);
    KeepLastTwo(b);
    return;
  }
  b.FitOk = IsBreakPoint(p[n - 3], p[n - 2], p[n - 1], kCornerLimit) ? 0 : ArcBufferFits(b, n);
  if (b.FitOk) return;
  FlushArc(b, n - 1, sink);
  KeepLastTwo(b);
}

void ArcBufferFlushPending(ArcPointBuffer& b, ArcPointSink& sink) {
  ArcBufferAdd(b, PathRecord{}, sink);
}

}  // namespace pelo
