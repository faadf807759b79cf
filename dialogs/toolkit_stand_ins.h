#pragma once
// The least form of the services that the toolkit calls and that other
// branches of the program build: the tracking step of the view, text cells,
// the calculator, the view mapping, and the shell's state globals. Each
// stands for the routine of the same name outside this namespace; the real
// ones replace them as they land.
#include <cstdint>
#include <string>

#include "platform/main_window.h"
#include "platform/path_record.h"

namespace pelo::dlgstandin {

// The shell's command number, work mode and menu state flags.
inline std::int16_t CommandNumber = 0;
inline std::uint16_t WorkMode = 1;
inline std::uint8_t MenuStateFlags = 0;
// The menu mode of the shell (1 side menu, 2 icon panel, 3 both).
inline std::uint8_t MenuMode = 1;

// The world mapping of the view.
inline float ScaleX = 1, ScaleY = 1, WorldMinX = 0, WorldMinY = 0, WorldMaxX = 0, WorldMaxY = 0,
             PendingX = 0, PendingY = 0;

// The tracking state: the world point under the cursor and the last key.
inline PathRecord2D CursorPoint{};
inline std::uint8_t ViewKey = 255;
inline std::uint8_t ViewExtKey = 0;

// One tracking step over dialogs: mouse and one waiting key (Enter, J, O
// and Y count as the left button, Esc and N as the right one and set
// ErrorState 1, F2 as the middle one); the cursor is drawn at the mouse.
void TrackCursor();
// The same in the view; the world point is the screen point.
void TrackViewCursor();
// Waits, pumping messages, until no mouse button is down.
void WaitMouseUp();
void CursorEnteredView(std::uint8_t& state);
void ShowContextHelp();
void Beep(int frequency);
void DrawWorldRect(const PathBounds2D& box);

// Text cells of 8 by 16 pixels.
void TextCellOut(int col, int row, const std::string& s, ColorCode backColor, ColorCode textColor,
                 bool inverse);

bool CentisecondTimerElapsed(std::int16_t& last, int interval);
// The calculator; the stand-in gives no result.
void Calculator(std::string& result);

std::int16_t PenTextColor(int pen);

// A number right-aligned in width characters with that many decimals.
void RealToStr(int width, int decimals, std::string& text, double value);

}  // namespace pelo::dlgstandin
