#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/path_record.h"
#include "platform/settings_state.h"
#include "platform/tool_record.h"

namespace pelo {

// The arc and curve routines write at most this many records.
constexpr int kMaxCurveRecords = 1000;

// Arcs. The records are type 10 along the elliptic arc that starts at
// (x, y) at angle a0 and turns by sweep (radians, signed); the start point
// itself is not written. The count is reset to 0 first.
void ArcToPathRecords(PathRecord* records, std::int16_t& count, float x, float y, float z, float rx,
                      float ry, float a0, float sweep);
void ArcToPathRecordsD(PathRecord* records, std::int32_t& count, double x, double y, double z,
                       double rx, double ry, double a0, double sweep);
void ArcToPathRecords2(PathRecord* records, std::int16_t& count, float x, float y, float z,
                       float rx, float ry, float a0, float sweep);

// The closed ellipse inscribed in the box: a move and draws back to it.
void EllipseFromBox(const PathBounds2D& box, PathRecord* records, std::int16_t& count);

void ArcStepPoint(float& x, float& y, float x0, float y0, float r, float a0, float da);
void ArcPointAtAngle(float& x, float& y, float x0, float y0, float r, float a0, float a);
void AngleOnCircle(float& angle, float x, float y, float cx, float r, float cy);

// The circle through three points: type 10, centre in x and y, radius in z;
// collinear points give type 0, centre (0, 0) and radius 9999.999.
void CircleThrough3Points(const PathRecord& p1, const PathRecord& p2, const PathRecord& p3,
                          PathRecord& circle);
float DistanceToCircle(const PathRecord& circle, const PathRecord& point);

// Curves, sampled at t = k / n for k = 1..n (the start point is not written).
void CubicBezierToPathRecords(const PathRecord& p0, const PathRecord& p1, const PathRecord& p2,
                              const PathRecord& p3, int n, PathRecord* records,
                              std::int16_t& count);
void QuadraticBezierToPathRecords(const PathRecord& p0, const PathRecord& p1, const PathRecord& p2,
                                  std::int16_t& count, PathRecord* records, int n);

// Collects the control points of one curve and turns them into draw records:
// slot 0 is the current point, slots 1.. the control points and the end.
struct SplineContext {
  std::int16_t order = 0;
  std::int16_t mode = 0;
  std::int32_t evalCount = 0;
  float step = 0.1f;
  PathRecord slots[12] = {};
  std::int16_t entries = 1;
  std::int16_t outCount = 0;
  // 3 * 255 points at most; the output array itself serves as the
  // evaluation buffer, so any CurveSegments value fits.
  PathRecord out[kMaxCurveRecords + 1] = {};
};

void SplineAddControlPoint(SplineContext& context, const PathRecord& point);
void SplineAddEndPoint(SplineContext& context, const PathRecord& current, const PathRecord& end);

// Points, distances and tests. The record types share x at byte 1 and y at
// byte 5, so one template serves the twins.
template <class A, class B>
float PointDistance(const A& a, const B& b) {
  double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
template <class A, class B>
float PointDistance2(const A& a, const B& b) {
  return PointDistance(a, b);
}
template <class A, class B>
float PointDistance3(const A& a, const B& b) {
  return PointDistance(a, b);
}
template <class A, class B>
float PointDistance4(const A& a, const B& b) {
  return PointDistance(a, b);
}
template <class A, class B>
bool PointsCoincide(const A& a, const B& b) {
  return PointDistance(a, b) < 0.001f;
}
template <class A, class B>
bool PointsCoincide2(const A& a, const B& b) {
  return PointDistance2(a, b) < 0.001f;
}

void MidPoint(const PathRecord& a, const PathRecord& b, PathRecord& out);
void PerpendicularOffset(float& dx, float& dy, float x1, float y1, float x2, float y2, float d);

// Rotation about (cx, cy) through the polar form of the offset.
void RotatePointPolar(double& x, double& y, double cx, double cy, double angle);
template <class C>
void RotatePointAbout(float& x, float& y, const C& centre, float angle) {
  double px = x, py = y;
  RotatePointPolar(px, py, centre.x, centre.y, angle);
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}

// A sharp turn at p1: the squared length of the sum of the two unit
// directions is below limit (4 straight on, 0 a full reversal), or one
// segment is more than ten times the other.
bool IsBreakPoint(const PathRecord& p0, const PathRecord& p1, const PathRecord& p2, float limit);
// A move that rises more than five times its distance in x and y.
bool IsSteepRiseMove(const PathRecord& record, const PathRecord& previous);

float TanOrZero(float a);
float TanOrZero2(float a);
float ArcSinSingle(float x);
void SwapSingles(float& a, float& b);
void SwapSingles2(float& a, float& b);

// kind 1..5: round to that many decimals, else to a whole number; ties go to
// the even neighbour.
void RoundToDecimals(float& v, int kind);

// The cutting radius of the tool at its PlungeDepth; a negative depth is set
// to 0, and WidthCapped tells whether the shank radius capped the width.
float ToolWidthAtDepth(ToolRecord& tool);

void NoOp();

}  // namespace pelo
