#pragma once
// Popup panels that save the screen under them, the repaint slots of panels
// that outlive a window repaint, click areas, and the small services that
// every dialog shares (arrow cursor, centred cell, the saved view set-up,
// the banner animation).
#include <cstdint>

#include "dialogs/panel_state.h"
#include "platform/drawing.h"

namespace pelo {

struct Panel {
  std::int16_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  std::int16_t clientX = 0, clientY = 0;
  // Height of the saved background in 16-pixel lines.
  std::uint16_t rows = 0;
  ScreenBitmap background = nullptr;
  // Not 0: dragging moves the panel by whole text cells.
  std::uint8_t snap = 0;
  // 0..15, or 255 without a repaint slot.
  std::uint8_t repaintSlot = 255;
};

#pragma pack(push, 1)
struct ClickArea {
  std::uint8_t enabled = 0;
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
#pragma pack(pop)
static_assert(sizeof(ClickArea) == 9);

struct ViewSetup {
  float scaleX = 0, scaleY = 0;
  float worldMinX = 0, worldMinY = 0, worldMaxX = 0, worldMaxY = 0;
  float pendingX = 0, pendingY = 0;
  std::int32_t screenMaxX = 0, screenMaxY = 0;
  std::int16_t workTop = 0;
  ScreenRect viewRect;
};

void PanelOpen(Panel& panel);
void PanelOpenWithRepaint(PanelRepaintCallback callback, Panel& panel);
void PanelClose(Panel& panel);
void PanelCloseWithRepaint(Panel& panel);
void PanelSaveBackground(int x1, int x2, int y1, int rows, ScreenBitmap& bitmap);
void PanelRestoreBackground(int x1, int y1, ScreenBitmap& bitmap);
void PanelRegisterRepaint(PanelRepaintCallback callback, Panel& panel);
void RepaintPanels();
void PanelDrag(Panel& panel);
// Frees every repaint slot (program start; tests).
void PanelResetRepaintSlots();

bool MouseInRect(const ClickArea& area);
bool MouseInRectClicked(const ClickArea& area);
void SetArrowCursor();
void ScreenCentreCell(std::int16_t& x, std::int16_t& y);
void SaveViewSetup(ViewSetup& setup);
void RestoreViewSetup(const ViewSetup& setup);
int LinesForHeight(int h);

// A banner cut into one-pixel-wide column areas (lastColumn + 1 of them),
// made by the banner loaders and freed by BannerScrollEnd.
using BannerColumns = ScreenBitmap*;
void BannerScrollStep(int x, int lastColumn, int y, int period, int& phase, std::uint32_t& lastTick,
                      BannerColumns& columns);
void BannerScrollEnd(int x, int lastColumn, int y, BannerColumns& columns);
// The logo animation setting (settings section 3 byte 105).
bool LogoAnimationOn();

}  // namespace pelo
