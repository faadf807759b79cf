/*
 * Lays out, draws and runs a modal message box painted directly into the main window's drawing
 * context. Layout turns a request into screen rectangles; DrawBoxFace paints from them and
 * ButtonAt tests the mouse against the same ones, so the picture and the clickable areas agree.
 * DrawnMessageBox saves the screen under the box, polls mouse and keys until an answer is found or
 * the context is gone, and then restores the screen, pen, brush and colour.
 */
#include "platform/message_box_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"

namespace pelo {

namespace {

constexpr int kLineHeight = 18;
constexpr int kTitleHeight = 22;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr int kIconSize = 32;
constexpr int kMargin = 14;
constexpr int kWaitMs = 20;

// Holds what the box returns when this button is chosen, and its screen rectangle.
struct Button {
  const char* caption;
  bool answer;
  int x1, y1, x2, y2;
};

struct BoxLayout {
  int x1, y1, x2, y2;
  std::vector<std::string> lines;
  std::vector<Button> buttons;
};

// Accepts LF and CR LF alike: "A\r\nB" gives "A" and "B". Empty text gives one empty line, and a
// final line break adds an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Breaks a line that is wider than the box can be at its last blank that
// fits, or between characters where a word alone is too wide.
void WrapLine(const std::string& line, int maxWidth, std::vector<std::string>& out) {
  std::string rest = line;
  // The size test ends the loop for a single character that is wider than maxWidth; it is put out
  // as it is.
  while (TextWidthStd(rest) > maxWidth && rest.size() > 1) {
    // Starting at 1 guarantees that each pass removes at least one character.
    std::size_t fit = 1;
    while (fit < rest.size() && TextWidthStd(rest.substr(0, fit + 1)) <= maxWidth) ++fit;
    // The search includes position fit itself, the first character that no longer fits, so a word
    // that ends exactly at the limit stays whole. With "ab cd" and fit 2 the blank at 2 is found,
    // "ab" is put out and "cd" remains once its leading blank is dropped. A blank at position 0 is
    // not used, since cutting there would put out an empty line.
    const std::size_t blank = rest.rfind(' ', fit);
    const std::size_t cut = blank != std::string::npos && blank > 0 ? blank : fit;
    out.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  }
  out.push_back(rest);
}

BoxLayout Layout(const MessageBoxRequest& request) {
  BoxLayout box;
  // With ScreenMaxX 1023 this is 1023 - 28 - 32 - 14 - 28 = 921 pixels. The box around such a line
  // is 32 + 14 + 921 + 28 = 995 wide and still fits.
  const int maxTextWidth =
      std::max<int>(ScreenMaxX, 200) - 2 * kMargin - kIconSize - kMargin - 2 * kMargin;
  for (const std::string& line : SplitLines(request.text)) WrapLine(line, maxTextWidth, box.lines);
  // The caption widens the box too, but unlike the text it is not wrapped.
  int textWidth = TextWidthStd(request.caption) + 2 * kMargin;
  for (const std::string& line : box.lines) textWidth = std::max(textWidth, TextWidthStd(line));
  const int buttonCount = request.buttons == MessageBoxRequest::Buttons::Ok ? 1 : 2;
  const bool prompt = request.buttons == MessageBoxRequest::Buttons::OkCancel;
  // A button is wide enough for its caption with a margin on each side.
  const int buttonWidth =
      prompt ? std::max(kButtonWidth, TextWidthStd("Abbrechen") + 2 * kMargin) : kButtonWidth;
  const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * kButtonGap;
  // The icon sets the minimum: one line needs 18 pixels but gets 32, three lines get 54. The box
  // is then 120 or 142 pixels high.
  const int textHeight = std::max(kIconSize, static_cast<int>(box.lines.size()) * kLineHeight);
  int width = std::max(kIconSize + kMargin + textWidth, buttonsWidth) + 2 * kMargin;
  int height = kTitleHeight + kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  width = std::min(width, std::max<int>(ScreenMaxX, 200));
  // A box larger than the screen starts at 0 instead of at a negative coordinate.
  box.x1 = std::max(0, (ScreenMaxX - width) / 2);
  box.y1 = std::max(0, (ScreenMaxY - height) / 2);
  box.x2 = box.x1 + width;
  box.y2 = box.y1 + height;

  int bx = box.x1 + (width - buttonsWidth) / 2;
  const int by = box.y2 - kMargin - kButtonHeight;
  // The accepting button comes first, so index 0 has the answer true and also holds the initial
  // focus.
  if (buttonCount == 2) {
    box.buttons.push_back(
        {prompt ? "OK" : "Ja", true, bx, by, bx + buttonWidth, by + kButtonHeight});
    bx += buttonWidth + kButtonGap;
    box.buttons.push_back(
        {prompt ? "Abbrechen" : "Nein", false, bx, by, bx + buttonWidth, by + kButtonHeight});
  } else {
    box.buttons.push_back({"OK", true, bx, by, bx + kButtonWidth, by + kButtonHeight});
  }
  return box;
}

// Light edges at the top and left with dark ones at the bottom and right look raised; swapping the
// two colours makes the same frame look pressed in.
void Frame3D(int x1, int y1, int x2, int y2, bool sunken) {
  const ColorRef light = MakeRgb(255, 255, 255);
  const ColorRef dark = MakeRgb(107, 107, 107);
  SetPenRGB(sunken ? dark : light);
  DrawLine(x1, y2, x1, y1);
  DrawLine(x1, y1, x2, y1);
  SetPenRGB(sunken ? light : dark);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
}

void DrawExclamation(int x, int y) {
  const ScreenPoint triangle[3] = {
      {x + kIconSize / 2, y}, {x + kIconSize - 1, y + kIconSize - 2}, {x, y + kIconSize - 2}};
  SetPenRGB(MakeRgb(0, 0, 0));
  DrawDC->SelectBrush({BrushStyle::Solid, MakeRgb(255, 215, 0), kHatchBDiagonal});
  DrawPolygon(3, triangle);
  // The exclamation mark is made of two filled boxes, a bar and a dot below it, in the middle of
  // the 32 pixel icon.
  FillBoxRGB(x + 14, y + 9, x + 17, y + 21, MakeRgb(0, 0, 0));
  FillBoxRGB(x + 14, y + 24, x + 17, y + 27, MakeRgb(0, 0, 0));
}

void DrawButtonFace(const Button& b, bool focused, bool pressed) {
  FillBoxRGB(b.x1, b.y1, b.x2, b.y2, ColorCodeToRGB(kColorFace));
  SetPenRGB(MakeRgb(0, 0, 0));
  DrawRectOutline(b.x1, b.y1, b.x2, b.y2);
  Frame3D(b.x1 + 1, b.y1 + 1, b.x2 - 2, b.y2 - 2, pressed);
  if (focused) {
    SetPenRGB(MakeRgb(0, 0, 0));
    DrawRectOutline(b.x1 + 4, b.y1 + 4, b.x2 - 4, b.y2 - 4);
  }
  SetColor(kColorBlack);
  const int w = TextWidthStd(b.caption);
  // A pressed button's caption moves one pixel right and down, in step with its sunken frame.
  TextOutStd((b.x1 + b.x2 - w) / 2 + (pressed ? 1 : 0),
             b.y1 + (kButtonHeight - 16) / 2 + 3 + (pressed ? 1 : 0), b.caption);
}

// Repaints the whole box, so every change of focus or press goes through here. A pressed value of
// -1 matches no index and leaves all buttons raised.
void DrawBoxFace(const BoxLayout& box, const std::string& caption, int focus, int pressed) {
  SetTextJustify(0, 2);
  FillBoxRGB(box.x1, box.y1, box.x2, box.y2, ColorCodeToRGB(kColorFace));
  SetPenRGB(MakeRgb(0, 0, 0));
  DrawRectOutline(box.x1, box.y1, box.x2, box.y2);
  Frame3D(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, false);
  FillBoxRGB(box.x1 + 3, box.y1 + 3, box.x2 - 3, box.y1 + kTitleHeight, MakeRgb(24, 160, 238));
  SetColor(kColorWhite);
  TextOutStd(box.x1 + 8, box.y1 + 6, caption);

  const int top = box.y1 + kTitleHeight + kMargin;
  DrawExclamation(box.x1 + kMargin, top);
  SetColor(kColorBlack);
  const int textX = box.x1 + kMargin + kIconSize + kMargin;
  for (std::size_t i = 0; i < box.lines.size(); ++i)
    TextOutStd(textX, top + static_cast<int>(i) * kLineHeight + 3, box.lines[i]);
  for (int i = 0; i < static_cast<int>(box.buttons.size()); ++i)
    DrawButtonFace(box.buttons[static_cast<std::size_t>(i)], i == focus, i == pressed);
}

// The edges belong to the button. Neighbours lie kButtonGap apart, so a point hits one button at
// most; -1 means none.
int ButtonAt(const BoxLayout& box, int x, int y) {
  for (int i = 0; i < static_cast<int>(box.buttons.size()); ++i) {
    const Button& b = box.buttons[static_cast<std::size_t>(i)];
    if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return i;
  }
  return -1;
}

void Wait() {
  if (MainWindow) MainWindow->WaitMessage(kWaitMs);
}

}  // namespace

// Also returns when the main window disappears during the wait.
void WaitMouseButtonsReleased() {
  PollMouse();
  while (MainWindow && GetMouseButtons() != 0) {
    Wait();
    PollMouse();
  }
}

bool MessageBoxButtonRect(const MessageBoxRequest& request, int index, int& x1, int& y1, int& x2,
                          int& y2) {
  // The layout is computed afresh, so it matches a box on the screen only while ScreenMaxX and
  // ScreenMaxY are what they were when that box was drawn.
  BoxLayout box = Layout(request);
  if (index < 0 || index >= static_cast<int>(box.buttons.size())) return false;
  const Button& b = box.buttons[static_cast<std::size_t>(index)];
  x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
  return true;
}

bool MessageBoxWindowAvailable() {
  return MainWindow && DrawDC && GraphicsState == kGraphicsOpen;
}

bool DrawnMessageBox(const MessageBoxRequest& request) {
  const bool yesNo = request.buttons == MessageBoxRequest::Buttons::YesNo;
  // Esc declines a question and leaves a prompt; it is an OK box's OK.
  const bool escDeclines = request.buttons != MessageBoxRequest::Buttons::Ok;
  const ColorCode savedColor = GetColor();
  const HostPen savedPen = PenSpec;
  const HostBrush savedBrush = BrushSpec;

  BoxLayout box = Layout(request);
  // This function owns the saved pixels: they are freed when the screen is rebuilt and again at
  // the end.
  ScreenBitmap under = nullptr;
  SaveScreenArea(box.x1, box.y1, box.x2, box.y2, under);
  int focus = 0, pressed = -1;
  DrawBoxFace(box, request.caption, focus, pressed);

  // Keys typed before the box opened are not answers to it.
  ClearKeyBuffer();
  // The result if the context goes away before any answer: no for a question, true for the other
  // two kinds. Show in the message box calls falls back to the same values when no box can be
  // drawn.
  bool answer = !yesNo;
  bool done = false;
  std::uint8_t viewState = ViewState;
  std::uint32_t rebuilds = ScreenRebuilds;
  while (!done && MessageBoxWindowAvailable()) {
    PollMouse();
    // ViewState counts only when it changes to 2, so a 2 that was there from the start does not
    // trigger a redraw. The counter catches a rebuild that leaves ViewState at 2 both before and
    // after.
    if ((ViewState == 2 && viewState != 2) || ScreenRebuilds != rebuilds) {
      // The screen was rebuilt under the box: show it again on top.
      delete under;
      under = nullptr;
      // The old pixels predate the rebuild and would bring back an outdated picture. The new ones
      // must be taken before the box is drawn, or the box itself would be saved.
      SaveScreenArea(box.x1, box.y1, box.x2, box.y2, under);
      DrawBoxFace(box, request.caption, focus, pressed);
    }
    viewState = ViewState;
    rebuilds = ScreenRebuilds;

    // Set when a key or button was handled; the loop then polls again at once instead of waiting.
    bool acted = false;
    while (KeyBuffer.count > 0 && !done) {
      acted = true;
      const std::uint8_t key = ReadKey();
      switch (key) {
        case 13:
        case ' ':
          answer = box.buttons[static_cast<std::size_t>(focus)].answer;
          done = true;
          break;
        case 27:
          answer = !escDeclines;
          done = true;
          break;
        case 'J':
        case 'j':
        case 'Y':
        case 'y':
        case 'O':
        case 'o':
          // J and Y answer only a yes/no question, while O accepts in every kind of box.
          if (yesNo || key == 'O' || key == 'o') {
            answer = true;
            done = true;
          }
          break;
        case 'N':
        case 'n':
          if (yesNo) {
            answer = false;
            done = true;
          }
          break;
        case 9:
          // With two buttons the focus goes 0, 1, 0; with one it stays at 0. With two at most,
          // forward and backward are the same step, which is why both cursor keys use this formula
          // too.
          focus = (focus + 1) % static_cast<int>(box.buttons.size());
          DrawBoxFace(box, request.caption, focus, pressed);
          break;
        case 0: {
          // A zero announces a second byte, so cursor right arrives as 0 and 77. The second byte
          // is consumed even when it has no use here; left in the buffer, a 79 would be taken for
          // the letter O and accept the box.
          const std::uint8_t scan = KeyBuffer.count > 0 ? ReadKey() : 0;
          if (scan == 75 || scan == 77 || scan == 15) {  // left, right, Shift+Tab
            focus = (focus + 1) % static_cast<int>(box.buttons.size());
            DrawBoxFace(box, request.caption, focus, pressed);
          }
          break;
        }
        default:
          break;
      }
    }
    if (done) break;

    const bool left = (GetMouseButtons() & 2) != 0;
    const int over = ButtonAt(box, MouseX, MouseY);
    if (left && pressed < 0 && over >= 0) {
      pressed = focus = over;
      DrawBoxFace(box, request.caption, focus, pressed);
      acted = true;
    } else if (!left && pressed >= 0) {
      // A click counts when the button is let go over the button it began on.
      if (over == pressed) {
        answer = box.buttons[static_cast<std::size_t>(pressed)].answer;
        done = true;
      }
      // Letting go elsewhere cancels the click: the button is drawn raised again, keeps the focus,
      // and the box stays open.
      pressed = -1;
      if (!done) DrawBoxFace(box, request.caption, focus, pressed);
      acted = true;
    }
    if (!acted && !done) Wait();
  }

  RestoreScreenArea(box.x1, box.y1, under);
  delete under;
  PenSpec = savedPen;
  SetPenRGB(savedPen.color);
  BrushSpec = savedBrush;
  // The loop also ends when the context is closed, so DrawDC can be null here.
  if (DrawDC) DrawDC->SelectBrush(savedBrush);
  SetColor(savedColor);
  return answer;
}

}  // namespace pelo
