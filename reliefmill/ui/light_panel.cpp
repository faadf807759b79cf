/*
 * Runs a modal panel in which the user turns a light in angle steps and sets its distance, then
 * hands the result to the caller as a RenderLight. LightDirectionDialog works on a LightPanel,
 * which holds the layout and its own copies of the angles and the distance, so the settings stay
 * untouched until OK. Its loop polls keys and mouse, maps both to the same button numbers, and
 * lets LightPanel step the angles or ask for the distance and redraw. The values become a light
 * and are stored only after the panel has closed.
 */
#include "reliefmill/ui/light_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/stepper.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "vector/relief_projection.h"

namespace pelo {

namespace {

// Keypad key and icon of each grid button; the centre asks for A.
constexpr int kGridKeys[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
constexpr const char* kGridIcons[9] = {"MarkSuch",   "MarkHoch", "MarkHochR", "MarkLinks", "",
                                       "MarkRechts", "MarkAbLi", "MarkAb",    "MarkAbRe"};
// OK and Abbruch follow the nine grid buttons, so one index serves layout, drawing and hit test;
// kGridKeys and kGridIcons hold for 0 to 8 only.
constexpr int kOk = 9, kCancel = 10, kCentre = 4;

ClickArea Area(int x1, int y1, int x2, int y2) {
  ClickArea a;
  a.enabled = 1;
  a.x1 = static_cast<std::int16_t>(x1);
  a.y1 = static_cast<std::int16_t>(y1);
  a.x2 = static_cast<std::int16_t>(x2);
  a.y2 = static_cast<std::int16_t>(y2);
  return a;
}

// Rounds to the nearest whole number and cuts the text to eight characters; 999.6 gives 1000.
std::string Whole(float value) {
  std::string text = std::to_string(std::lround(value));
  return text.size() > 8 ? text.substr(0, 8) : text;
}

struct LightPanel {
  LightPanelLayout l;
  float wx = 0, wy = 0, a = 1000;

  void drawButton(int i, bool pressed) {
    ClickArea& area = l.buttons[i];
    if (i == kOk)
      DrawIconButton("OK", "OK", area, kColorFace, kColorBlack, pressed);
    else if (i == kCancel)
      DrawIconButton("Esc", "Abbruch", area, kColorFace, kColorBlack, pressed);
    else if (i == kCentre)
      IconButton("A", area, kColorFace, kColorBlack, pressed);
    else
      DrawIconOnlyButton(kGridIcons[i], area, kColorFace, pressed);
  }
  void drawValues() {
    const Panel& p = l.panel;
    // The three lines of 16 pixels are cleared first, since a shorter number would leave the end
    // of a longer one standing.
    FillBoxRGB(l.textX, l.textY, p.x2 - 4, l.textY + 3 * 16, kButtonGreyRGB);
    const std::string deg(1, static_cast<char>(248));
    // WY is shown with its sign turned: a wy of 30 reads -30. The member keeps its own sign, and
    // that value goes into the light and the settings.
    const std::string lines[3] = {"A = " + Whole(a) + " mm", "WX = " + Whole(wx) + deg,
                                  "WY = " + Whole(-wy) + deg};
    SetColor(kColorBlack);
    for (int i = 0; i < 3; ++i) TextOutSmall(l.textX, l.textY + 16 * i + 2, lines[i]);
  }
  void drawAll() {
    const Panel& p = l.panel;
    DrawButton(p.x1, p.y1, p.x2, p.y2, "");
    DrawCaptionBarBlue(p.x1 + 2, p.y1 + 2, p.x2 - 2, p.y1 + 20, GetMessageText(1037, 34));
    DrawResourceBitmap(l.pictureX, l.pictureY, 160, 200, "RenderBild", kSrcCopy);
    for (int i = 0; i < 11; ++i) drawButton(i, false);
    drawValues();
  }
  // One step of an arrow; the read-outs are redrawn only when it changed.
  void step(int i) {
    const float oldX = wx, oldY = wy;
    LightPanelStep(kGridKeys[i], wx, wy);
    if (wx != oldX || wy != oldY) drawValues();
  }
  void askDistance() {
    std::uint8_t code = 0;
    float value = a;
    RunStepperDialog3(GetMessageText(1038, 30), 5, value, 100, 10000, 100, code);
    // Code 3 keeps the old distance; with any other code the value is taken and held to 100 to
    // 10000 mm. The whole panel is redrawn in both cases.
    if (code != 3) a = std::clamp(value, 100.0f, 10000.0f);
    drawAll();
  }
};

// The grid button of a key of the numeric keypad, typed as a digit, as
// "A", or (without Num Lock) as a navigation key; -1 for any other.
int GridButtonOfKey(std::uint8_t key, bool extended) {
  // The extended flag has to be tested first, because the navigation codes are letter codes too:
  // 71 is also G and 75 is also K.
  if (extended) {
    switch (key) {
      case 71:
        return 0;  // Home = 7
      case 72:
        return 1;  // up = 8
      case 73:
        return 2;  // PgUp = 9
      case 75:
        return 3;  // left = 4
      case 77:
        return 5;  // right = 6
      case 79:
        return 6;  // End = 1
      case 80:
        return 7;  // down = 2
      case 81:
        return 8;  // PgDn = 3
      default:
        return -1;
    }
  }
  if (key == 'A' || key == 'a' || key == '5') return kCentre;
  for (int i = 0; i < 9; ++i)
    if (key == '0' + kGridKeys[i]) return i;
  return -1;
}

}  // namespace

LightPanelLayout LightPanelLayoutFor(const ScreenRect& view) {
  LightPanelLayout l;
  Panel& p = l.panel;
  p.x1 = static_cast<std::int16_t>(view.right - 296);
  p.x2 = static_cast<std::int16_t>(view.right - 1);
  p.y1 = static_cast<std::int16_t>(view.top + 32);
  p.y2 = static_cast<std::int16_t>(view.top + 276);
  p.rows = static_cast<std::uint16_t>(LinesForHeight(p.y2 - p.y1) + 1);
  l.pictureX = p.x1 + 6;
  l.pictureY = p.y1 + 26;
  // With view.right 1000 and view.top 0 the panel spans x 704 to 999 and the picture starts at
  // 710, 58. The grid then runs from x 876 to 996, just inside the right edge.
  const int gx = l.pictureX + 160 + 6, gy = l.pictureY;
  for (int i = 0; i < 9; ++i) {
    // Button 5 is column 2 of row 1, so it starts 80 pixels right of and 40 below the grid's
    // corner.
    const int x = gx + 40 * (i % 3), y = gy + 40 * (i / 3);
    l.buttons[i] = Area(x, y, x + 40, y + 40);
  }
  l.buttons[kOk] = Area(gx, gy + 124, gx + 60, gy + 150);
  l.buttons[kCancel] = Area(gx + 60, gy + 124, gx + 120, gy + 150);
  l.textX = gx;
  l.textY = gy + 154;
  return l;
}

void LightDirectionDialog(RenderLight& light) {
  auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  LightPanel d;
  d.l = LightPanelLayoutFor(ViewRect);
  d.wx = s.LightAngleWX, d.wy = s.LightAngleWY, d.a = s.LightDistance;
  HideCursor();
  const std::uint8_t savedCursor = CursorType;
  SetArrowCursor();
  PanelOpen(d.l.panel);
  d.drawAll();
  // A mouse button still down from before the panel opened would otherwise count as a press in the
  // first pass.
  WaitMouseUp();

  // 2 accepted, 3 cancelled.
  int result = 0;
  // Index of the button drawn as pressed, -1 for none. It lets the loop tell a new press from one
  // that goes on.
  int held = -1;
  std::uint32_t nextStep = 0;
  auto release = [&] {
    if (held >= 0) d.drawButton(held, false);
    held = -1;
  };
  while (result == 0) {
    DialogWait();
    // The tracking step reads the keys: Enter and Esc answer the panel,
    // the keypad keys step as their buttons do. A click in the same pass
    // still counts.
    TrackCursor();
    if (ViewKey != 255) {
      const bool extended = ViewExtKey != 0;
      if (!extended && ViewKey == 13) {
        result = 2;
      } else if (!extended && ViewKey == 27) {
        result = 3;
      } else {
        const int button = GridButtonOfKey(ViewKey, extended);
        if (button == kCentre)
          d.askDistance();
        else if (button >= 0)
          d.step(button);
      }
      // An answer by key ends the loop before the mouse is read.
      if (result != 0) break;
    }
    const std::uint8_t buttons = GetMouseButtons();
    // The right button cancels even while others are down, whereas the left one below counts only
    // when it is down alone.
    if (buttons & 4) {
      result = 3;
      break;
    }
    if (buttons == 2) {
      int hit = -1;
      for (int i = 0; i < 11; ++i)
        if (MouseInRect(d.l.buttons[i])) hit = i;
      const std::uint32_t now = TickCount();
      if (hit != held) {
        // A press, or the mouse slid onto another button: that button acts
        // at once and repeats only after the first pause.
        release();
        if (hit < 0) continue;
        held = hit;
        d.drawButton(hit, true);
        if (hit == kOk || hit == kCancel) {
          WaitMouseUp();
          result = hit == kOk ? 2 : 3;
        } else if (hit == kCentre) {
          WaitMouseUp();
          // askDistance redraws all buttons unpressed, so held is just reset; the next pass starts
          // without a held button.
          held = -1;
          d.askDistance();
        } else {
          d.step(hit);
          // Pressed at tick 5000, an arrow steps at once and again from 5200 on, then 100 ms after
          // each repeat. The due time is compared as a signed difference, which stays right when
          // the 32-bit tick count wraps.
          nextStep = now + kLightRepeatDelayMs;
        }
      } else if (held != kCentre && static_cast<std::int32_t>(now - nextStep) >= 0) {
        d.step(held);
        nextStep = now + kLightRepeatPeriodMs;
      }
      continue;
    }
    release();
  }
  PanelClose(d.l.panel);
  CursorType = savedCursor;
  if (result != 2) {
    light.kind = 0;
    return;
  }
  light = LightFromAngles(d.wx, d.wy, d.a);
  // The record is read afresh before the three values go in, so that the copy taken at the start
  // does not overwrite its other fields.
  s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  s.LightAngleWX = d.wx;
  s.LightAngleWY = d.wy;
  s.LightDistance = d.a;
  ParPutRecord(kParReliefProjectionSection, s);
}

}  // namespace pelo
