#pragma once

namespace pelo {

// Fills the slots of the toolkit with the relief dialogs' routines: the file
// dialog's preview box and library browser, and the picture services.
void InitReliefUiModule();

}  // namespace pelo
