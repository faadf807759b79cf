#pragma once
// Small reliefs and path files written by the tests of draping, depth
// layers, dispatch and the layer drivers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"

namespace pelo::test {

// A 16-bit relief of rows x columns at the given pitch from origin (0, 0):
// height(x, y) in mm, NAN for a cell without height.
inline void WriteSurface16(const std::string& name, int rows, int columns, float pitch,
                           const std::function<double(double x, double y)>& height,
                           float zStep = 0.001f) {
  ReliefRaster r;
  ReliefHeaderInit(r.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns),
                   0, 0, pitch, pitch, zStep, 0, 0, 0, "Test");
  ASSERT_TRUE(AllocReliefRows(r));
  int lo = 32767, hi = -32767;
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < columns; ++c) {
      const double h = height(c * pitch, (rows - 1 - row) * pitch);
      if (std::isnan(h)) continue;
      const int raw = static_cast<int>(std::lround(h / zStep));
      r.rows[row][c] = static_cast<std::int16_t>(raw);
      lo = std::min(lo, raw);
      hi = std::max(hi, raw);
    }
  r.header.rawMin = static_cast<std::int16_t>(lo);
  r.header.rawMax = static_cast<std::int16_t>(hi);
  r.header.zMin = lo * zStep;
  r.header.zMax = hi * zStep;
  SaveRelief16(r, name, false);
  ASSERT_EQ(OperationState, 0);
}

inline PathRecord Move(float x, float y) {
  return PathRecord{kPathMove, x, y, 0};
}
inline PathRecord Line(float x, float y) {
  return PathRecord{kPathDraw, x, y, 0};
}
inline PathRecord Point(float x, float y, float z) {
  return PathRecord{kPathDraw3D, x, y, z};
}

}  // namespace pelo::test
