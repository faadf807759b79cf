/*
 * Opens a small panel, edits a copy of the text in a loop until a key or a click on one of its two
 * buttons ends it, and writes the copy back unless the input was cancelled.
 */
#include "machine/ui/input_value_dialog.h"

#include <algorithm>

#include "dialogs/buttons.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"

namespace pelo {
namespace {

constexpr int kPanelHeight = 94;
constexpr std::size_t kEditMax = 20;

bool Inside(int x, int y, const ClickArea& a) {
  return x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

}  // namespace

void InputValueDialog(const std::string& caption, const std::string& prompt, std::string& value,
                      int width, int maxLength) {
  width = std::max(width, 1);
  // A prompt 70 pixels wide takes (70 + 30) / 8 = 12 cells; with a field of 10 cells the panel is
  // at least 96 + 80 + 16 = 192 pixels wide.
  const int promptCells = (TextWidthUI(prompt) + 30) / 8;
  const int panelWidth = std::max(promptCells * 8 + 8 * width + 16, TextWidthUI(caption) + 64);
  Panel p;
  // The corner is rounded down to the text grid of 8 by 16 pixels, since the field is placed by
  // cell and the prompt by pixel.
  p.x1 = static_cast<std::int16_t>(std::max(0, (ScreenMaxX + 1 - panelWidth) / 2 / 8 * 8));
  p.y1 = static_cast<std::int16_t>(std::max(0, (ScreenMaxY / 2 - 48) / 16 * 16));
  p.x2 = static_cast<std::int16_t>(p.x1 + panelWidth);
  p.y2 = static_cast<std::int16_t>(p.y1 + kPanelHeight);
  p.rows = static_cast<std::uint16_t>(LinesForHeight(kPanelHeight) + 1);
  HideCursor();
  PanelOpen(p);
  DrawButton(p.x1, p.y1, p.x2, p.y2, caption);
  ClickArea cancel, ok;
  DrawCancelButton(p.x2 - 26, p.y1 + 4, cancel);
  DrawOkButton(p.x2 - 50, p.y1 + 4, ok);

  const int textY = p.y1 + 54;
  SetColor(kColorBlack);
  TextOutSmall(p.x1 + 8, textY, prompt);
  const int col = p.x1 / 8 + 1 + promptCells;
  const int row = textY / 16;
  TextCellOut(col, row - 1, value, kColorFace, kColorBlack, false);
  DrawTextCellField(col, row, width);
  SetArrowCursor();

  // Editing works on at most 20 characters, so a longer value is shortened on confirming even when
  // maxLength is larger.
  std::string copy = value.substr(0, kEditMax);
  std::uint8_t code = 0;
  while (code != 2 && code != 3 && code != 8) {
    EditLine(col, row, width, 6, copy, kColorWhite, kColorBlack, code);
    if (copy.size() > kEditMax) copy.resize(kEditMax);
    if (GetMouseButtons() == 2) {
      std::int16_t mx, my;
      ReadMouse(mx, my);
      if (Inside(mx, my, cancel)) code = 3;
      if (Inside(mx, my, ok)) code = 8;
      WaitMouseUp();
    }
  }
  // Codes 2 and 8 both accept; a negative maxLength counts as 0 and empties the value.
  if (code != 3) value = copy.substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
  HideCursor();
  PanelClose(p);
}

}  // namespace pelo
