/*
 * Shows a panel with a prompt and one edit field and waits until the text is accepted or
 * cancelled. Each turn of the loop in AskLine takes a code from EditLine, lets a mouse click
 * replace it, serves a pending redraw and then acts on it: 2 accepts, 3 cancels.
 * ParseToolNumberList runs this dialog and passes the text to MarkToolNumbers.
 */
#include "toolpath/ui/ask_line.h"

#include <algorithm>

#include "dialogs/buttons.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

constexpr int kPanelHeight = 70;

bool Inside(int x, int y, const ClickArea& a) {
  return x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2;
}

struct LinePanel {
  Panel panel;
  ClickArea ok, cancel;
  // Pixels to text cells of 8 by 16, worked out from the panel corner on each call.
  int fieldCol() const { return panel.x1 / 8 + 1; }
  int fieldRow() const { return panel.y1 / 16 + 3; }
};

void Draw(LinePanel& l, const std::string& title, const std::string& prompt,
          const std::string& text, int width) {
  const Panel& p = l.panel;
  DrawPanelWithOkCancel(p.x1, p.y1, p.x2, p.y2, title, l.ok, l.cancel);
  SetColor(kColorBlack);
  TextOutSmall(p.x1 + 8, p.y1 + 30, prompt);
  DrawTextCellField(l.fieldCol(), l.fieldRow(), width);
  // Cut and padded to the field width, so that short text still paints the whole field.
  std::string shown = text.substr(0, static_cast<std::size_t>(width));
  shown.resize(static_cast<std::size_t>(width), ' ');
  TextCellOut(l.fieldCol(), l.fieldRow(), shown, kColorWhite, kColorBlack, false);
}

}  // namespace

// Positions 1..9 run row by row from the top left, so 6 is the right edge at middle height. The
// corner is rounded down to whole text cells: width 35 centred in 0..800 gives 252, then 248.
void AskLinePlace(int fieldWidth, int position, int& x1, int& y1) {
  const int w = (fieldWidth + 2) * 8;
  const ScreenRect& area = ViewRect;
  const int left = area.left, right = area.right, top = area.top, bottom = area.bottom;
  if (position < 1 || position > 9) position = 5;
  const int column = (position - 1) % 3, line = (position - 1) / 3;
  x1 = column == 0 ? left : column == 1 ? (left + right - w) / 2 : right - w;
  y1 = line == 0 ? top : line == 1 ? (top + bottom - kPanelHeight) / 2 : bottom - kPanelHeight;
  x1 = std::max(0, x1 / 8 * 8);
  y1 = std::max(0, y1 / 16 * 16);
}

void AskLine(const std::string& title, const std::string& prompt, std::string& text,
             const std::string& allowed, int fieldWidth, int maxLength, int position,
             std::uint8_t& result) {
  const std::string original = text;
  // The inner max keeps the upper bound of clamp from falling below the lower one.
  const int width = std::clamp(fieldWidth, 1, std::max(1, maxLength));
  LinePanel l;
  int x1 = 0, y1 = 0;
  AskLinePlace(width, position, x1, y1);
  Panel& p = l.panel;
  p.x1 = static_cast<std::int16_t>(x1);
  p.y1 = static_cast<std::int16_t>(y1);
  p.x2 = static_cast<std::int16_t>(x1 + (width + 2) * 8);
  p.y2 = static_cast<std::int16_t>(y1 + kPanelHeight);
  p.rows = static_cast<std::uint16_t>(kPanelHeight / 16 + 2);
  p.snap = 1;
  HideCursor();
  PanelOpen(p);
  Draw(l, title, prompt, text, width);
  SetArrowCursor();

  result = 0;
  while (result == 0) {
    std::uint8_t code = 0;
    EditLine(l.fieldCol(), l.fieldRow(), width, 0, text, kColorBlack, kColorWhite, code);
    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      if (Inside(mx, my, l.ok)) {
        code = 2;
      } else if (Inside(mx, my, l.cancel)) {
        code = 3;
      } else if (mx >= p.x1 && mx <= p.x2 && my >= p.y1 && my <= p.y1 + 22) {
        DrawCursorAt(mx, my);
        PanelDrag(p);
        Draw(l, title, prompt, text, width);
        code = 0;
      } else {
        // A click elsewhere drops the code from EditLine, so it cannot end the dialog.
        code = 0;
      }
      WaitMouseUp();
    }
    if (ViewState == 2) {
      ViewState = 0;
      Draw(l, title, prompt, text, width);
      // A cancel code that arrives with the redraw and without a mouse button is ignored.
      if (buttons == 0 && code == 3) code = 0;
    }
    if (code == 3) {
      result = 3;
    } else if (code == 2) {
      // Refused text leaves result at 0, so the loop returns to the field with the typed text
      // kept.
      const bool valid = allowed.empty() || text.find_first_not_of(allowed) == std::string::npos;
      if (valid)
        result = 2;
      else
        SignalEvent();
    }
  }
  if (result == 3) text = original;
  HideCursor();
  PanelClose(p);
}

void ParseToolNumberList(const std::string& title, const std::string& prompt, ToolFlags& flags,
                         std::uint8_t& result) {
  flags.fill(false);
  std::string text;
  AskLine(title, prompt, text, "1234567890-, ", 35, 255, 5, result);
  if (result == 3) return;
  if (!MarkToolNumbers(text, flags)) {
    // Marking may have stopped with some flags set; they are cleared, and result 3 makes the error
    // look like a cancel to the caller.
    flags.fill(false);
    ShowMessageBox("Fehler in der Zahleneingabe!");
    result = 3;
  }
}

}  // namespace pelo
