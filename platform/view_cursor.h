#pragma once
// The view cursor: a crosshair, marker box or arrow drawn in XOR over the
// view (so drawing it again at the same place erases it), or one of the
// system's pointers, by CursorType.
#include <cstdint>

#include "platform/main_window.h"

namespace pelo {

// Low 7 bits: 0, 1 crosshair; 2 no pointer; 3 marker box; 4 arrow pointer;
// 5..13 cross pointer; 14 relief pointer; 126 help pointer; 127 XOR arrow.
extern std::uint8_t CursorType;
extern std::uint8_t DefaultCursorType;
extern std::uint8_t CursorTypeShown;
extern std::uint8_t CursorShown;
extern std::int16_t CrossX, CrossY;
// Line pattern of the crosshair; 0x7070 shows the arrow pointer instead.
extern std::uint16_t CrosshairPattern;

struct CursorOffset {
  std::int16_t dx, dy;
};
// The round cursor: its radius in pixels and 40 points around the cursor
// (the first at (radius, 0)), computed by the view.
extern std::int16_t CursorRadiusPx;
extern CursorOffset CursorCircle[40];
// Half size of the box cursor in pixels, 0 for none.
extern std::int16_t BoxCursorHalfSize;
// Half sizes of the small marker box.
extern std::uint8_t MarkerHalfSizeX, MarkerHalfSizeY;

void DrawCursorAt(int x, int y);
void HideCursor();
void DrawCursorMarkerBox(int x, int y);

}  // namespace pelo
