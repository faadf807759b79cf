#pragma once
// The least form of the services that the menus call and that other parts
// of the program provide: the command chooser's state, the buttons and
// frames of the dialog toolkit, the toolbar, the help hints and the named
// bitmaps. Each stands for the routine of the same name outside this
// namespace until that one is built; the drawing ones draw plain frames,
// the others do nothing.
#include <cstdint>
#include <string>

#include "platform/drawing.h"

namespace pelo::menu_standin {

inline void Frame3D(int x1, int y1, int x2, int y2, ColorCode light, ColorCode dark) {
  SetCopyPen();
  SetColor(light);
  DrawLine(x1, y1, x2, y1);
  DrawLine(x1, y1, x1, y2);
  SetColor(dark);
  DrawLine(x1, y2, x2, y2);
  DrawLine(x2, y1, x2, y2 + 1);
}

inline void DrawButton(int x1, int y1, int x2, int y2) {
  SetFillStyle(1, kColorFace);
  DrawBox(x1, y1, x2, y2);
  Frame3D(x1, y1, x2, y2, kColorWhite, kColorBlack);
}
inline void DrawRaisedFrame(int x1, int y1, int x2, int y2) {
  Frame3D(x1, y1, x2, y2, kColorWhite, kColorBlack);
}
inline void DrawSunkenFrame(int x1, int y1, int x2, int y2) {
  Frame3D(x1, y1, x2, y2, kColorBlack, kColorWhite);
}
inline void DrawCaptionGradient(int x1, int y1, int x2, int y2) {
  SetFillStyle(1, 512);
  DrawBox(x1, y1, x2, y2);
}
inline void DrawSeparatorH(int x1, int x2, int y) {
  SetCopyPen();
  SetColor(kColorGrey);
  DrawLine(x1, y, x2, y);
  SetColor(kColorWhite);
  DrawLine(x1, y + 1, x2, y + 1);
}
// An icon button without its icon: raised, or pressed when pressed is set.
inline void IconButton(int x1, int y1, int x2, int y2, bool pressed) {
  if (pressed)
    DrawSunkenFrame(x1, y1, x2, y2);
  else
    DrawRaisedFrame(x1, y1, x2, y2);
}
inline void DrawTooltipBox(int x1, int y1, int x2, int y2) {
  FillBoxRGB(x1, y1, x2, y2, MakeRgb(255, 255, 225));
  SetCopyPen();
  SetColor(kColorBlack);
  DrawRectOutline(x1, y1, x2, y2);
}

inline void DrawMakerLogo(int /*x*/, int /*y*/, int /*brightness*/) {}
// Help hints come with the help texts; until then a hint finds no topic
// and shows nothing.
inline void ShowHelpHint(int /*id*/) {}
inline void CloseHelpHint() {}

}  // namespace pelo::menu_standin

namespace pelo::menu_standin {

// The hint panel of the layer and button hints.
inline ScreenBitmap HintPanelSaved = nullptr;
inline int HintPanelX = 0, HintPanelY = 0;
inline void HintPanelOpen(int x1, int y1, int x2, int y2) {
  SaveScreenArea(x1, y1, x2, y2, HintPanelSaved);
  HintPanelX = x1;
  HintPanelY = y1;
}
inline void HintPanelClose() {
  if (HintPanelSaved) RestoreScreenArea(HintPanelX, HintPanelY, HintPanelSaved);
}

}  // namespace pelo::menu_standin
