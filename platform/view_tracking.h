#pragma once
// One tracking step of the view: the mouse as a world point (snapped to the
// grid when it is shown), the XOR crosshair, the coordinate field, keys
// turned into key codes and simulated buttons, zoom by 1.5 around the
// cursor on F7, F8 and the wheel, and panning with Shift at the view's
// edges. Beside it the small waits and the two feedback sounds.
#include <cstdint>

#include "platform/path_record.h"
#include "platform/view_state.h"

namespace pelo {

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
