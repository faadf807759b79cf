/*
 * Keeps popup panels on the screen by saving the pixels beneath them on opening and putting them
 * back on closing. Overlapping panels therefore have to close in reverse order, since each holds
 * the pixels it found. A panel with a repaint callback also takes an entry in the shared slot
 * table, which carries its own copy of the rectangle for RepaintPanels to test. The rest saves and
 * restores the global view variables and scrolls a banner made of one-pixel columns.
 */
#include "dialogs/panels.h"

#include "dialogs/dialog_loop.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/os_services.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

// The frame line just left of and above a panel belongs to its saved
// picture, except at the screen's first column and row.
int Before(int v) {
  return v == 0 ? 0 : v - 1;
}

// Cuts off what hangs over the screen edge; the panel gets smaller and is not moved.
void Clamp(Panel& panel) {
  if (panel.x1 < 0) panel.x1 = 0;
  if (panel.y1 < 0) panel.y1 = 0;
  if (panel.x2 > ScreenMaxX) panel.x2 = ScreenMaxX;
  if (panel.y2 > ScreenMaxY) panel.y2 = ScreenMaxY;
}

void SetClient(Panel& panel) {
  panel.clientX = static_cast<std::int16_t>(panel.x1 + 8);
  panel.clientY = static_cast<std::int16_t>(panel.y1 + 38);
}

// RepaintPanels sees the slot and not the panel, so this has to follow every change of the
// rectangle. The value 255 for no slot fails the range test and returns.
void CopySlot(const Panel& panel) {
  if (panel.repaintSlot >= kPanelRepaintSlots) return;
  PanelRepaintSlot& slot = PanelRepaintSlots[panel.repaintSlot];
  slot.x1 = static_cast<std::uint16_t>(panel.x1);
  slot.x2 = static_cast<std::uint16_t>(panel.x2);
  slot.y1 = static_cast<std::uint16_t>(panel.y1);
  slot.rows = panel.rows;
}

// Drawn in XOR mode, so a second call with the same corners removes the outline. The pen stays in
// that mode until the caller sets it back.
void DrawOutline(int x1, int y1, int x2, int y2) {
  SetDrawMode(kRopXorPen, 7);
  SetLineStyle(0, 0, 1);
  DrawRectOutline(x1, y1, x2, y2);
}

}  // namespace

// The height comes from rows, not from y2: y1 = 32 with 5 rows saves screen rows 31 to 111.
void PanelSaveBackground(int x1, int x2, int y1, int rows, ScreenBitmap& bitmap) {
  SaveScreenArea(Before(x1), Before(y1), x2, y1 - 1 + 16 * rows, bitmap);
}

void PanelRestoreBackground(int x1, int y1, ScreenBitmap& bitmap) {
  RestoreScreenArea(Before(x1), Before(y1), bitmap);
}

void PanelOpen(Panel& panel) {
  Clamp(panel);
  PanelSaveBackground(panel.x1, panel.x2, panel.y1, panel.rows, panel.background);
  SetClient(panel);
  panel.repaintSlot = 255;
}

// Takes the first free slot. A null callback or a full table leaves 255 and sets ErrorState, but
// the background is saved all the same, so the panel can still be closed normally.
void PanelRegisterRepaint(PanelRepaintCallback callback, Panel& panel) {
  panel.repaintSlot = 255;
  if (callback) {
    for (int i = 0; i < kPanelRepaintSlots; ++i) {
      if (!PanelRepaintSlots[i].callback) {
        PanelRepaintSlots[i].callback = callback;
        panel.repaintSlot = static_cast<std::uint8_t>(i);
        break;
      }
    }
  }
  if (panel.repaintSlot == 255) ErrorState = 1;
  PanelSaveBackground(panel.x1, panel.x2, panel.y1, panel.rows, panel.background);
  CopySlot(panel);
}

void PanelOpenWithRepaint(PanelRepaintCallback callback, Panel& panel) {
  Clamp(panel);
  PanelRegisterRepaint(callback, panel);
  SetClient(panel);
}

void PanelClose(Panel& panel) {
  // A null background marks a closed panel, which makes a second close harmless.
  if (!panel.background) return;
  HideCursor();
  PanelRestoreBackground(panel.x1, panel.y1, panel.background);
  panel.background = nullptr;
}

void PanelCloseWithRepaint(Panel& panel) {
  if (!panel.background) return;
  HideCursor();
  PanelRestoreBackground(panel.x1, panel.y1, panel.background);
  panel.background = nullptr;
  if (panel.repaintSlot < kPanelRepaintSlots) PanelRepaintSlots[panel.repaintSlot] = {};
  panel.repaintSlot = 255;
}

void PanelResetRepaintSlots() {
  for (PanelRepaintSlot& slot : PanelRepaintSlots) slot = {};
}

void RepaintPanels() {
  for (const PanelRepaintSlot& slot : PanelRepaintSlots) {
    if (!slot.callback) continue;
    if (RectInPaintArea(slot.x1, slot.y1, slot.x2, slot.y1 + 16 * slot.rows)) slot.callback();
  }
}

// Moves the panel while the button is held, starting only from the strip of its top 23 pixel rows.
// Just an outline follows the mouse; the panel itself is moved once, after the release.
void PanelDrag(Panel& panel) {
  if (GetMouseButtons() != 2) return;
  if (CrossX < panel.x1 || CrossX > panel.x2 || CrossY < panel.y1 || CrossY > panel.y1 + 22) return;
  HideCursor();
  const bool snap = panel.snap != 0;
  // Snapped panels need limits on the cell grid: a ScreenMaxX of 1279 gives 1272.
  const int rightLimit = snap ? ScreenMaxX / 8 * 8 : ScreenMaxX;
  const int lowerLimit = snap ? ScreenMaxY / 16 * 16 : ScreenMaxY;
  const int bottom = snap ? panel.y1 + 16 * panel.rows : panel.y2;
  // Start and current point are both rounded down to a cell, so their difference is whole cells:
  // from 205 to 219 counts as 200 to 216, a move of 16.
  auto point = [snap](int& x, int& y) {
    x = CrossX;
    y = CrossY;
    if (snap) {
      x = x / 8 * 8;
      y = y / 16 * 16;
    }
  };
  int startX, startY;
  point(startX, startY);
  int lastX = startX, lastY = startY, dx = 0, dy = 0;
  DrawOutline(panel.x1, panel.y1, panel.x2, panel.y2);
  while (GetMouseButtons() == 2) {
    DialogWait();
    TrackCursor();
    if (GetMouseButtons() != 2) break;
    int x, y;
    point(x, y);
    if (x == lastX && y == lastY) continue;
    lastX = x;
    lastY = y;
    // Erases the outline at the old offset, so it has to come before dx and dy change.
    DrawOutline(panel.x1 + dx, panel.y1 + dy, panel.x2 + dx, panel.y2 + dy);
    dx = x - startX;
    dy = y - startY;
    if (panel.x1 + dx < 0)
      dx = -panel.x1;
    else if (panel.x2 + dx > rightLimit)
      dx = rightLimit - panel.x2;
    if (panel.y1 + dy < 0)
      dy = -panel.y1;
    else if (bottom + dy > lowerLimit)
      dy = lowerLimit - bottom;
    DrawOutline(panel.x1 + dx, panel.y1 + dy, panel.x2 + dx, panel.y2 + dy);
  }
  HideCursor();
  DrawOutline(panel.x1 + dx, panel.y1 + dy, panel.x2 + dx, panel.y2 + dy);
  SetCopyPen();
  if (dx == 0 && dy == 0) return;
  ScreenBitmap picture = nullptr;
  // The order matters because old and new place may overlap: take the panel's picture, put the old
  // background back, save the background at the new place, and then draw the picture there. Saving
  // any later would store the panel as its own background.
  SaveScreenArea(panel.x1, panel.y1, panel.x2, panel.y2, picture);
  PanelRestoreBackground(panel.x1, panel.y1, panel.background);
  panel.background = nullptr;
  panel.x1 = static_cast<std::int16_t>(panel.x1 + dx);
  panel.x2 = static_cast<std::int16_t>(panel.x2 + dx);
  panel.y1 = static_cast<std::int16_t>(panel.y1 + dy);
  panel.y2 = static_cast<std::int16_t>(panel.y2 + dy);
  PanelSaveBackground(panel.x1, panel.x2, panel.y1, panel.rows, panel.background);
  CopySlot(panel);
  RestoreScreenArea(panel.x1, panel.y1, picture);
  SetClient(panel);
}

// All four edges count as inside. The enabled flag is not looked at here.
bool MouseInRect(const ClickArea& area) {
  return area.x1 <= CrossX && CrossX <= area.x2 && area.y1 <= CrossY && CrossY <= area.y2;
}

bool MouseInRectClicked(const ClickArea& area) {
  return GetMouseButtons() == 2 && MouseInRect(area);
}

void SetArrowCursor() {
  CursorType = 4;
  DrawCursorAt(CrossX, CrossY);
}

// Rounds the centre down to a text cell: a ScreenMaxX of 1279 gives 639 and then 632.
void ScreenCentreCell(std::int16_t& x, std::int16_t& y) {
  x = static_cast<std::int16_t>(ScreenMaxX / 2 / 8 * 8);
  y = static_cast<std::int16_t>(ScreenMaxY / 2 / 16 * 16);
}

// Has to list the same fields as RestoreViewSetup; one missing from either would not survive the
// round trip.
void SaveViewSetup(ViewSetup& setup) {
  setup.scaleX = ScaleX;
  setup.scaleY = ScaleY;
  setup.worldMinX = WorldMinX;
  setup.worldMinY = WorldMinY;
  setup.worldMaxX = WorldMaxX;
  setup.worldMaxY = WorldMaxY;
  setup.pendingX = PendingX;
  setup.pendingY = PendingY;
  setup.screenMaxX = ScreenMaxX;
  setup.screenMaxY = ScreenMaxY;
  setup.workTop = WorkTop;
  setup.viewRect = ViewRect;
}

void RestoreViewSetup(const ViewSetup& setup) {
  ScaleX = setup.scaleX;
  ScaleY = setup.scaleY;
  WorldMinX = setup.worldMinX;
  WorldMinY = setup.worldMinY;
  WorldMaxX = setup.worldMaxX;
  WorldMaxY = setup.worldMaxY;
  PendingX = setup.pendingX;
  PendingY = setup.pendingY;
  ScreenMaxX = setup.screenMaxX;
  ScreenMaxY = setup.screenMaxY;
  WorkTop = setup.workTop;
  ViewRect = setup.viewRect;
}

int LinesForHeight(int h) {
  // Rounds up to whole lines: 32 gives 2, 33 gives 3.
  return h / 16 + (h % 16 > 0 ? 1 : 0);
}

bool LogoAnimationOn() {
  // The settings record is read only once the image is loaded; before that the animation counts as
  // off.
  if (!ParImageLoaded()) return false;
  return ParGetRecord<ParViewSettings>(kParViewSection).LogoAnimation != 0;
}

void BannerScrollStep(int x, int lastColumn, int y, int period, int& phase, std::uint32_t& lastTick,
                      BannerColumns& columns) {
  if (!LogoAnimationOn() || !columns || lastColumn < 0) return;
  const std::uint32_t now = TickCount();
  const std::int64_t elapsed = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(lastTick);
  // The size of period is the wait in ticks and its sign the direction: above 0 the banner moves
  // right, otherwise left.
  const std::int64_t wait = period < 0 ? -static_cast<std::int64_t>(period) : period;
  if (elapsed <= wait) return;
  lastTick = now;
  const int n = lastColumn + 1;
  if (period > 0) {
    phase = phase >= lastColumn ? 0 : phase + 1;
  } else {
    phase = phase <= 0 ? lastColumn : phase - 1;
  }
  // Each column is drawn shifted by phase and wraps at the end: with four columns and phase 1,
  // columns 0 to 3 land at x+1, x+2, x+3 and x.
  for (int i = 0; i <= lastColumn; ++i) PutScreenArea(x + (i + phase) % n, y, columns[i]);
}

void BannerScrollEnd(int x, int lastColumn, int y, BannerColumns& columns) {
  if (!columns || !LogoAnimationOn()) return;
  // Phase is left out here, so the columns return to their unshifted places.
  for (int i = 0; i <= lastColumn; ++i) {
    RestoreScreenArea(x + i, y, columns[i]);
    // Without a drawing context the column is not put back, but it goes
    // all the same.
    delete columns[i];
  }
  delete[] columns;
  columns = nullptr;
}

}  // namespace pelo
