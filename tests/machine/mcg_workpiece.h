#pragma once
// A workpiece on the table of the simulated LANG MCG machine, in mm of
// machine coordinates (Z grows downwards, the material lies below the
// surface): a plate that rises slowly towards +X with a round bump on it,
// a rectangular and a round block standing on the plate, a bore into it and
// a tool-length sensor at the edge of the table. Outside the plate there is
// nothing down to the end of Z.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tests/machine/mcg_simulator.h"

namespace pelo::test {

struct McgWorkpiece {
  double plateX0 = 20, plateY0 = 20, plateX1 = 380, plateY1 = 280;
  double plateZ = 30, tilt = 0.02;  // Z at X 0, and the rise per mm of X
  double bumpX = 100, bumpY = 100, bumpRadius = 30, bumpHeight = 8;
  double blockX0 = 200, blockY0 = 50, blockX1 = 260, blockY1 = 90, blockTop = 20;
  double roundX = 300, roundY = 150, roundRadius = 25, roundTop = 18;
  double boreX = 200, boreY = 200, boreRadius = 10, boreBottom = 40;
  double sensorX = 430, sensorY = 30, sensorRadius = 5, sensorTop = 12.345;

  static bool InCircle(double x, double y, double cx, double cy, double r) {
    return std::hypot(x - cx, y - cy) < r;
  }
  // The plate with its bump, where the blocks and the bore do not change it.
  double plate(double x, double y) const {
    double z = plateZ - tilt * x;
    const double r = std::hypot(x - bumpX, y - bumpY);
    if (r < bumpRadius) z -= bumpHeight * 0.5 * (1 + std::cos(std::numbers::pi * r / bumpRadius));
    return z;
  }
  // The surface Z at (x, y); 1e6 where nothing is.
  double surface(double x, double y) const {
    if (InCircle(x, y, sensorX, sensorY, sensorRadius)) return sensorTop;
    if (x < plateX0 || x > plateX1 || y < plateY0 || y > plateY1) return 1e6;
    if (InCircle(x, y, boreX, boreY, boreRadius)) return boreBottom;
    if (x >= blockX0 && x <= blockX1 && y >= blockY0 && y <= blockY1) return blockTop;
    if (InCircle(x, y, roundX, roundY, roundRadius)) return roundTop;
    return plate(x, y);
  }
  // The surface for the simulator, in steps of `step` mm.
  McgSimulator::SurfaceDepth depth(double step) const {
    return [w = *this, step](std::int32_t x, std::int32_t y) {
      const double z = w.surface(x * step, y * step) / step;
      return static_cast<std::int32_t>(std::lround(std::fmin(z, 8e6)));
    };
  }
};

}  // namespace pelo::test
