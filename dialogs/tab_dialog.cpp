#include "dialogs/tab_dialog.h"

#include <memory>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/form_state.h"
#include "dialogs/picture_drawing.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

constexpr ColorRef kContentRGB = MakeRgb(210, 210, 255);

struct TabWork {
  TabDialog dialog;
  std::int16_t tabTop = 0;
};

// Only one frame can be open at a time.
std::unique_ptr<TabWork> OpenTabWork;

void Line(ColorRef rgb, int x1, int y1, int x2, int y2) {
  SetPenRGB(rgb);
  DrawLine(x1, y1, x2, y2);
}

void DrawTab(const TabDialog& d, int i) {
  const ClickArea& a = d.tabAreas[i];
  Line(kFrameShadowRGB, a.x1 + 1, a.y2, a.x2, a.y2);
  Line(kFrameShadowRGB, a.x2, a.y1, a.x2, a.y2);
  SetColorRGB(MakeRgb(0, 0, 0));
  const std::string& caption = d.tabCaptions[i];
  TextOutTahoma((a.x1 + a.x2) / 2 - TextWidthTahoma(caption) / 2, (a.y1 + a.y2) / 2 - 4, caption);
}

void MarkActive(const TabDialog& d) {
  const ClickArea& a = d.tabAreas[d.currentTab];
  FillBoxRGB(a.x1 + 1, a.y2 - 1, a.x2 - 1, a.y2 + 1, kContentRGB);
}

void DrawFrame() {
  if (!OpenTabWork) return;
  TabDialog& d = OpenTabWork->dialog;
  const int tabTop = OpenTabWork->tabTop;
  const Panel& p = d.panel;
  DrawButtonStyled(p.x1, p.y1, p.x2, p.y2, d.title, 2);
  IconButton("", d.cancelArea, kColorFace, kColorBlack, false);
  DrawResourceBitmap(d.cancelArea.x1 + 3, d.cancelArea.y1 + 3, 16, 16, "Abbruch", kSrcCopy);
  FillBoxRGB(d.contentX1 + 1, tabTop + 8, d.contentX2 - 1, d.contentY2 - 1, kContentRGB);
  DrawMakerLogo(p.x1, p.y1, p.x2, p.y2, 1.4);
  Line(kFrameShadowRGB, d.contentX1, d.contentY2, d.contentX2, d.contentY2);
  Line(kFrameShadowRGB, d.contentX1, d.contentY2 + 1, d.contentX2 + 1, d.contentY2 + 1);
  Line(kFrameShadowRGB, d.contentX2, tabTop + 6, d.contentX2, d.contentY2);
  Line(kFrameShadowRGB, d.contentX2 + 1, tabTop + 6, d.contentX2 + 1, d.contentY2 + 1);
  Line(kFrameLightRGB, d.contentX1, tabTop + 7, d.contentX2, tabTop + 7);
  Line(kFrameLightRGB, d.contentX1, tabTop + 6, d.contentX2, tabTop + 6);
  Line(kFrameLightRGB, d.contentX1, tabTop + 6, d.contentX1, d.contentY2);
  Line(kFrameLightRGB, d.contentX1 - 1, tabTop + 6, d.contentX1 - 1, d.contentY2);
  Line(kFrameLightRGB, d.contentX1 + 1, d.contentY1 + 1, d.contentX2 - 1, d.contentY1 + 1);
  for (int i = 0; i <= d.lastTab; ++i)
    if (!d.tabCaptions[i].empty()) DrawTab(d, i);
  if (d.currentTab <= 5) MarkActive(d);
}

}  // namespace

void LayOutTabDialog(TabDialog& d, std::int16_t& tabTop) {
  int x1 = ((ScreenMaxX + 1) / 2 - 288) / 8 * 8;
  if (x1 < 0) x1 = 0;
  const int x2 = x1 + 576;
  int top = ((ScreenMaxY + 1) / 2) / 16 * 16 - 224;
  int y1 = top - 24;
  if (y1 < 0) {
    y1 = 0;
    top = 24;
  }
  const int y2 = top + 404;
  d.panel.x1 = static_cast<std::int16_t>(x1);
  d.panel.x2 = static_cast<std::int16_t>(x2);
  d.panel.y1 = static_cast<std::int16_t>(y1);
  d.panel.y2 = static_cast<std::int16_t>(y2);
  d.panel.rows = static_cast<std::uint16_t>((y2 - y1 + 15) / 16);
  const int tabWidth = (x2 - x1 - 14) / 6;
  for (int i = 0; i < 6; ++i) {
    ClickArea& a = d.tabAreas[i];
    a.x1 = static_cast<std::int16_t>(x1 + 9 + i * tabWidth);
    a.x2 = static_cast<std::int16_t>(a.x1 + tabWidth);
    a.y1 = static_cast<std::int16_t>(top + 7);
    a.y2 = static_cast<std::int16_t>(top + 39);
  }
  d.cancelArea = {1, static_cast<std::int16_t>(x2 - 26), static_cast<std::int16_t>(y1 + 4),
                  static_cast<std::int16_t>(x2 - 3), static_cast<std::int16_t>(y1 + 26)};
  d.contentX1 = static_cast<std::int16_t>(x1 + 9);
  d.contentX2 = static_cast<std::int16_t>(d.contentX1 + 6 * tabWidth);
  d.contentY1 = static_cast<std::int16_t>(top + 39);
  d.contentY2 = static_cast<std::int16_t>(y2 - 6);
  d.lastTab = 0;
  for (int i = 5; i >= 1; --i) {
    if (!d.tabCaptions[i].empty()) {
      d.lastTab = static_cast<std::uint8_t>(i);
      break;
    }
  }
  for (int i = 0; i < 6; ++i) d.tabAreas[i].enabled = i <= d.lastTab;
  tabTop = static_cast<std::int16_t>(top);
}

void OpenTabDialog(TabDialog& dialog) {
  FormEndPressPending = false;
  HideCursor();
  CursorType = 4;
  OpenTabWork = std::make_unique<TabWork>();
  OpenTabWork->dialog = dialog;
  TabDialog& d = OpenTabWork->dialog;
  LayOutTabDialog(d, OpenTabWork->tabTop);
  d.currentTab = 0;
  PanelOpenWithRepaint(DrawFrame, d.panel);
  DrawFrame();
  dialog = d;
}

namespace {

bool Inside(const ClickArea& a, int x, int y) {
  return a.x1 <= x && x <= a.x2 && a.y1 <= y && y <= a.y2;
}

// A left click at (x, y): true when it closed the frame or chose a tab.
bool TakeClick(TabDialog& d, int x, int y) {
  if (Inside(d.cancelArea, x, y)) {
    d.currentTab = kTabDialogClosed;
    return true;
  }
  int hit = -1;
  for (int i = 0; i <= d.lastTab && hit < 0; ++i)
    if (Inside(d.tabAreas[i], x, y)) hit = i;
  if (hit < 0) return false;
  DrawTab(d, d.currentTab);
  SetPenColor(15);
  DrawLine(d.contentX1 + 1, d.contentY1 + 1, d.contentX2 - 1, d.contentY1 + 1);
  d.currentTab = static_cast<std::uint8_t>(hit);
  MarkActive(d);
  return true;
}

}  // namespace

void RunTabDialog(TabDialog& dialog) {
  if (!OpenTabWork) return;
  TabDialog& d = OpenTabWork->dialog;
  const Panel panel = d.panel;
  d = dialog;
  d.panel = panel;
  if (d.currentTab > d.lastTab) d.currentTab = 0;
  MarkActive(d);
  // The press that ended the page's form on a tab or the cancel button is
  // this frame's click; asking for another would lose it.
  const bool handedOver = FormEndPressPending;
  const std::int16_t pressX = FormEndPressX, pressY = FormEndPressY;
  FormEndPressPending = false;
  WaitMouseUp();
  bool done = handedOver && TakeClick(d, pressX, pressY);
  while (!done) {
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 4 || buttons == 6 || ViewKey == 59) {
      d.currentTab = kTabDialogClosed;
      break;
    }
    if (buttons == 2) done = TakeClick(d, CrossX, CrossY);
    if (!done) DialogWait();
  }
  WaitMouseUp();
  dialog = d;
}

void CloseTabDialog() {
  if (!OpenTabWork) return;
  PanelCloseWithRepaint(OpenTabWork->dialog.panel);
  OpenTabWork.reset();
}

bool TabDialogIsOpen() {
  return OpenTabWork != nullptr;
}

}  // namespace pelo
