#pragma once

#include <functional>

namespace pelo {

// An elliptic spiral about a centre that advances by the pitch per turn:
// the larger radius changes by pitch / (2 pi) per radian, the smaller in
// proportion, so that both reach the centre together.
struct EllipticSpiral {
  double cx = 0, cy = 0;
  double rx = 0, ry = 0;  // outer radii
  double pitch = 0;
  // A fixed angular step in radians; 0.0018326 (0.105 degrees) or less
  // selects the automatic step chord / (mean current radius), at most
  // 15 degrees, recomputed after every point.
  double angleStep = 0;
  double chord = 0.5;
  // Outside in, clockwise, from the outer radii down to the centre; else
  // inside out, counter-clockwise, from radii pitch / 2 up to the outer x
  // radius, closed by one full turn at the radii reached.
  bool inward = true;
  // Inward only: one full turn at the outer radii before the spiral.
  bool outerRing = true;
};

// The chord of the automatic step for a stepover and a box: ten times the
// larger of the stepover and a thousandth of width plus height, at most 0.5.
double SpiralChord(double pitch, double width, double height);

// Calls point for every point of the spiral in order; nothing for a pitch
// of 0 or less.
void TraceEllipticSpiral(const EllipticSpiral& spiral,
                         const std::function<void(double x, double y)>& point);

}  // namespace pelo
