/*
 * Turns key presses into the mouse-button codes that polling dialog loops test, tracks the cursor,
 * and supplies small drawing, timing and number-formatting helpers. A tracking pass reads the
 * mouse, then at most one key event, and leaves the outcome in shared globals such as
 * MouseButtons, ViewKey and ViewExtKey. Callers read those globals after each pass, since the
 * tracking functions return nothing.
 */
#include "dialogs/toolkit_stand_ins.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/clock.h"
#include "host/sound.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/view_cursor.h"
#include "platform/view_stand_ins.h"

namespace pelo::dlgstandin {

namespace {

// A zero byte announces a second byte, which goes into ViewKey unfolded with ViewExtKey set. Other
// keys are folded to upper case first, so 'j' and 'J' both give button code 2.
void HandleKey() {
  std::uint8_t key = ReadKey();
  if (key == 0) {
    key = ReadKey();
    ViewKey = key;
    ViewExtKey = 1;
    if (key == 60) MouseButtons = 1;
    return;
  }
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  ViewKey = key;
  if (key == 13 || key == 'J' || key == 'O' || key == 'Y') MouseButtons = 2;
  if (key == 27 || key == 'N') {
    MouseButtons = 4;
    ErrorState = 1;
  }
}

void Track() {
  std::int16_t x, y;
  ReadMouse(x, y);
  if (ViewState == 1) MouseButtons = 4;
  // Cleared before the key is read because HandleKey sets this flag but does not reset it. A
  // ViewKey of 255 marks a pass without a key.
  ViewExtKey = 0;
  if (KeyBuffer.count > 0)
    HandleKey();
  else
    ViewKey = 255;
  if (x != CrossX || y != CrossY || !CursorShown) {
    HideCursor();
    DrawCursorAt(x, y);
  }
  CursorPoint.type = 0;
  CursorPoint.x = static_cast<float>(x);
  CursorPoint.y = static_cast<float>(y);
}

}  // namespace

void TrackCursor() {
  Track();
}

void TrackViewCursor() {
  Track();
}

void WaitMouseUp() {
  PollMouse();
  while (MouseButtons != 0) {
    SleepMs(1);
    PollMouse();
  }
}

// The value 2 is set only when state was 0; other nonzero values survive while the cursor stays
// inside, so entry is reported once per visit.
void CursorEnteredView(std::uint8_t& state) {
  const int left = SidePanelRect.left + 10;
  const bool inside = CrossX >= left && CrossX <= SidePanelRect.right &&
                      CrossY >= SidePanelRect.top && CrossY <= SidePanelRect.bottom;
  if (!inside)
    state = 0;
  else if (state == 0)
    state = 2;
}

void ShowContextHelp() {
  if (HelpHook) HelpHook();
  ViewKey = 255;
}

void Beep(int /*frequency*/) {
  HostBeep(BeepKind::Simple);
}

void DrawWorldRect(const PathBounds2D& box) {
  const int x1 = static_cast<int>(std::lround(box.min.x));
  const int y1 = static_cast<int>(std::lround(box.min.y));
  const int x2 = static_cast<int>(std::lround(box.max.x));
  const int y2 = static_cast<int>(std::lround(box.max.y));
  ScreenMoveTo(x1, y1);
  ScreenLineTo(x2, y1);
  ScreenLineTo(x2, y2);
  ScreenLineTo(x1, y2);
  ScreenLineTo(x1, y1);
}

void TextCellOut(int col, int row, const std::string& s, ColorCode backColor, ColorCode textColor,
                 bool inverse) {
  if (s.empty()) return;
  if (inverse) std::swap(backColor, textColor);
  // Cells are 8 by 16 pixels: col 2, row 3 and "abc" fill x 16 to 39 and y 52 to 63.
  const int x1 = 8 * col, y1 = 16 * row + 4;
  const int x2 = x1 + 8 * static_cast<int>(s.size()) - 1, y2 = 16 * row + 15;
  if (backColor == kColorFace)
    FillBoxRGB(x1, y1, x2, y2, MakeRgb(192, 192, 200));
  else
    FillBoxRGB(x1, y1, x2, y2, ColorCodeToRGB(backColor));
  SetColor(textColor);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    if (c >= 32) TextOutChar(x1 + 8 * static_cast<int>(i), 16 * row + 5, s[i]);
  }
}

bool CentisecondTimerElapsed(std::int16_t& last, int interval) {
  const auto h = static_cast<std::int16_t>((Clock().NowMs() / 10) % 100);
  int d = h - last;
  // Undoes the wrap at 100: with last 95 and a reading of 5, -90 becomes 10. Differences stay
  // below 100, so interval has to be at most 99.
  if (d < 0) d += 100;
  if (d < interval) return false;
  last = h;
  return true;
}

void Calculator(std::string& result) {
  result.clear();
}

std::int16_t PenTextColor(int pen) {
  switch (standin::PenColorIndex(pen)) {
    case 7:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
      return 274;
    default:
      return 15;
  }
}

void RealToStr(int width, int decimals, std::string& text, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  text = buffer;
}

}  // namespace pelo::dlgstandin
