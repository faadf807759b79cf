#pragma once

#include <cstdint>

#include "platform/error_state.h"
#include "platform/progress_bar.h"
#include "platform/world_view.h"

// The dialog and view services that the path filters call, in one place,
// passed on to the platform as the toolkit's passed-on services do.
namespace pelo::pathfilter {

inline void ProgressStart(std::int32_t total) {
  pelo::ProgressStart(total);
}
inline void ProgressStep(std::int32_t position) {
  pelo::ProgressStep(position);
}

inline void WorldMoveTo(float x, float y) {
  pelo::WorldMoveTo(x, y);
}
inline void WorldLineTo(float x, float y) {
  pelo::WorldLineTo(x, y);
}
inline void DrawMarker(int symbol, float x, float y) {
  pelo::DrawMarker(symbol, x, y);
}
inline void DrawSquareMarker2(int halfSize, float x, float y) {
  pelo::DrawSquareMarker(halfSize, x, y);
}

}  // namespace pelo::pathfilter
