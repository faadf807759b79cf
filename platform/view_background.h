#pragma once
// The dress of the view before anything is drawn into it: the fill, the
// rulers along its top and left edges, the pen legend strip, and the work
// area (the sheet) with its grid lines, outline, margin frame, centre
// lines, origin mark and the user's frame file.
#include <cstdint>
#include <string>

#include "platform/view_state.h"

namespace pelo {

// The ruler step for a scale in pixels per world unit: the 1-2-5 step just
// below the world length of 96 pixels (above it when that is below 1), and
// the decimals its labels need.
void RulerStep(double scale, double& step, int& decimals);
// The absolute value with the decimals, trailing zeros and a trailing
// point removed.
std::string RulerLabel(double value, int decimals);

void ClearView();
void DrawWorkArea();
void DrawWorkAreaFrame(bool withDetails);
// The four margins of the frame settings in world units.
void FrameMargins(float& left, float& bottom, float& right, float& top);

}  // namespace pelo
