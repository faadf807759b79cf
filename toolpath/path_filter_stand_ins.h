#pragma once

#include <cstdint>

#include "platform/error_state.h"

// The least form of the dialog and view services that the path filters call,
// until the Esc check, the progress bar and the world drawing are built.
// Each stands for the routine of the same name outside this namespace.
namespace pelo::pathfilter {

// Answers whether the user pressed Esc and confirmed the stop; tests set it.
// Without a hook nothing ever stops.
inline bool (*EscConfirmedHook)() = nullptr;

// True (and ErrorState 1) when the user stopped the operation.
inline bool CheckEscAbort() {
  if (EscConfirmedHook == nullptr || !EscConfirmedHook()) return false;
  ErrorState = 1;
  return true;
}

inline void ProgressStart(std::int32_t /*total*/) {}
inline void ProgressStep(std::int32_t /*position*/) {}

// World drawing on the view: nothing is drawn yet.
inline void WorldMoveTo(float /*x*/, float /*y*/) {}
inline void WorldLineTo(float /*x*/, float /*y*/) {}
inline void DrawSquareMarker2(int /*halfSize*/, float /*x*/, float /*y*/) {}
inline void DrawMarker(int /*symbol*/, float /*x*/, float /*y*/) {}
inline void RedrawMode(int /*mode*/) {}

}  // namespace pelo::pathfilter
