#pragma once
// The outline of a cutter as the tool panels draw it: a list of points in
// millimetres (x from the axis, z above the tip), mirrored about the axis,
// scaled into a panel rectangle that also shows the material block and, on
// request, the pass lines. Computed on a copy: the caller's record is never
// changed.
#include <cstdint>
#include <vector>

#include "platform/tool_record.h"

namespace pelo {

struct ProfilePoint {
  double x = 0, z = 0;
};
struct ProfilePixel {
  int x = 0, y = 0;
};

struct ToolProfile {
  // The copy the panel works on, its values made finite.
  ToolRecord tool{};
  // The cutting radius at the plunge depth ("Res:").
  double cuttingRadius = 0;
  // False when the shank radius is not above 0: only the box is drawn.
  bool hasCutter = false;
  int xc = 0, yb = 0, yt = 0;
  // Pixels per millimetre and the drawing height in millimetres.
  double scale = 0, height = 0;
  // Top edge of the material block.
  int materialTop = 0;
  std::vector<ProfilePoint> points;
  std::vector<ProfilePixel> pixels;
  // Screen rows of the pass lines (profile mode 2 only).
  std::vector<int> passLines;
};

// mode: 0 and 1 the basic panel, 2 with pass lines, 3 the small preset box.
ToolProfile ComputeToolProfile(int x1, int y1, int x2, int y2, const ToolRecord& tool, int mode);

}  // namespace pelo
