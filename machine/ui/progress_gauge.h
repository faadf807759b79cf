#pragma once
#include "dialogs/panels.h"

namespace pelo {

// A gauge of value against maximum in the area's rectangle: the filled
// part white, the rest light grey, the value with 2 decimals centred in it.
void DrawProgressBar(const ClickArea& area, float maximum, float value);

}  // namespace pelo
