#pragma once

namespace pelo {

// The shared Esc check of the dialog toolkit unless a test installs its own
// answer here (true: the user asked to stop and confirmed).
inline bool (*OffsetEscConfirmedHook)() = nullptr;

// True (and ErrorState 1) when the user stopped the computation.
bool OffsetCheckEscAbort();

}  // namespace pelo
