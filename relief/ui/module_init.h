#pragma once

namespace pelo {

// Fills the slots through which the relief engine draws into the view: the
// spans of the contour crop.
void InitReliefUiModule();

}  // namespace pelo
