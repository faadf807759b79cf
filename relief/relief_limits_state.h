#pragma once
// What the relief cutting commands reach in the layers above them.

namespace pelo {

// Empty slots draw nothing.
struct ReliefLimitsSlots {
  // A copied span of the contour crop: a line in colour 7 at screen row y
  // between the screen x of two columns of a relief grid.
  void (*drawRowSpan)(float originX, float stepX, int columnFrom, int columnTo,
                      int screenY) = nullptr;
  // A cell written by the rectangle interpolation, painted in the colour of
  // its raw height (file row counted from the top).
  void (*paintCell)(int column, int row, int raw) = nullptr;
};
inline ReliefLimitsSlots ReliefLimitsHooks;

}  // namespace pelo
