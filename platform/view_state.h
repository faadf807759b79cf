#pragma once
// What the view remembers between two commands: the world window and its
// scale, the pen of the world drawing, the cursor and the last tracking
// step.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

inline float WorldMinX = 0, WorldMinY = 0, WorldMaxX = 40, WorldMaxY = 30;
// Pixels per world unit; ScaleX = ScaleY / PixelAspect.
inline float ScaleX = 1, ScaleY = 1;
inline PathBounds2D LastFitRect{};
// The end of the last move or line, in world coordinates.
inline float PendingX = 0, PendingY = 0;
// The next visible line first moves the screen pen to its clipped start.
inline std::uint8_t MovePending = 1;
// 11 after a move, 10 after a line.
inline std::uint8_t LastWorldOp = 11;
// 0 no point markers; 1 and 2 mark single points (2 also 3D points).
inline std::uint8_t PointMarkMode = 0;

struct CursorOffset {
  std::int16_t dx, dy;
};

// Low 7 bits: 0, 1 crosshair; 2 no pointer; 3 marker box; 4 arrow pointer;
// 5..13 cross pointer; 14 relief pointer; 126 help pointer; 127 XOR arrow.
inline std::uint8_t CursorType = 0;
inline std::uint8_t DefaultCursorType = 0;
inline std::uint8_t CursorTypeShown = 0;
inline std::uint8_t CursorShown = 0;
inline std::int16_t CrossX = 0, CrossY = 0;
// Line pattern of the crosshair; 0x7070 shows the arrow pointer instead.
inline std::uint16_t CrosshairPattern = 0xFFFF;
// The round cursor: its radius in pixels and 40 points around the cursor
// (the first at (radius, 0)), computed by the view.
inline std::int16_t CursorRadiusPx = 0;
inline CursorOffset CursorCircle[40] = {};
// Half size of the box cursor in pixels, 0 for none.
inline std::int16_t BoxCursorHalfSize = 0;
// Half sizes of the small marker box.
inline std::uint8_t MarkerHalfSizeX = 10, MarkerHalfSizeY = 10;

// The world point under the cursor after the last tracking step (type 0).
inline PathRecord2D CursorPoint{0, 0, 0};
// The key code of the last tracking step, 255 for none; ViewExtKey says it
// came from an extended key.
inline std::uint8_t ViewKey = 255;
inline std::uint8_t ViewExtKey = 0;
// Radius of the round cursor in world units (0 none).
inline float CursorRadiusWorld = 0;
// Zooming at the cursor is allowed; the machine set-up screen clears it.
inline std::uint8_t ZoomEnabled = 1;
// The coordinate field is shown while this is negative.
inline std::int16_t CoordDisplayFlag = 0;
// 1 simple beep, 2 warning sound, 3 silent, 0 no beep.
inline std::uint8_t SoundMode = 1;
// The menu layer marks help as available for F9.
inline std::uint8_t HelpAvailable = 0;

// Grid lines in the work area; set with the colour scheme.
inline std::uint8_t GridLinesShown = 0;
// The guide colour of the character-set browser; set with the colour scheme.
inline std::int16_t CharsetGuideColor = 5;

}  // namespace pelo
