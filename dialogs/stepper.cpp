#include "dialogs/stepper.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"

#include <cmath>

#include "dialogs/buttons.h"
#include "dialogs/calculator.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/number_fields.h"
#include "platform/number_format.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

ClickArea Area(int x1, int y1, int x2, int y2, bool enabled = true) {
  return {static_cast<std::uint8_t>(enabled), static_cast<std::int16_t>(x1),
          static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2)};
}

void Clamp(Stepper& s) {
  if (s.value > s.max) s.value = s.max;
  if (!(s.value >= s.min)) s.value = s.min;
}

// Lays the stepper out from y1 on; the panel form also opens its panel.
void LayOut(Stepper& s, int col, int& row, bool panel, bool buttons) {
  const int viewHeight = ViewRect.bottom - ViewRect.top - 4;
  if (viewHeight < (row + 5) * 16) row = viewHeight / 16 - 5;
  ClearViewBusyFlag();
  const int x1 = std::min<int>(ScreenMaxX - 174, 8 * col), x2 = x1 + 172;
  int y1 = 16 * row + 1;
  if (panel) {
    const int top = SidePanelRect.top;
    y1 = buttons ? 16 * row + top + 36 : top + 17 * row + 35;
  }
  const int r = (y1 + 30 + 15) / 16;
  s.panel.x1 = static_cast<std::int16_t>(x1);
  s.panel.x2 = static_cast<std::int16_t>(x2);
  s.panel.y1 = static_cast<std::int16_t>(y1);
  s.panel.y2 = static_cast<std::int16_t>(16 * r + 28);
  s.panel.rows = static_cast<std::uint16_t>((s.panel.y2 - y1) / 16 + 1);
  s.areas[kStepperMinus] = Area(x1 + 4, 16 * r - 4, x1 + 32, 16 * r + 20);
  s.areas[kStepperPlus] = Area(x2 - 32, 16 * r - 4, x2 - 4, 16 * r + 20);
  s.areas[kStepperField] = Area(x1 + 33, 16 * r - 4, x2 - 33, 16 * r + 20);
  s.areas[kStepperCancel] = Area(x2 - 26, y1 + 4, x2 - 3, y1 + 26, panel && buttons);
  s.areas[kStepperOk] = Area(x2 - 48, y1 + 4, x2 - 25, y1 + 26, panel && buttons);
  s.fieldCol = static_cast<std::int16_t>((x1 + 32) / 8 + 2);
  s.fieldRow = static_cast<std::int16_t>(r);
}

void DrawButtons(Stepper& s) {
  DrawIconButton("", "StepMinus", s.areas[kStepperMinus], kColorFace, kColorBlack, false);
  DrawIconButton("", "StepPlus", s.areas[kStepperPlus], kColorFace, kColorBlack, false);
  const ClickArea& f = s.areas[kStepperField];
  FillBoxRGB(f.x1, f.y1, f.x2, f.y2, MakeRgb(255, 255, 255));
  SetPenColor(8);
  DrawRectOutline(f.x1, f.y1, f.x2, f.y2);
  if (s.areas[kStepperCancel].enabled) {
    DrawCancelButton(s.areas[kStepperCancel].x1, s.areas[kStepperCancel].y1,
                     s.areas[kStepperCancel]);
    DrawOkButton(s.areas[kStepperOk].x1, s.areas[kStepperOk].y1, s.areas[kStepperOk]);
  }
  DrawStepperValue(s);
  s.fieldActive = 1;
  s.result = 0;
}

void StepOnce(Stepper& s, int direction) {
  s.value += direction * s.step;
  if (s.value > s.max || s.value < s.min) {
    Clamp(s);
    Beep();
  }
  DrawStepperValue(s);
}

}  // namespace

void ClearViewBusyFlag() {
  WheelDelta = 0;
}

void DrawStepperValue(const Stepper& s) {
  TextCellOut(s.fieldCol, s.fieldRow, RealToStr(8, s.decimals, s.value), kColorWhite, kColorBlack,
              false);
}

void PlaceStepperInline(int col, int row, const std::string& label, Stepper& s) {
  LayOut(s, col, row, false, false);
  SetColorRGB(MakeRgb(0, 0, 0));
  TextOutStd(s.panel.x1 + 6, s.panel.y1 + 8, label);
  DrawButtons(s);
}

void OpenStepperPanel(int col, int row, const std::string& title, Stepper& s) {
  const bool buttons = title.empty() || title[0] != '|';
  LayOut(s, col, row, true, buttons);
  PanelOpen(s.panel);
  DrawButtonStyled(s.panel.x1, s.panel.y1, s.panel.x2, s.panel.y2, title, 2);
  DrawButtons(s);
}

void StepperPoll(Stepper& s, bool wheel) {
  s.result = 0;
  if (wheel && WheelDelta != 0) {
    if (s.step != 0) s.value = std::round(s.value / s.step) * s.step;
    s.value += WheelDelta > 0 ? s.step : -s.step;
    WheelDelta = 0;
    Clamp(s);
    DrawStepperValue(s);
  }
  if (s.fieldActive) {
    std::uint8_t code = 0;
    EditRealField(s.value, s.fieldCol, s.fieldRow, s.max, s.min, s.decimals, code);
    s.result = code;
    PollMouse();
    if (!(GetMouseButtons() == 2 && !MouseInRect(s.areas[kStepperField]))) return;
  }
  s.result = 0;
  s.fieldActive = 0;
  TrackCursor();
  const std::uint8_t buttons = GetMouseButtons();
  if (buttons == 2) {
    int hit = -1;
    for (int i = 0; i < 5 && hit < 0; ++i)
      if (s.areas[i].enabled && MouseInRect(s.areas[i])) hit = i;
    switch (hit) {
      case kStepperCancel:
        MouseButtons = 4;
        s.result = 3;
        break;
      case kStepperOk:
        MouseButtons = 2;
        s.result = 2;
        break;
      case kStepperMinus:
      case kStepperPlus: {
        const std::uint8_t held = hit == kStepperMinus ? 1 : 2;
        const int direction = hit == kStepperMinus ? -1 : 1;
        if (s.repeatState != held) {
          // First step at once, the repeat after a pause.
          s.repeatState = held;
          s.repeatTimer = 0;
          CentisecondTimerElapsed(s.repeatTimer, 0);
          s.repeatInterval = 40;
          StepOnce(s, direction);
        } else if (CentisecondTimerElapsed(s.repeatTimer, s.repeatInterval)) {
          s.repeatInterval = 5;
          StepOnce(s, direction);
        }
        break;
      }
      case kStepperField: {
        std::uint8_t code = 0;
        WaitMouseUp();
        EditRealFieldClamped(s.value, s.fieldCol, s.fieldRow, s.max, s.min, s.decimals, code);
        s.result = code == 8 ? 2 : 0;
        break;
      }
      default:
        s.repeatState = 0;
        break;
    }
    return;
  }
  if (ViewKey == 59) s.result = 2;
  if (ViewState == 1 || ViewState == 2 || buttons == 4 || buttons == 6) s.result = 3;
  s.repeatState = 0;
}

void RunStepperDialog(const std::string& title, int col, int row, bool withPanel, float& value,
                      float min, float max, float step, int decimals, std::uint8_t& code) {
  if (row <= 0) row = 1;
  SetArrowCursor();
  Stepper s;
  s.text = title;
  s.value = value;
  s.min = min;
  s.max = max;
  s.decimals = static_cast<std::uint8_t>(decimals);
  if (withPanel)
    OpenStepperPanel(col, row, title, s);
  else
    PlaceStepperInline(col, row, title, s);
  s.step = step;
  const float start = value;
  WaitMouseUp();
  ClearKeyBuffer();
  do {
    StepperPoll(s, true);
    value = s.value;
    if (s.result == 0) DialogWait();
  } while (s.result == 0);
  WaitMouseUp();
  if (withPanel) PanelClose(s.panel);
  if (s.result == 3) value = start;
  code = s.result;
}

void RunStepperDialog3(const std::string& title, int row, float& value, float min, float max,
                       float step, std::uint8_t& code) {
  RunStepperDialog(title, ScreenMaxX / 8, row, true, value, min, max, step, 3, code);
}

}  // namespace pelo
