/*
 * Asks for a single number in a centred dialog and uses it for the two ways of reducing the
 * relief. The dialog alternates between the number editor and a look at the mouse until a code for
 * OK or cancel stands. The callers supply the proposal and the limits, and pass the number on
 * unless the code is 3.
 */
#include "relief/ui/relief_value_dialog.h"

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/relief_header.h"
#include "relief/relief_reduce.h"
#include "relief/relief_work_files.h"

namespace pelo {
namespace {

bool Inside(int x, int y, const ClickArea& a) {
  return x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2;
}

// Holds pointers to the caller's texts, not copies. Temporaries may be passed, because they live
// until the call of ReliefValueDialog has ended, and so longer than this object.
struct ValueDialog {
  Panel panel;
  ClickArea okArea, cancelArea;
  const std::string *title, *lines[3];
  int fieldCol() const { return panel.x1 / 8 + 3; }
  // Three text lines come first and the number stands in the row below them: with y1 = 160 the
  // texts are in rows 13 to 15 and the number in row 16.
  int firstRow() const { return panel.y1 / 16 + 3; }

  void Draw(float value) {
    DrawDialogFrame(panel, *title, false, cancelArea, okArea);
    for (int i = 0; i < 3; ++i)
      TextCellOut(panel.x1 / 8 + 2, firstRow() + i, *lines[i], kColorFace, kColorBlack, false);
    TextCellOut(fieldCol(), firstRow() + 3, RealToStr(8, 3, value), kColorWhite, kColorBlack,
                false);
  }
};

}  // namespace

// The value is edited in place, so after a cancel it may differ from the proposal and the caller
// must go by the code. OK is 2 here, whereas the scale dialog answers 8.
void ReliefValueDialog(const std::string& title, const std::string& line1, const std::string& line2,
                       const std::string& line3, float& value, float lower, float upper,
                       std::uint8_t& code) {
  ValueDialog d;
  d.title = &title;
  d.lines[0] = &line1;
  d.lines[1] = &line2;
  d.lines[2] = &line3;
  std::int16_t cx, cy;
  ScreenCentreCell(cx, cy);
  d.panel.x1 = static_cast<std::int16_t>(cx - 192);
  d.panel.x2 = static_cast<std::int16_t>(cx + 192);
  d.panel.y1 = static_cast<std::int16_t>(cy - 64);
  d.panel.y2 = static_cast<std::int16_t>(cy + 64);
  d.panel.rows = 8;
  PanelOpen(d.panel);
  d.Draw(value);
  SetArrowCursor();
  code = 0;
  // Codes 2 and 3 end the loop whether they come from the editor or from a click on a button.
  while (code != 2 && code != 3) {
    EditRealField3(value, d.fieldCol(), d.firstRow() + 3, upper, lower, code);
    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      if (Inside(mx, my, d.cancelArea)) {
        code = 3;
      } else if (Inside(mx, my, d.okArea)) {
        code = 2;
      } else {
        // The editor ends on any click; only the buttons end the dialog.
        code = 0;
        if (mx >= d.panel.x1 && mx <= d.panel.x2 && my >= d.panel.y1 && my <= d.panel.y1 + 22) {
          // The drag starts from the crosshair, which the editor has not moved.
          HideCursor();
          DrawCursorAt(mx, my);
          PanelDrag(d.panel);
          d.Draw(value);
        }
      }
      WaitMouseUp();
    } else if (buttons != 0) {
      // A button state other than 2 cancels.
      code = 3;
    }
    if (ViewState == 2) {
      d.Draw(value);
      ViewState = 0;
      // A 3 that arrives from the editor together with a redraw, with no button pressed, is not
      // taken as a cancel: the dialog is drawn again and stays open.
      if (buttons == 0 && code == 3) code = 0;
    }
  }
  PanelClose(d.panel);
}

void ReliefReduceByPercent() {
  float value = 100;
  std::uint8_t code = 0;
  ReliefValueDialog(GetMessageText(3940, 29), GetMessageText(463, 39), GetMessageText(462, 39),
                    GetMessageText(461, 39), value, 1, 100, code);
  if (code != 3) ReliefReduceByPercentValue(value);
  WaitMouseUp();
}

// The lower limit is the present x step, so the grid can be kept or made coarser but not finer. A
// step of 0.1 allows entries from 0.1 to 10.
void ReliefReduceToStep() {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  float value = header.xStep;
  std::uint8_t code = 0;
  ReliefValueDialog(GetMessageText(3940, 29), GetMessageText(2146, 20), GetMessageText(462, 39),
                    GetMessageText(461, 39), value, header.xStep, 100 * header.xStep, code);
  if (code != 3) ReliefReduceToStepValue(value);
  WaitMouseUp();
}

}  // namespace pelo
