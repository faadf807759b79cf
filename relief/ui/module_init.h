#pragma once

namespace pelo {

// Fills the slots of the toolkit with the relief dialogs' routines (the file
// dialog's preview box and library browser, the picture services, the mesh
// import's dialogs) and the slots through which the relief engine draws into
// the view (the spans of the contour crop).
void InitReliefUiModule();

}  // namespace pelo
