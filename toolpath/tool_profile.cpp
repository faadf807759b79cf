/*
 * Computes a cutter's outline and fits it into a panel rectangle. One side is built in millimetres
 * from the tip up, as flat tip, ball arc, flank and shank, each part continuing from the last
 * point, and is then mirrored. The scale comes after that, since it needs the width and height
 * found on the way.
 */
#include "toolpath/tool_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/plane_geometry.h"

namespace pelo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

int RoundToInt(double v) {
  // Kept inside the 32-bit range so that a huge value cannot overflow.
  return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e9, 1.0e9)));
}

// The circle's centre lies r above the last point, so the arc leaves it horizontally. Points
// follow every 0.1 radian and then at a itself: a = 0.97 gives 0.1 to 0.9, then 0.97. Short arcs
// get just a midpoint and the end.
void AddArc(std::vector<ProfilePoint>& pts, double r, double a) {
  const ProfilePoint last = pts.back();
  const double cx = last.x, cz = last.z + r;
  auto at = [&](double t) { pts.push_back({cx + r * std::sin(t), cz - r * std::cos(t)}); };
  if (std::fabs(10.0 * a) > 2.0) {
    const int n = RoundToInt(10.0 * a) - 1;
    for (int k = 1; k <= n; ++k) at(0.1 * k);
  } else {
    at(a / 2.0);
  }
  at(a);
}

}  // namespace

ToolProfile ComputeToolProfile(int x1, int y1, int x2, int y2, const ToolRecord& tool, int mode) {
  ToolProfile p;
  p.tool = tool;
  ToolRecord& t = p.tool;
  // A record from a file may hold values that are not numbers; they would
  // turn into undefined pixel positions.
  ReplaceNonFiniteToolValues(t);
  p.xc = (x1 + x2) / 2;
  p.yb = y2 - 10;
  p.yt = y1 + 10;
  p.cuttingRadius = ToolWidthAtDepth(t);
  if (!(t.ShankRadius > 0.0f)) return p;
  p.hasCutter = true;

  const double shank = t.ShankRadius;
  const double s = std::min<double>(t.TipRadius, shank);
  double w = (t.FlankAngle > 0.0f || t.BallRadius > 0.0f) ? shank : p.cuttingRadius;
  w = std::max(w, 0.01);

  std::vector<ProfilePoint>& pts = p.points;
  pts.push_back({0.0, 0.0});
  if (s > 0.0) pts.push_back({s, 0.0});

  const double r = t.BallRadius;
  const double flankEnd = (90.0 - t.FlankAngle) * kDegree;
  if (r > 0.0) {
    const double q = (w - s) / r;
    // The ball ends where it reaches half width w or where its slope meets the flank, whichever
    // comes first. The test on q keeps asin within its domain.
    const double a = q >= 1.0 ? flankEnd : std::min(std::asin(std::max(q, -1.0)), flankEnd);
    AddArc(pts, r, a);
  }

  const double h0 = std::max<double>(5.0 * w, t.PlungeDepth);
  const ProfilePoint k = pts.back();
  const double f = t.FlankAngle * kDegree;
  const double sf = std::max(std::sin(f), 0.0001);
  // Height at which the flank reaches w: 45 degrees from the axis with w = 3 gives c = 3. The
  // floor on sf avoids dividing by zero for a straight flank.
  const double c = k.z + std::cos(f) * (w - k.x) / sf;
  if (c > h0) {
    pts.push_back({k.x + (w - k.x) * h0 / c, h0});
    p.height = h0;
  } else {
    pts.push_back({w, c});
    p.height = std::max(2.0 * w + c, h0);
  }
  pts.push_back({w, 1000.0});
  for (int i = static_cast<int>(pts.size()) - 1; i >= 0; --i) pts.push_back({-pts[i].x, pts[i].z});

  const double j = std::min((x2 - 10 - p.xc) / w, (p.yb - p.yt) / p.height);
  p.scale = j;
  p.materialTop = std::max(p.yb - RoundToInt(t.PlungeDepth * j), p.yt);

  if (mode == 2 && t.StepDepth > 0.0f && t.StepDepth < t.PlungeDepth &&
      RoundToInt(t.StepDepth * j) > 0) {
    // Depth 3 with step 1 gives lines at heights 2 and 1; height 0 is the tip row and ends the
    // loop.
    for (int n = 1;; ++n) {
      const double d = t.PlungeDepth - n * static_cast<double>(t.StepDepth);
      const int y = p.yb - RoundToInt(d * j);
      if (y >= p.yb) break;
      if (y >= y1) p.passLines.push_back(y);
    }
  }

  for (const ProfilePoint& pt : pts) {
    double z = pt.z;
    if (std::fabs(z * j) > 30000.0) z = std::copysign(30000.0 / j, z);
    const int y = std::max(p.yb - RoundToInt(z * j), p.yt);
    p.pixels.push_back({RoundToInt(pt.x * j) + p.xc, y});
  }
  return p;
}

}  // namespace pelo
