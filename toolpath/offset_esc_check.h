#pragma once

namespace pelo {

// Stand-in for the shared Esc check of the dialog toolkit until it exists:
// the hook answers whether the user asked to stop and confirmed it. Without a
// hook nothing ever stops.
inline bool (*OffsetEscConfirmedHook)() = nullptr;

// True (and ErrorState 1) when the user stopped the computation.
bool OffsetCheckEscAbort();

}  // namespace pelo
