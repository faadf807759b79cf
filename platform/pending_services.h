#pragma once
// The least form of platform routines that start-up, the command loop and
// the shutdown call but whose own work is built elsewhere: the world view
// mapping, zoom and cursor tracking of the view, the progress display, the
// undo generations and the window caption. Each does only what its callers
// rely on until its owner replaces it.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// View key handling: the last key read by TrackViewCursor, upper-cased (255
// none), and whether it was an extended key (then ViewKey is its scan code).
inline std::uint8_t ViewKey = 255;
inline std::uint8_t ViewExtKey = 0;
inline std::uint8_t ZoomEnabled = 1;
// Progress drawing allowed; set by the screen layout.
inline std::uint8_t ProgressEnabled = 0;

// Pumps messages and reads the mouse into CrossX, CrossY and MouseButtons
// and one waiting key into ViewKey / ViewExtKey. Enter, J, O and Y count as
// a left click (MouseButtons 2); Esc and N as the right button (4) with
// ErrorState 1.
void TrackViewCursor();
// Waits, pumping messages, until no mouse button is held.
void WaitMouseUp();
// The information sound, a beep when it cannot play.
void SignalEvent();
void ZoomAtCursor(bool zoomIn);
void SetWorldWindow(const PathBounds2D& box);
void WorldMoveTo(double x, double y);
void UpdateWindowTitle(int version);
void UndoFree();

}  // namespace pelo
