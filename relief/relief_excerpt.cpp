/*
 * Converts between the excerpt rectangle, held in millimetres at the grid points, and the numbers
 * shown in each unit mode. Shown values and limits are computed from the rectangle, and applying
 * an entry runs the same conversion backwards, so the three functions must change together.
 */
#include "relief/relief_excerpt.h"

#include <cmath>

#include "platform/number_format.h"

namespace pelo {

namespace {

// How far mode 1 shows a corner outside the grid point.
double HalfX(const ReliefHeader& h, int mode) {
  // Only mode 1 shifts; the zero in mode 0 lets both millimetre modes share one set of formulas.
  return mode == 1 ? h.xStep / 2.0 : 0.0;
}
double HalfY(const ReliefHeader& h, int mode) {
  return mode == 1 ? h.yStep / 2.0 : 0.0;
}

}  // namespace

double ReliefExcerptShown(const ReliefExcerptRect& r, const ReliefHeader& h, int mode, int which) {
  const double sx = h.xStep, sy = h.yStep;
  if (mode == 2) {
    switch (which) {
      case -2:
        // Dividing by the step needs a non-zero step. The result stays fractional when a corner
        // lies between grid points; only the text is rounded.
        return (r.x1 - r.x0) / sx;
      case -1:
        return (r.y1 - r.y0) / sy;
      case 0:
        return (r.x0 - h.xOrigin) / sx;
      case 1:
        return (r.y0 - h.yOrigin) / sy;
      case 2:
        return (r.x1 - h.xOrigin) / sx;
      default:
        return (r.y1 - h.yOrigin) / sy;
    }
  }
  const double hx = HalfX(h, mode), hy = HalfY(h, mode);
  switch (which) {
    case -2:
      // Both borders move out by half a step: with step 0.5, corners 10 and 20 show a width of
      // 10.5.
      return r.x1 - r.x0 + 2 * hx;
    case -1:
      return r.y1 - r.y0 + 2 * hy;
    case 0:
      return r.x0 - hx;
    case 1:
      return r.y0 - hy;
    case 2:
      return r.x1 + hx;
    default:
      return r.y1 + hy;
  }
}

std::string ReliefExcerptValueText(double value, int mode) {
  if (mode == 2) return std::to_string(std::lround(value));
  return RealToStr(0, 3, static_cast<float>(value));
}

ReliefExcerptRange ReliefExcerptLimits(const ReliefExcerptRect& r, const ReliefHeader& h, int mode,
                                       int which) {
  const double sx = h.xStep, sy = h.yStep, C = h.columns, R = h.rows;
  if (mode == 2) {
    // The corners as grid indices, so that each limit below keeps opposite corners at least one
    // index apart.
    const ReliefExcerptRect g{ReliefExcerptShown(r, h, 2, 0), ReliefExcerptShown(r, h, 2, 1),
                              ReliefExcerptShown(r, h, 2, 2), ReliefExcerptShown(r, h, 2, 3)};
    switch (which) {
      case -2:
        return {1, C, 1};
      case -1:
        return {1, R, 1};
      case 0:
        return {0, g.x1 - 1, 1};
      case 1:
        return {0, g.y1 - 1, 1};
      case 2:
        return {g.x0 + 1, C - 1, 1};
      default:
        return {g.y0 + 1, R - 1, 1};
    }
  }
  // Mode 1 is mode 0 moved outwards by the half step it shows.
  const double hx = HalfX(h, mode), hy = HalfY(h, mode);
  const double ox = h.xOrigin, oy = h.yOrigin;
  switch (which) {
    case -2:
      // The step is doubled because a width change is split between both sides, which moves each
      // edge by one whole grid step.
      return {sx + 2 * hx, C * sx + 2 * hx, 2 * sx};
    case -1:
      return {sy + 2 * hy, R * sy + 2 * hy, 2 * sy};
    case 0:
      // Keeps x0 at least one step below x1, with both ends shifted by the half step that the
      // shown value carries.
      return {ox - hx, r.x1 - sx - hx, sx};
    case 1:
      return {oy - hy, r.y1 - sy - hy, sy};
    case 2:
      return {r.x0 + sx + hx, C * sx + ox + hx, sx};
    default:
      return {r.y0 + sy + hy, R * sy + oy + hy, sy};
  }
}

void ReliefExcerptApply(ReliefExcerptRect& r, const ReliefHeader& h, int mode, int which,
                        double value) {
  const double sx = h.xStep, sy = h.yStep;
  const double hx = HalfX(h, mode), hy = HalfY(h, mode);
  if (which == -2 || which == -1) {
    const bool wide = which == -2;
    // Brings the entry back to the grid point distance; the border share comes off twice, once per
    // side.
    const double mm = mode == 2 ? value * (wide ? sx : sy) : value - 2 * (wide ? hx : hy);
    double& lo = wide ? r.x0 : r.y0;
    double& hi = wide ? r.x1 : r.y1;
    // Negative when the size shrinks, which moves both edges inwards. In mode 1 with step 0.5,
    // entering 12.5 for corners 10 and 20 gives 12 mm, so grow is 1 and the corners become 9 and
    // 21.
    const double grow = (mm - (hi - lo)) / 2;
    lo -= grow;
    hi += grow;
    return;
  }
  switch (which) {
    case 0:
      r.x0 = mode == 2 ? h.xOrigin + value * sx : value + hx;
      break;
    case 1:
      r.y0 = mode == 2 ? h.yOrigin + value * sy : value + hy;
      break;
    case 2:
      r.x1 = mode == 2 ? h.xOrigin + value * sx : value - hx;
      break;
    default:
      r.y1 = mode == 2 ? h.yOrigin + value * sy : value - hy;
      break;
  }
}

}  // namespace pelo
