#pragma once
// The toolkit's Esc check, which start-up puts into the cancel slot of the
// platform: a waiting Esc asks message 29; yes sets ErrorState 1 and logs
// the stop under the current command. Any other waiting key is read and
// dropped. Engines never call it directly; they call CheckEscAbort.
#include "platform/cancel.h"

namespace pelo {

bool AskEscAbort();
bool CheckEscAbort2();
// For loops that draw into a clipped viewport: asks over the whole client
// area and puts the viewport back unless the user stopped (or the screen
// was resized under a viewport larger than it).
bool CheckEscAbortInViewport();

}  // namespace pelo
