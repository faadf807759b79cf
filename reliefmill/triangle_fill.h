#pragma once
// Scan-line fill of one triangle with a value carried linearly along its
// edges and across each span, shared by the reprojected render grid and the
// colour-shaded projection. Rows outside [rowLow, rowHigh) and columns
// outside [columnLow, columnHigh) are skipped without changing the spans
// that remain, so a fill split into bands of rows paints exactly what one
// fill paints.
#include <algorithm>
#include <cmath>

namespace pelo {

struct FillVertex {
  double x, y, value;
};

// write(column, row, value) is called for every pixel of every span inside
// the limits; widen is added at both ends of a span before rounding.
template <typename Write>
void FillTriangle(const FillVertex& a, const FillVertex& b, const FillVertex& c, double widen,
                  int rowLow, int rowHigh, long columnLow, long columnHigh, Write&& write) {
  const FillVertex* v[3] = {&a, &b, &c};
  const double yMin = std::min({a.y, b.y, c.y}), yMax = std::max({a.y, b.y, c.y});
  const int top = static_cast<int>(std::lround(yMin));
  const int bottom = static_cast<int>(std::lround(yMax));
  const int first = std::max(top, rowLow), last = std::min(bottom, rowHigh - 1);
  for (int row = first; row <= last; ++row) {
    // The first line is cut just below its row, the others just above, so a
    // vertex lying on a row still yields a crossing.
    const double y = row == top ? row + 0.001 : row - 0.001;
    bool any = false;
    double xl = 0, xr = 0, hl = 0, hr = 0;
    for (int e = 0; e < 3; ++e) {
      const FillVertex& p = *v[e];
      const FillVertex& q = *v[(e + 1) % 3];
      if (p.y == q.y || y < std::min(p.y, q.y) || y > std::max(p.y, q.y)) continue;
      const double t = (y - p.y) / (q.y - p.y);
      const double x = p.x + t * (q.x - p.x);
      const double h = std::nearbyint(p.value + t * (q.value - p.value));
      if (!any) {
        xl = xr = x;
        hl = hr = h;
        any = true;
      } else if (x < xl) {
        xl = x, hl = h;
      } else if (x > xr) {
        xr = x, hr = h;
      }
    }
    if (!any) continue;
    const long left = std::lround(xl - widen), right = std::lround(xr + widen);
    const long n = right - left;
    const long kFirst = std::max(0L, columnLow - left);
    const long kLast = std::min(n, columnHigh - 1 - left);
    for (long k = kFirst; k <= kLast; ++k) {
      const double value = n == 0 ? hl : hl + std::nearbyint(k * (hr - hl) / n);
      write(left + k, row, value);
    }
  }
}

}  // namespace pelo
