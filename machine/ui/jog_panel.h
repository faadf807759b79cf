#pragma once

namespace pelo {

// Fills the jog window slot with the toolkit panel at the right edge of
// the screen.
void InstallJogPanel();

}  // namespace pelo
