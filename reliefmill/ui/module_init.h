#pragma once

namespace pelo {

// Fills the dialog and caption slots of the relief milling jobs.
void InitReliefmillUiModule();

}  // namespace pelo
