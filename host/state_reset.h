#pragma once

namespace pelo {

// Puts back what tests replace in the host: the clock, the beep and media
// sinks and the process starters. The backends a test program installs once
// (the fonts, the headless window) stay.
void ResetHostState();

}  // namespace pelo
