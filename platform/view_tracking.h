#pragma once
// One tracking step of the view: the mouse as a world point (snapped to the
// grid when it is shown), the XOR crosshair, the coordinate field, keys
// turned into key codes and simulated buttons, zoom by 1.5 around the
// cursor on F7, F8 and the wheel, and panning with Shift at the view's
// edges. Beside it the small waits and the two feedback sounds.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// The world point under the cursor after the last tracking step (type 0).
extern PathRecord2D CursorPoint;
// The key code of the last tracking step, 255 for none; ViewExtKey says it
// came from an extended key.
extern std::uint8_t ViewKey;
extern std::uint8_t ViewExtKey;
// Radius of the round cursor in world units (0 none).
extern float CursorRadiusWorld;
// Zooming at the cursor is allowed; the machine set-up screen clears it.
extern std::uint8_t ZoomEnabled;
// The coordinate field is shown while this is negative.
extern std::int16_t CoordDisplayFlag;
// 1 simple beep, 2 warning sound, 3 silent, 0 no beep.
extern std::uint8_t SoundMode;
// The menu layer marks help as available for F9.
extern std::uint8_t HelpAvailable;

void TrackViewCursor();
// TrackViewCursor without wheel zoom, panning and coordinate field, for
// dialogs over the view.
void TrackCursor();
void ViewKeyHandler(std::int16_t& x, std::int16_t& y);
void ZoomAtCursor(bool zoomIn);
void PanToCursor();
void DrawCoordBox(bool withLabels);
void CursorEnteredView(std::int16_t& state);
void BuildCursorCircle();
void ShowContextHelp();
void WaitMouseUp();
void WaitKeyOrTimeout(int milliseconds);
bool WaitYesNo();
std::uint8_t PollMouseButtons();
void Beep();
void SignalEvent();

}  // namespace pelo
