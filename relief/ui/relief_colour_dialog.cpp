/*
 * Runs the relief colour dialogs, one inside the other. The preset list leads to the panel of user
 * palettes, which works on a loaded copy of the records, and that panel leads to the curve dialog
 * for a single palette. The curve dialog lays out a stepper group once, then polls it and shows
 * the relief again after each change. The applied palette is shared by all of them and even
 * drawing a strip changes it, so each dialog must apply the wanted palette again before the relief
 * is redrawn or the dialog ends.
 */
#include "relief/ui/relief_colour_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/relief_services.h"
#include "relief/screen_palette.h"

namespace pelo {

namespace {

// Left and top edges belong to the area, right and bottom ones do not: an area from 6 to 142 is
// hit at 141 but not at 142. An area that is not enabled is never hit.
bool Inside(int x, int y, const ClickArea& a) {
  return a.enabled && x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2;
}

ClickArea Area(int x1, int y1, int x2, int y2) {
  return {1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

void Redraw(ReliefRedrawRoutine redraw) {
  if (redraw) redraw();
}

// One answer of the input: a left click at (x, y), the right button, a key.
enum class Input { kNone, kLeft, kRight, kEnter, kEsc };

// Looks at the keyboard before the mouse; x and y are set only when no key was waiting.
Input NextInput(std::int16_t& x, std::int16_t& y) {
  DialogWait();
  if (KeyPressed()) {
    const std::uint8_t key = ReadKey();
    // A 0 announces a special key whose code follows. The second byte is read here too, or the
    // next call would take it for a key of its own.
    if (key == 0) {
      ReadKey();
      return Input::kNone;
    }
    if (key == 13) return Input::kEnter;
    if (key == 27) return Input::kEsc;
    return Input::kNone;
  }
  ReadMouse(x, y);
  const std::uint8_t buttons = GetMouseButtons();
  // Only the exact value 2 is a left click; any other pressed state counts as the right button,
  // which the dialogs treat as cancel.
  if (buttons == 2) return Input::kLeft;
  if (buttons != 0) return Input::kRight;
  return Input::kNone;
}

// --- User palettes ----------------------------------------------------------

struct PaletteRow {
  ClickArea strip, invert, edit;
};

struct UserPalettePanel {
  Panel panel;
  ClickArea ok, cancel;
  PaletteRow rows[8];
};

void PlaceUserPalettePanel(UserPalettePanel& p) {
  const int x2 = ScreenMaxX, x1 = x2 - 200;
  int y1 = CrossY - 64, y2 = CrossY + 160;
  // A panel that would reach below the view moves up with its height kept: with CrossY 600 and a
  // view bottom of 700, 536..760 becomes 476..700.
  if (y2 > ViewRect.bottom) {
    y1 -= y2 - ViewRect.bottom;
    y2 = ViewRect.bottom;
  }
  y1 = std::max(y1, 0);
  p.panel.x1 = static_cast<std::int16_t>(x1);
  p.panel.x2 = static_cast<std::int16_t>(x2);
  p.panel.y1 = static_cast<std::int16_t>(y1);
  p.panel.y2 = static_cast<std::int16_t>(y2);
  p.panel.rows = static_cast<std::uint16_t>(LinesForHeight(y2 - y1 + 1));
  for (int k = 0; k < 8; ++k) {
    // Rows are 22 high and 24 apart; the eighth ends at y1 + 220, inside the usual height of 224.
    const int top = y1 + 30 + 24 * k;
    p.rows[k].strip = Area(x1 + 6, top, x1 + 142, top + 22);
    p.rows[k].invert = Area(x1 + 146, top, x1 + 170, top + 22);
    p.rows[k].edit = Area(x1 + 172, top, x1 + 196, top + 22);
  }
}

// The strip of a palette: its ramp applied and drawn left to right.
void DrawPaletteStrip(const UserPalette& palette, const ClickArea& a, int number) {
  // Changes the shared palette and does not put it back: once the panel is drawn, the eighth
  // palette is the one applied.
  ApplyUserPalette(palette);
  const int n = PaletteMaxIndex, w = a.x2 - a.x1 - 1;
  for (int x = 0; x < w; ++x) {
    // Spreads the ramp over the strip, so x = 0 gets its first entry and x = w - 1 gets n. The
    // test of w avoids a division by 0 for a strip of one column.
    const int entry = kReliefRampFirst + (w > 1 ? x * (n - kReliefRampFirst) / (w - 1) : 0);
    SetColor(static_cast<ColorCode>(std::clamp(entry, kReliefRampFirst, n)));
    DrawLine(a.x1 + x, a.y1 + 1, a.x1 + x, a.y2 - 1);
  }
  SetColor(12);
  TextOutTahomaBold(a.x1 + 6, a.y1 + 4, std::to_string(number));
}

void DrawUserPalettePanel(UserPalettePanel& p, const UserPaletteSection& users) {
  DrawDialogFrame(p.panel, ReliefMessageText(3367, 29), false, p.cancel, p.ok);
  for (int k = 0; k < 8; ++k) {
    DrawPaletteStrip(users.palettes[k], p.rows[k].strip, k + 1);
    DrawIconOnlyButton("_GRAFINVERS", p.rows[k].invert, kColorFace, false);
    DrawIconOnlyButton("Eingabe", p.rows[k].edit, kColorFace, false);
  }
}

// --- Stepper group ----------------------------------------------------------

void DrawItemValue(const StepperGroupItem& item) {
  TextCellOut(item.fieldCol, item.fieldRow, RealToStr(5, 0, item.value), kColorWhite, kColorBlack,
              false);
}

}  // namespace

// Columns are 8 pixels wide and rows 16 high: five items from row 7 give y1 = 112 and y2 = 16 * 24
// + 15 = 399, before the limit of the screen. The panel stays open on return and the caller closes
// it.
void LayoutStepperGroup(StepperGroup& g, int left, int right, int row, const std::string& title) {
  const int x1 = 8 * left, x2 = 8 * (right + 22);
  const int y1 = 16 * row, y2 = 16 * (row + 3 * g.count + 2) + 15;
  g.panel.x1 = static_cast<std::int16_t>(x1);
  g.panel.x2 = static_cast<std::int16_t>(std::min<int>(x2, ScreenMaxX));
  g.panel.y1 = static_cast<std::int16_t>(y1);
  g.panel.y2 = static_cast<std::int16_t>(std::min<int>(y2, ScreenMaxY));
  g.panel.rows = static_cast<std::uint16_t>(LinesForHeight(g.panel.y2 - y1 + 1));
  // The steppers stand right of the palette legend.
  const int sx = x1 + 64, ex = g.panel.x2 - 6;
  for (int i = 0; i < g.count; ++i) {
    StepperGroupItem& item = g.items[i];
    // Each item takes three text rows, which leaves room for its label above the buttons.
    const int r = row + 3 + 3 * i;
    item.minus = Area(sx, 16 * r - 4, sx + 28, 16 * r + 20);
    item.plus = Area(ex - 28, 16 * r - 4, ex, 16 * r + 20);
    item.field = Area(sx + 29, 16 * r - 4, ex - 29, 16 * r + 20);
    // Rounded up to the next full column, so that the number starts inside the white field: with
    // left = 0 the field begins at pixel 93 and column 12 at 96.
    item.fieldCol = (sx + 29) / 8 + 1;
    item.fieldRow = r;
  }
  PanelOpen(g.panel);
  DrawStepperGroup(g, title);
}

void DrawStepperGroup(StepperGroup& g, const std::string& title) {
  // The cancel and OK areas are not placed anywhere else here, so a group must be drawn before it
  // is polled.
  DrawDialogFrame(g.panel, title, false, g.cancel, g.ok);
  for (int i = 0; i < g.count; ++i) {
    StepperGroupItem& item = g.items[i];
    SetColor(kColorBlack);
    TextOutStd(item.minus.x1, item.minus.y1 - 18, item.label);
    DrawIconButton("", "StepMinus", item.minus, kColorFace, kColorBlack, false);
    DrawIconButton("", "StepPlus", item.plus, kColorFace, kColorBlack, false);
    FillBoxRGB(item.field.x1, item.field.y1, item.field.x2, item.field.y2, MakeRgb(255, 255, 255));
    DrawItemValue(item);
  }
}

int PollStepperGroup(StepperGroup& g) {
  SetArrowCursor();
  for (;;) {
    std::int16_t x = 0, y = 0;
    const Input in = NextInput(x, y);
    if (in == Input::kEsc || in == Input::kRight) {
      // Waits for the release, so that the same press does not reach the dialog that called this
      // one.
      WaitMouseUp();
      return kStepperGroupCancel;
    }
    if (in == Input::kEnter) return kStepperGroupOk;
    if (in != Input::kLeft) continue;
    if (Inside(x, y, g.cancel)) {
      WaitMouseUp();
      return kStepperGroupCancel;
    }
    if (Inside(x, y, g.ok)) {
      WaitMouseUp();
      return kStepperGroupOk;
    }
    for (int i = 0; i < g.count; ++i) {
      StepperGroupItem& item = g.items[i];
      const int direction = Inside(x, y, item.minus) ? -1 : Inside(x, y, item.plus) ? 1 : 0;
      if (direction == 0) continue;
      const float value = std::clamp(item.value + direction * item.step, item.min, item.max);
      WaitMouseUp();
      // At a limit the clamp gives the old value back: 127 plus 1 stays 127. That beeps and
      // polling goes on, so the caller is called back for real changes only.
      if (value == item.value) {
        Beep();
        break;
      }
      item.value = value;
      DrawItemValue(item);
      // Starting at 10 keeps the indices apart from the OK and cancel codes 2 and 3.
      return 10 + i;
    }
  }
}

bool EditPaletteCurve(UserPalette& palette, ReliefRedrawRoutine redraw) {
  StepperGroup g;
  g.count = 5;
  const int labels[5] = {3362, 3363, 3364, 3365, 3366};
  for (int i = 0; i < 5; ++i) {
    g.items[i].label = ReliefMessageText(labels[i], 16) + ":";
    // Stored controls may lie outside the stepper range, so they are clamped before they are
    // shown.
    g.items[i].value = std::clamp(palette.controls[i], -127.0f, 127.0f);
    g.items[i].min = -127;
    g.items[i].max = 127;
    g.items[i].step = 1;
  }
  const std::string title = ReliefMessageText(2195, 29);
  // The preview changes this copy; the caller's palette is written only after OK.
  UserPalette work = palette;
  // The order matters: the palette is applied before the relief is drawn with it, and the group
  // and legend come last because the redraw may paint over the open panel.
  auto show = [&] {
    for (int i = 0; i < 5; ++i) work.controls[i] = g.items[i].value;
    ApplyUserPalette(work);
    Redraw(redraw);
    DrawStepperGroup(g, title);
    DrawPaletteLegend(g.panel.x1 + 18, g.panel.y1 + 28, 240, 32);
  };
  LayoutStepperGroup(g, SidePanelX / 8 - 7, SidePanelX / 8, 7, title);
  DrawPaletteLegend(g.panel.x1 + 18, g.panel.y1 + 28, 240, 32);
  int code;
  while ((code = PollStepperGroup(g)) >= 10) show();
  PanelClose(g.panel);
  // Cancelling leaves the caller's record unchanged, but the last previewed curve is still
  // applied; EditUserPalettes applies its own palette after the call.
  if (code != kStepperGroupOk) return false;
  for (int i = 0; i < 5; ++i) palette.controls[i] = g.items[i].value;
  std::memset(palette.spare, 0, sizeof palette.spare);
  palette.inverted = 0;
  return true;
}

bool EditUserPalettes(ReliefRedrawRoutine redraw) {
  // Clicks change this copy only, so leaving without OK drops all the edits.
  UserPaletteSection users = LoadUserPalettes();
  UserPalettePanel p;
  int chosen = -1;
  bool confirmed = false;
  // Each pass opens the panel and waits for one effective click; a click on a row ends the inner
  // loop, and the next pass draws the strips with the changed palette.
  for (bool open = true; open;) {
    PlaceUserPalettePanel(p);
    PanelOpen(p.panel);
    DrawUserPalettePanel(p, users);
    SetArrowCursor();
    for (;;) {
      std::int16_t x = 0, y = 0;
      const Input in = NextInput(x, y);
      if (in == Input::kRight || in == Input::kEsc) {
        open = false;
        break;
      }
      if (in == Input::kEnter) {
        confirmed = true;
        open = false;
        break;
      }
      if (in != Input::kLeft) continue;
      if (Inside(x, y, p.cancel)) {
        open = false;
        break;
      }
      if (Inside(x, y, p.ok)) {
        confirmed = true;
        open = false;
        break;
      }
      // A click on the strip (1) just shows the palette, 2 inverts it and 3 opens the curve
      // dialog.
      int hit = -1, what = 0;
      for (int k = 0; k < 8 && hit < 0; ++k) {
        if (Inside(x, y, p.rows[k].strip)) hit = k, what = 1;
        if (Inside(x, y, p.rows[k].invert)) hit = k, what = 2;
        if (Inside(x, y, p.rows[k].edit)) hit = k, what = 3;
      }
      if (hit < 0) continue;
      WaitMouseUp();
      // The row clicked last is the one stored on OK, even if its curve dialog was cancelled.
      chosen = hit;
      UserPalette& palette = users.palettes[hit];
      // The panel closes for the click's effect and opens again after it.
      PanelClose(p.panel);
      if (what == 2) palette.inverted = palette.inverted == 1 ? 0 : 1;
      if (what == 3) EditPaletteCurve(palette, redraw);
      // Needed in all three cases, because the strips or the curve preview have left another
      // palette applied.
      ApplyUserPalette(palette);
      Redraw(redraw);
      break;
    }
    if (!open) {
      WaitMouseUp();
      PanelClose(p.panel);
    }
  }
  if (confirmed) {
    StoreUserPalettes(users);
    // Without a click on a row chosen is still -1 and the stored code stays. The third row stores
    // kPaletteUserFirst + 2.
    if (chosen >= 0) StorePaletteCode(static_cast<std::int16_t>(kPaletteUserFirst + chosen));
  }
  // Cancelled, the palette that was shown before the dialog comes back.
  ApplySavedPalette();
  if (!confirmed) Redraw(redraw);
  return confirmed;
}

void BuildReliefColourList(SelectionList& list, SelectionSideTexts& hints) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(1087, 29);
  hints = {};
  hints[0] = ReliefMessageText(2195, 39);
  hints[1] = ReliefMessageText(2196, 39);
  hints[2] = ReliefMessageText(2197, 39);
  list.sideTexts = &hints;
  // The order is tied to kCodes in EditReliefColours: the first eight captions match its codes one
  // by one, and the ninth opens the user palettes.
  const int entries[9] = {767, 768, 769, 770, 771, 772, 2522, 2284, 3361};
  for (int i = 0; i < 9; ++i) {
    list.captions[i] = ReliefMessageText(entries[i], 39);
    list.iconNames[i] = "PaletteAusw";
  }
}

void EditReliefColours(ReliefRedrawRoutine redraw, int) {
  SelectionList list;
  SelectionSideTexts hints;
  BuildReliefColourList(list, hints);
  ShowSelectionList(list);
  static constexpr std::int16_t kCodes[8] = {
      kPaletteGrey,  kPaletteGreyInverted,  kPaletteRamp1,     kPaletteRamp1Reversed,
      kPaletteRamp2, kPaletteRamp2Reversed, kPaletteBlueWhite, kPaletteBrown};
  if (list.chosen >= 1 && list.chosen <= 8) {
    // The list counts from 1, so entry 3 takes kCodes[2], which is kPaletteRamp1. With no valid
    // choice neither branch runs and the palette stays.
    const std::int16_t code = kCodes[list.chosen - 1];
    SelectPaletteByCode(code);
    DrawPaletteButton();
    StorePaletteCode(code);
    Redraw(redraw);
  } else if (list.chosen == 9) {
    // This call stores and redraws by itself, so only the button is left to update, whether the
    // user confirmed or not.
    EditUserPalettes(redraw);
    DrawPaletteButton();
  }
}

}  // namespace pelo
