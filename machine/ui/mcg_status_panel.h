#pragma once

namespace pelo {

// Fills the LANG MCG status window slots with a toolkit panel: the screen
// under it saved, a raised face with the caption "MCG-Übertragung".
void InstallMcgStatusPanel();

}  // namespace pelo
