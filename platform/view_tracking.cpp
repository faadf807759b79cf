/*
 * Turns raw mouse and keyboard state into the world point under the cursor, a key code and
 * simulated mouse buttons, all left in shared globals. Both tracking steps begin with ReadInput,
 * which can already zoom through ViewKeyHandler; they then convert the mouse to world coordinates,
 * snap it, store CursorPoint and redraw the crosshair. Zooming and panning centre the world window
 * on the stored CursorPoint and then move the mouse to match. The wait functions poll keys and
 * buttons themselves, without a tracking step.
 */
#include "platform/view_tracking.h"
#include "platform/cancel.h"
#include "platform/key_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/clock.h"
#include "host/sound.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/session_state.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr ColorRef kCoordFieldRGB = MakeRgb(220, 220, 255);
constexpr double kZoomFactor = 1.5;
// Floor for half the window's width and height in world units, so that repeated zooming in never
// shrinks the window to nothing.
constexpr double kMinHalfSize = 0.001;

// Letters of the keys whose scan codes are 16-25, 30-38 and 44-50.
constexpr const char* kRowQ = "QWERTYUIOP";
constexpr const char* kRowA = "ASDFGHJKL";
constexpr const char* kRowZ = "ZXCVBNM";

std::uint8_t UpperCase(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// Bit 7 of CursorType is masked off, so the arrow is recognised with or without it.
bool CursorIsArrow() {
  return (CursorType & 127) == 4;
}

// Rounds to the nearest multiple of each step; by default nearbyint sends halves to the even
// multiple, so with a step of 10, 25 becomes 20 and 35 becomes 40.
void SnapToGrid(float& x, float& y) {
  x = static_cast<float>(std::nearbyint(x / GridStepX) * GridStepX);
  y = static_cast<float>(std::nearbyint(y / GridStepY) * GridStepY);
}

// The coordinate as the field shows it: 8 characters, fewer decimals the
// larger the value.
std::string CoordText(float v) {
  const double r = std::nearbyint(v);
  // The rounded value picks the decimals, so 9.7 counts as 10 and is shown with four of them, as
  // 9.7000.
  const int decimals = r < 10 ? 5 : r < 100 ? 4 : r < 1000 ? 3 : 2;
  char text[48];
  std::snprintf(text, sizeof text, "%8.*f", decimals, static_cast<double>(v));
  return text;
}

void WriteCoord(int x, float value) {
  const int y = SidePanelRect.top + 4;
  // The old number goes first: text is drawn without a background.
  FillBoxRGB(x, SidePanelRect.top + 1, x + 62, SidePanelRect.top + 15, kCoordFieldRGB);
  SetColor(kColorBlack);
  TextOutStd(x, y, CoordText(value));
}

// Lets the pointer overshoot the view by up to 5 pixels at the left, top and bottom. The real
// mouse is moved only when a coordinate had to change.
void ClampMouse(std::int16_t& x, std::int16_t& y) {
  const int cx = std::clamp<int>(x, -5, ScreenMaxX);
  const int cy = std::clamp<int>(y, -5, ViewRect.bottom + 5);
  if (cx != x || cy != y) {
    x = static_cast<std::int16_t>(cx);
    y = static_cast<std::int16_t>(cy);
    SetMousePos(cx, cy);
  }
}

void MoveCrosshair(int sx, int sy) {
  if (CursorShown && sx == CrossX && sy == CrossY) return;
  HideCursor();
  DrawCursorAt(sx, sy);
}

// The shift down, in pixels, is added before clamping, so the result still lies within ViewRect.
void ClampedMouseTo(float x, float y, int down) {
  std::int32_t sx, sy;
  WorldToScreen32(x, y, sx, sy);
  sx = std::clamp<std::int32_t>(sx, ViewRect.left, ViewRect.right);
  sy = std::clamp<std::int32_t>(sy + down, ViewRect.top, ViewRect.bottom);
  SetMousePos(sx, sy);
}

// The common start of both tracking steps: mouse, keys and the world point.
void ReadInput(std::int16_t& mx, std::int16_t& my) {
  ReadMouse(mx, my);
  // A requested redraw is reported as button 4, the value Esc and N also give, and replaces
  // whatever buttons were read.
  if (ViewState == 1) MouseButtons = 4;
  ViewExtKey = 0;
  if (KeyPressed())
    ViewKeyHandler(mx, my);
  else
    ViewKey = 255;
}

}  // namespace

// A first byte of 0 announces an extended key, whose scan code is fetched by a second ReadKey. x
// and y are the mouse position and may come back clamped.
void ViewKeyHandler(std::int16_t& x, std::int16_t& y) {
  std::uint8_t key = UpperCase(ReadKey());
  if (key != 0) {
    ViewKey = key;
    switch (key) {
      case 2:
        LogLineTimed("***MARKE***");
        break;
      case kEnter:
      case 'J':
      case 'O':
      case 'Y':
        MouseButtons = 2;
        break;
      case kEsc:
      case 'N':
        MouseButtons = 4;
        ErrorState = 1;
        NoteUserStop();
        break;
      default:
        break;
    }
  } else {
    ViewExtKey = 1;
    key = ReadKey();
    // Cursor keys pass on their scan code unchanged; ViewExtKey tells them from plain characters
    // with the same code.
    if (IsCursorKeyScan(key)) {
      ViewKey = key;
    } else {
      switch (key) {
        case 8:
        case kScanF1:
        case kScanF3:
        case kScanF4:
        case kScanF6:
        case kScanDel:
          ViewKey = key;
          break;
        case kScanF2:
          ViewKey = kScanF2;
          MouseButtons = 1;
          break;
        case kScanF5:
          ViewKey = kScanF5;
          MouseButtons = 8;
          break;
        case kScanF7:
        case kScanF8:
          // The zoom is done here, so the key is reported as none and the caller does not act on
          // it again.
          ZoomAtCursor(key == kScanF7);
          ViewKey = 255;
          break;
        case kScanF9:
          if (HelpAvailable) ShowContextHelp();
          break;
        default:
          // Letters and digits become their ASCII code plus 128, which sets them apart from the
          // same key typed plainly: scan code 30 gives 128 + 65 = 193, and 120 gives 128 + 49 =
          // 177.
          if (key >= 16 && key <= 25)
            ViewKey = static_cast<std::uint8_t>(128 + kRowQ[key - 16]);
          else if (key >= 30 && key <= 38)
            ViewKey = static_cast<std::uint8_t>(128 + kRowA[key - 30]);
          else if (key >= 44 && key <= 50)
            ViewKey = static_cast<std::uint8_t>(128 + kRowZ[key - 44]);
          else if (key >= 120 && key <= 128)
            ViewKey = static_cast<std::uint8_t>(128 + '1' + (key - 120));
          else if (key == 129)
            ViewKey = 128 + '0';
          else
            ViewKey = 255;
          break;
      }
    }
  }
  ClampMouse(x, y);
}

void TrackViewCursor() {
  std::int16_t mx, my;
  ReadInput(mx, my);
  // Only the sign of the wheel counts, one zoom step per tracking step. The centre is the
  // CursorPoint of the previous step, as the new one is not computed yet.
  if (WheelDelta < 0)
    ZoomAtCursor(false);
  else if (WheelDelta > 0)
    ZoomAtCursor(true);
  WheelDelta = 0;
  int sx = mx, sy = my;
  float x, y;
  ScreenToWorld(sx, sy, x, y);
  if (GridShown && !CursorIsArrow() && sx < ViewRect.right && sy >= ViewRect.top) {
    SnapToGrid(x, y);
    std::int32_t gx, gy;
    WorldToScreen32(x, y, gx, gy);
    // The screen position is taken back from the snapped point, so that the crosshair stands on
    // the grid point that CursorPoint reports.
    sx = gx;
    sy = gy;
  }
  CursorPoint = {0, x, y};
  const bool shift = (MouseKeyFlags & 4) != 0;
  // Tests the raw mouse, since snapping could pull the position away from the edge. Each side pans
  // only while some of the work area lies beyond the window's opposite edge: with WorkArea.min.x
  // at 0, panning left stops once WorldMaxX is 0 or less.
  if (shift && ((std::abs(mx - ViewRect.left) <= 2 && WorkArea.min.x < WorldMaxX) ||
                (std::abs(mx - ViewRect.right) <= 2 && WorkArea.max.x > WorldMinX) ||
                (std::abs(my - ViewRect.bottom) <= 2 && WorkArea.min.y < WorldMaxY) ||
                (std::abs(my - ViewRect.top) <= 2 && WorkArea.max.y > WorldMinY))) {
    PanToCursor();
    return;
  }
  if (CoordDisplayFlag < 0 && !CursorIsArrow()) {
    if (!CursorShown) DrawCoordBox(true);
    // Only the number whose axis moved is rewritten; if the cursor was hidden, both are, because
    // the box has just been redrawn without numbers.
    const bool xChanged = !CursorShown || sx != CrossX;
    const bool yChanged = !CursorShown || sy != CrossY;
    if (xChanged || yChanged) HideCursor();
    if (xChanged) WriteCoord(SidePanelX + 16, CursorPoint.x);
    if (yChanged) WriteCoord(SidePanelX + 88, CursorPoint.y);
  }
  MoveCrosshair(sx, sy);
}

// Keys still pass through ViewKeyHandler, so F7 and F8 zoom here too. Snapping is bounded by
// SidePanelX and WorkTop instead of ViewRect.
void TrackCursor() {
  std::int16_t mx, my;
  ReadInput(mx, my);
  int sx = mx, sy = my;
  float x, y;
  ScreenToWorld(sx, sy, x, y);
  if (GridShown && !CursorIsArrow() && sx < SidePanelX && sy >= WorkTop) {
    SnapToGrid(x, y);
    std::int32_t gx, gy;
    WorldToScreen32(x, y, gx, gy);
    sx = gx;
    sy = gy;
  }
  CursorPoint = {0, x, y};
  MoveCrosshair(sx, sy);
}

void ZoomAtCursor(bool zoomIn) {
  const auto mode = WorkMode;
  if (!ZoomEnabled || mode == 2 || mode == 4 || mode == 99 || DisplayType == 6) return;
  // Half sizes around the new centre: a window 40 wide zoomed in at x = 10 gets 20 / 1.5 = 13.33,
  // thus runs from -3.33 to 23.33.
  double w = (static_cast<double>(WorldMaxX) - WorldMinX) / 2;
  double h = (static_cast<double>(WorldMaxY) - WorldMinY) / 2;
  if (zoomIn) {
    w = std::max(w / kZoomFactor, kMinHalfSize);
    h = std::max(h / kZoomFactor, kMinHalfSize);
  } else {
    w *= kZoomFactor;
    h *= kZoomFactor;
  }
  const double cx = CursorPoint.x, cy = CursorPoint.y;
  SetWorldWindow(PathBounds2D{{0, static_cast<float>(cx - w), static_cast<float>(cy - h)},
                              {0, static_cast<float>(cx + w), static_cast<float>(cy + h)}});
  // Other display types get the new window too, but no redraw from here.
  switch (DisplayType) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 14:
    case 23:
      if (ZoomRedrawHook) ZoomRedrawHook();
      break;
    default:
      break;
  }
  // Must follow SetWorldWindow, because the cursor's world point now has another screen position.
  ClampedMouseTo(CursorPoint.x, CursorPoint.y, ViewMargin / 2 + 1);
  ViewState = 2;
}

void PanToCursor() {
  HideCursor();
  // The size of the rectangle last fitted, so that panning keeps the scale.
  double w = (static_cast<double>(LastFitRect.max.x) - LastFitRect.min.x) / 2;
  double h = (static_cast<double>(LastFitRect.max.y) - LastFitRect.min.y) / 2;
  // Written as negations so that NaN fails too; an empty LastFitRect, its initial state, falls
  // back to the size of the current window.
  if (!(w > 0) || !(h > 0)) {
    w = (static_cast<double>(WorldMaxX) - WorldMinX) / 2;
    h = (static_cast<double>(WorldMaxY) - WorldMinY) / 2;
  }
  const double cx = CursorPoint.x, cy = CursorPoint.y;
  SetWorldWindow(PathBounds2D{{0, static_cast<float>(cx - w), static_cast<float>(cy - h)},
                              {0, static_cast<float>(cx + w), static_cast<float>(cy + h)}});
  if (ZoomRedrawHook) ZoomRedrawHook();
  ClampedMouseTo(CursorPoint.x, CursorPoint.y, 0);
  // Holds successive pans at least 100 ms apart while the mouse stays at an edge.
  SleepMs(100);
}

void DrawCoordBox(bool withLabels) {
  const int x1 = SidePanelX, x2 = ScreenMaxX;
  const int y1 = SidePanelRect.top, y2 = SidePanelRect.top + 16;
  FillBoxRGB(x1, y1, x2, y2, kCoordFieldRGB);
  // White on the left and top, black on the right and bottom make the box look raised.
  SetColor(kColorWhite);
  DrawLine(x1, y2, x1, y1);
  DrawLine(x1, y1, x2, y1);
  SetColor(kColorBlack);
  DrawLine(x1, y2, x2, y2);
  DrawLine(x2, y2, x2, y1);
  if (withLabels) {
    TextOutStd(x1 + 8, y1 + 4, "X");
    TextOutStd(x1 + 80, y1 + 4, "Y");
  }
}

// Tests the last drawn cursor position against the panels that the menu mode uses. Leaving them
// resets state to 0 and entering turns 0 into 2; another value is kept while inside.
void CursorEnteredView(std::int16_t& state) {
  auto inside = [](const ScreenRect& r) {
    return CrossX >= r.left + 10 && CrossX <= r.right && CrossY >= r.top && CrossY <= r.bottom;
  };
  const int mode = EffectiveMenuMode();
  const bool in = (mode == 1 && inside(SidePanelRect)) ||
                  (mode == 2 && inside(SidePanelLowerRect)) ||
                  (mode == 3 && (inside(SidePanelRect) || inside(SidePanelLowerRect)));
  if (!in)
    state = 0;
  else if (state == 0)
    state = 2;
}

void BuildCursorCircle() {
  const int r = CursorRadiusPx;
  CursorCircle[0] = {static_cast<std::int16_t>(r), 0};
  for (int k = 1; k < 40; ++k) {
    // The angle step is a fortieth of a full turn: with radius 10, k = 10 gives (0, 10).
    const float a = static_cast<float>(k) * 0.15707964f;
    CursorCircle[k] = {static_cast<std::int16_t>(std::nearbyint(r * std::cos(a))),
                       static_cast<std::int16_t>(std::nearbyint(r * std::sin(a)))};
  }
}

void ShowContextHelp() {
  if (HelpHook) HelpHook();
  ViewKey = 255;
}

void WaitMouseUp() {
  do {
    SleepMs(1);
    PollMouse();
  } while (MainWindow && MouseButtons != 0);
}

// Returns on a key, a button, a redraw request or the timeout; a negative time counts as 0. The
// unsigned difference of tick counts stays right when the counter wraps.
void WaitKeyOrTimeout(int milliseconds) {
  const std::uint32_t start = HostTickCount();
  while (!KeyPressed() && PollMouseButtons() == 0 && ViewState != 1 &&
         HostTickCount() - start < static_cast<std::uint32_t>(std::max(milliseconds, 0))) {
    if (MainWindow)
      MainWindow->WaitMessage(1);
    else
      SleepMs(1);
  }
  // Takes the key that ended the wait out of the buffer, so it is not read as the next input.
  if (KeyBuffer.count > 0) ReadKey();
}

// Drops keys typed earlier, so that they cannot answer the question. Enter, J, O and Y mean yes
// and any other key means no; if buttons 2 and 4 are both down, yes wins.
bool WaitYesNo() {
  ClearKeyBuffer();
  for (;;) {
    if (KeyPressed()) {
      const std::uint8_t key = UpperCase(ReadKey());
      return key == 13 || key == 'J' || key == 'O' || key == 'Y';
    }
    const std::uint8_t buttons = PollMouseButtons();
    if (buttons & 2) return true;
    if (buttons & 4) return false;
    // Without a window nothing can ever answer.
    if (!MainWindow) return false;
    MainWindow->WaitMessage(10);
  }
}

std::uint8_t PollMouseButtons() {
  PollMouse();
  return MouseButtons;
}

void Beep() {
  if (SoundMode == 1)
    HostBeep(BeepKind::Simple);
  else if (SoundMode == 2)
    HostBeep(BeepKind::Warning);
}

void SignalEvent() {
  if (SoundMode == 3) return;
  // The event sound (id 99) has no entry in the sound table and never
  // plays, so the beep stands in for it.
  Beep();
}

}  // namespace pelo
