#pragma once

namespace pelo {

// The parameters of the crossing of segment i, from (xi, yi) along (dxi,
// dyi), with segment j, which starts at (xj, yj) and is given by its
// direction reversed (dxj, dyj): the crossing lies at t along i and at u
// along j. False for parallel segments (nothing is set then).
inline bool SegmentCrossingParams(double xi, double yi, double dxi, double dyi, double xj,
                                  double yj, double dxj, double dyj, double& t, double& u) {
  const double den = dyi * dxj - dxi * dyj;
  if (den == 0.0) return false;
  const double ex = xj - xi, ey = yj - yi;
  t = (ey * dxj - ex * dyj) / den;
  u = (ex * dyi - ey * dxi) / den;
  return true;
}

}  // namespace pelo
