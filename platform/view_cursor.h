#pragma once
// The view cursor: a crosshair, marker box or arrow drawn in XOR over the
// view (so drawing it again at the same place erases it), or one of the
// system's pointers, by CursorType.
#include <cstdint>

#include "platform/main_window.h"
#include "platform/view_state.h"

namespace pelo {

void DrawCursorAt(int x, int y);
void HideCursor();
void DrawCursorMarkerBox(int x, int y);

}  // namespace pelo
