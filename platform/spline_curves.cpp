#include <algorithm>

#include "platform/plane_geometry.h"

namespace pelo {

namespace {

// Clamped uniform knots of order k over k + 2 control points: k zeros, 1, 2
// and k threes, so that the parameter runs from 0 to 3 in three spans.
int ClampedKnots(int k, double* knots) {
  int m = 0;
  for (int i = 0; i < k; ++i) knots[m++] = 0.0;
  knots[m++] = 1.0;
  knots[m++] = 2.0;
  for (int i = 0; i < k; ++i) knots[m++] = 3.0;
  return m;
}

// Cox-de Boor recursion, bottom up; a quotient with a zero denominator
// counts as 0.
void BasisFunctions(int k, int count, const double* knots, double t, double* basis) {
  double n[16];
  int m = count + k;  // number of knots
  for (int i = 0; i < m - 1; ++i) n[i] = (knots[i] <= t && t < knots[i + 1]) ? 1.0 : 0.0;
  for (int order = 2; order <= k; ++order) {
    for (int i = 0; i < m - order; ++i) {
      double left = 0.0, right = 0.0;
      double d1 = knots[i + order - 1] - knots[i];
      double d2 = knots[i + order] - knots[i + 1];
      if (d1 != 0.0) left = (t - knots[i]) / d1 * n[i];
      if (d2 != 0.0) right = (knots[i + order] - t) / d2 * n[i + 1];
      n[i] = left + right;
    }
  }
  for (int i = 0; i < count; ++i) basis[i] = n[i];
}

// Appends the points of the B-spline of order k over the k + 2 control
// points for parameter indices first..last (t = i * step, accumulated).
void BSplinePoints(SplineContext& c, int k, const PathRecord* ctrl, int first, int last) {
  double knots[16];
  ClampedKnots(k, knots);
  int count = k + 2;
  float t = 0.0f;
  for (int i = 1; i <= last; ++i) {
    t += c.step;
    if (i < first) continue;
    if (c.outCount >= kMaxCurveRecords) return;
    double basis[8];
    BasisFunctions(k, count, knots, t, basis);
    double x = 0.0, y = 0.0;
    for (int j = 0; j < count; ++j) {
      x += basis[j] * ctrl[j].x;
      y += basis[j] * ctrl[j].y;
    }
    c.out[c.outCount++] = PathRecord{kPathDraw, static_cast<float>(x), static_cast<float>(y), 0.0f};
  }
}

}  // namespace

void SplineAddControlPoint(SplineContext& context, const PathRecord& point) {
  if (context.entries > 10) {
    context.entries = 10;
    return;
  }
  context.slots[context.entries++] = PathRecord{kPathDraw, point.x, point.y, 0.0f};
}

void SplineAddEndPoint(SplineContext& context, const PathRecord& current, const PathRecord& end) {
  SplineContext& c = context;
  c.entries = std::clamp<std::int16_t>(c.entries, 1, 11);
  c.slots[0] = PathRecord{kPathDraw, current.x, current.y, 0.0f};
  c.slots[c.entries] = PathRecord{kPathDraw, end.x, end.y, 0.0f};
  const int n = c.entries;  // P1..Pn: the control points and the end point
  const PathRecord* p = c.slots;
  const int segments = CurveSegments;
  c.step = segments > 0 ? 1.0f / segments : 1.0f;
  c.outCount = 0;
  c.entries = 1;
  c.order = static_cast<std::int16_t>(n - 1);

  // Without segments every curve is a straight line to its end.
  if (n == 1 || (segments == 0 && n <= 7)) {
    c.out[c.outCount++] = p[n];
    return;
  }
  if (n == 2) {
    QuadraticBezierToPathRecords(p[0], p[1], p[2], c.outCount, c.out, segments);
  } else if (n == 3) {
    const PathRecord head[5] = {p[0], p[1], p[2], p[3], p[3]};
    const PathRecord tail[5] = {p[0], p[0], p[1], p[2], p[3]};
    BSplinePoints(c, 3, head, 1, segments);
    BSplinePoints(c, 3, tail, 2 * segments + 1, 3 * segments);
  } else if (n <= 7) {
    BSplinePoints(c, n - 1, p, 1, 3 * segments);
  } else {
    return;  // more points than any curve takes
  }
  // The accumulated parameter ends near 3, where the half-open basis
  // intervals give nothing; the curve ends exactly at its end point.
  if (n >= 3 && c.outCount > 0) c.out[c.outCount - 1] = p[n];
  c.evalCount = c.outCount;
}

}  // namespace pelo
