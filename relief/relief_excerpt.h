#pragma once
// The values of the excerpt rectangle as the excerpt dialog shows and edits
// them. The rectangle is always held at the grid points in millimetres;
// unit mode 1 only shows it half a step outside (the cell borders) and takes
// values entered there back to the grid points; mode 2 shows grid indices.
#include <string>

#include "relief/relief_header.h"

namespace pelo {

struct ReliefExcerptRect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Which value: -2 width, -1 height, 0 x0, 1 y0, 2 x1, 3 y1.
double ReliefExcerptShown(const ReliefExcerptRect& rect, const ReliefHeader& header, int mode,
                          int which);
// The shown value as text: 3 decimals in modes 0 and 1, whole in mode 2.
std::string ReliefExcerptValueText(double value, int mode);

struct ReliefExcerptRange {
  double low = 0, high = 0, step = 0;
};
// The editing range of a value, in the unit of the mode.
ReliefExcerptRange ReliefExcerptLimits(const ReliefExcerptRect& rect, const ReliefHeader& header,
                                       int mode, int which);

// Applies a value entered in the unit of the mode; width and height keep the
// centre.
void ReliefExcerptApply(ReliefExcerptRect& rect, const ReliefHeader& header, int mode, int which,
                        double value);

}  // namespace pelo
