#pragma once
// The one check by which every long operation lets the user stop it: a
// waiting Esc asks message 29; yes sets ErrorState 1 and logs the stop under
// the current command. Any other waiting key is read and dropped.
namespace pelo {

bool CheckEscAbort();
bool CheckEscAbort2();
// For loops that draw into a clipped viewport: asks over the whole client
// area and puts the viewport back unless the user stopped (or the screen
// was resized under a viewport larger than it).
bool CheckEscAbortInViewport();

}  // namespace pelo
