#include "reliefmill/elliptic_spiral.h"

#include <algorithm>
#include <cmath>

namespace pelo {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kAutoStepLimit = 0.0018326;
constexpr double kMaxAutoStep = 0.2617994;  // 15 degrees

double WrapAngle(double a) {
  while (a >= kTwoPi) a -= kTwoPi;
  while (a < 0) a += kTwoPi;
  return a;
}

}  // namespace

double SpiralChord(double pitch, double width, double height) {
  return std::min(10.0 * std::max(pitch, (width + height) / 1000.0), 0.5);
}

void TraceEllipticSpiral(const EllipticSpiral& s,
                         const std::function<void(double x, double y)>& point) {
  if (!(s.pitch > 0) || s.rx < 0 || s.ry < 0) return;
  const bool fixed = s.angleStep > kAutoStepLimit;
  // Radius change per radian of the larger and the smaller radius.
  const double larger = std::max(s.rx, s.ry);
  const double perRadian = s.pitch / kTwoPi;
  const double ratio = larger > 0 ? std::min(s.rx, s.ry) / larger : 1.0;
  const double drx = s.rx >= s.ry ? perRadian : perRadian * ratio;
  const double dry = s.rx >= s.ry ? perRadian * ratio : perRadian;
  auto stepFor = [&](double rx, double ry) {
    if (fixed) return s.angleStep;
    const double sum = rx + ry;
    return sum > 0 ? std::min(2.0 * s.chord / sum, kMaxAutoStep) : kMaxAutoStep;
  };
  auto at = [&](double rx, double ry, double phi) {
    point(s.cx + rx * std::cos(phi), s.cy + ry * std::sin(phi));
  };
  // One full turn at fixed radii: the points until the steps sum to 2 pi.
  auto ring = [&](double rx, double ry, double phi, double sign) {
    const double step = stepFor(rx, ry);
    // Counted, and a step given in single precision that falls short of an
    // even division by a rounding error adds no point on top of the first.
    for (long k = 0; k * step < kTwoPi * (1 - 1e-6); ++k) {
      at(rx, ry, phi);
      phi = WrapAngle(phi + sign * step);
    }
  };

  double phi = 0;
  if (s.inward) {
    if (s.outerRing) ring(s.rx, s.ry, 0, -1);
    double rx = s.rx, ry = s.ry;
    // A zero outer x radius never shrinks; the y radius ends that spiral.
    while (drx > 0 ? rx >= 0 : ry >= 0) {
      at(rx, ry, phi);
      const double step = stepFor(rx, ry);
      phi = WrapAngle(phi - step);
      rx -= drx * step;
      ry -= dry * step;
    }
  } else {
    double rx = s.pitch / 2, ry = s.pitch / 2;
    while (rx < s.rx) {
      at(rx, ry, phi);
      const double step = stepFor(rx, ry);
      phi = WrapAngle(phi + step);
      rx += drx * step;
      ry += dry * step;
    }
    ring(rx, ry, phi, 1);
  }
}

}  // namespace pelo
