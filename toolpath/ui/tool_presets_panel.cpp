/*
 * Shows the preset cutters as a grid of drawings in a panel at a fixed place and replaces the
 * caller's record when one is clicked. The presets are built anew on each call and drawn once,
 * then a polling loop waits for a choice or a cancel. Drawing and hit test take their boxes from
 * the same function, so both follow a change of the layout.
 */
#include "toolpath/ui/tool_presets_panel.h"

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "toolpath/tool_presets.h"
#include "toolpath/ui/tool_symbol.h"

namespace pelo {

namespace {

constexpr int kLeft = 155, kTop = 9, kRight = 631, kBottom = 457;

// Strict on every side: a click on a box's edge or in a gap between boxes hits nothing.
bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
  return x > x1 && x < x2 && y > y1 && y < y2;
}

}  // namespace

PresetBox ToolPresetBox(int row, int column) {
  // Boxes are 88 by 96 pixels, 4 apart across and 8 down; row 1, column 1 starts at x = 155 + 92 -
  // 84 = 163, y = 9 + 104 - 72 = 41.
  const int x = kLeft + 92 * column - 84, y = kTop + 104 * row - 72;
  return {x, y, x + 88, y + 96};
}

void ChooseToolPreset(ToolRecord& tool) {
  ToolRecord presets[kToolPresetCount];
  BuildToolPresets(presets);
  Panel panel;
  panel.x1 = kLeft;
  panel.y1 = kTop;
  panel.x2 = kRight;
  panel.y2 = kBottom;
  panel.rows = static_cast<std::uint16_t>((kBottom - kTop) / 16 + 2);
  HideCursor();
  PanelOpen(panel);
  ClickArea cancel;
  DrawButtonStyled(kLeft, kTop, kRight, kBottom, GetMessageText(2889, -40), 1);
  DrawCancelButton(kRight - 26, kTop + 4, cancel);
  for (int i = 1; i <= kToolPresetRows; ++i) {
    for (int j = 1; j <= kToolPresetColumns; ++j) {
      const PresetBox b = ToolPresetBox(i, j);
      FillBoxRGB(b.x1, b.y1, b.x2, b.y2, MakeRgb(0xC8, 0xC0, 0xC0));
      DrawSunkenFrame(b.x1, b.y1, b.x2, b.y2);
      DrawToolProfile(static_cast<std::int16_t>(b.x1 + 3), static_cast<std::int16_t>(b.y1 + 3),
                      static_cast<std::int16_t>(b.x2 - 3), static_cast<std::int16_t>(b.y2 - 3),
                      presets[(i - 1) * kToolPresetColumns + j - 1], 3);
    }
  }
  SetArrowCursor();
  // A button still held from before must not count as a choice here.
  WaitMouseUp();
  bool done = false;
  while (!done) {
    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      if (Inside(mx, my, cancel.x1, cancel.y1, cancel.x2, cancel.y2)) done = true;
      for (int n = 0; n < kToolPresetCount && !done; ++n) {
        // Inverse of the row-by-row index used for drawing: with 5 columns, n = 7 is row 2, column
        // 3.
        const PresetBox b = ToolPresetBox(n / kToolPresetColumns + 1, n % kToolPresetColumns + 1);
        if (Inside(mx, my, b.x1, b.y1, b.x2, b.y2)) {
          tool = presets[n];
          done = true;
        }
      }
      WaitMouseUp();
    } else if (buttons == 4 || buttons == 6) {
      done = true;
      WaitMouseUp();
    } else if (KeyPressed()) {
      if (ReadKey() == 27) done = true;
    } else {
      DialogWait();
    }
  }
  HideCursor();
  PanelClose(panel);
}

}  // namespace pelo
