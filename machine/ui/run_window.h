#pragma once

namespace pelo {

// Fills the run display slots with the toolkit panels: the run window at
// the right edge of the screen and the job summary panel.
void InstallRunDisplay();

}  // namespace pelo
