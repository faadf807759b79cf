#pragma once

#include <string_view>

#include "relief/relief_header.h"

namespace pelo {

// The planar outlines of the row, column, spiral, star, rectangle and ring
// strategies over a working rectangle (x1, y1)-(x2, y2) with stepover d,
// each written as a new outline file of moves and lines with z 0. Side 'A'
// runs from the outside in, any other side from the inside out. A stepover
// of 0 or less gives an empty file.

// Letters H, I, h, V, W, v (rows and columns), K, L (elliptic spirals, a the
// angular step in radians), M, O, N, P (radial stars), R (concentric
// rectangles), S (row pairs); J, X and unknown letters give an empty file.
void LineRowBuilder(char letter, char side, std::string_view outlineFile, float x1, float y1,
                    float x2, float y2, float d, float a);

// Letters k (concentric circles clipped to the rectangle, through the
// scratch file VekAR2.TMP) and t (concentric closed rectangles).
void RingBuilder(char letter, char side, std::string_view outlineFile, float x1, float y1, float x2,
                 float y2, float d);

// Slanted lines over the whole box into VekAR1.TMP, each a piece from the
// left edge to the right edge that falls (downward) or rises by d.
void SlantedLineBuilder(bool downward, const ReliefBox& box, float d);

}  // namespace pelo
