#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

class OutlineWriter;

// One continuous rectangular spiral over the rectangle into a new outline
// file of moves and lines with z 0. C: straight sides whose x and y steps
// are in proportion to the half sizes, so that all four sides reach the
// centre together, with quadratic Bezier corners; T: a spiral of rectangles
// with quarter-circle corners of radius R. Side 'A' runs from the outside
// in, any other side from the inside out. A colour above 0 also draws the
// outline in the view.
void RoundedSpiralBuilder(char letter, char side, std::string_view outlineFile,
                          const PathBounds2D& rect, float R, float d, std::int16_t colour = 0);

// The C spiral; sub-letter 'U' inward, 'T' outward.
void RectSpiralWriter(std::string_view outlineFile, std::int16_t colour, const PathBounds2D& rect,
                      char subLetter, float d);

// The T spiral from the outside in, over the rectangle inset on every side.
void RoundedRectSpiral(std::string_view outlineFile, std::int16_t colour, const PathBounds2D& rect,
                       char subLetter, float R, float inset, float d);

// The points after the start of the elliptic arc that starts at (x, y) at
// angle a0 (radians) and turns by sweep, at most 723 of them.
struct ArcPoint {
  double x, y;
};
void SpiralArcPoints(double x, double y, double a0, double sweep, double rx, double ry,
                     std::vector<ArcPoint>& points);

// The segment count of a Bezier corner: the larger of the rounded ratios of
// the two ends' lengths to d, limited to 2..100.
int BezierCornerSegments(double inLength, double outLength, double d);

}  // namespace pelo
