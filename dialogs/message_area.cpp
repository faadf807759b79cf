/*
 * Handles text entry in dialog fields and in the message area above the view, and turns typed
 * numbers or cursor positions into points and rectangles. EditLineAt is a closed loop with a
 * cursor of its own, whereas the message line advances one step per call and keeps its state in
 * MessageLine. MessageAreaPrompt therefore has to run before the first MessageInputStep, since it
 * sets column, width and cursor. A step reports Enter and Esc by setting MouseButtons to 2 or 4,
 * so its callers only test the buttons. MessageAreaState is 0 while the area is idle, 1 when it is
 * cleared for use, and has bit 2 added once a message is shown.
 */
#include "dialogs/message_area.h"
#include "dialogs/calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogs/buttons.h"
#include "dialogs/calculator.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/view_toolbar.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr ColorRef kIdleRGB = MakeRgb(220, 220, 255);

int MessageChars() {
  // Counts cells of 8 pixels and leaves one free: a right edge of 640 gives 79 characters.
  return MessageAreaRight / 8 - 1;
}

bool Printable(std::uint8_t key) {
  // Codes from 128 up count as printable too, which lets umlauts through.
  return key >= 32;
}

bool FirstKeyReplaces(std::uint8_t key) {
  // Only keys that can begin a number replace the old value; a letter typed first is inserted into
  // it.
  return (key >= '0' && key <= '9') || key == '.' || key == '-' || key == '+';
}

// Covers a to z and the three umlauts in their DOS codes; other accented letters stay as typed.
std::uint8_t UpperCaseKey(std::uint8_t key) {
  if (key >= 'a' && key <= 'z') return static_cast<std::uint8_t>(key - 'a' + 'A');
  switch (key) {
    case 129:
      return 154;  // ü
    case 132:
      return 142;  // ä
    case 148:
      return 153;  // ö
    default:
      return key;
  }
}

// The characters that Alt with a letter inserts in free text, by the
// letter key's scan code; 0 for none.
std::uint8_t AltLetterChar(std::uint8_t scan) {
  switch (scan) {
    case 20:
      return 31;  // T
    case 21:
      return 27;  // Y
    case 22:
      return 22;  // U
    case 25:
      return 4;  // P
    case 31:
      return 19;  // S
    case 33:
      return 219;  // F
    case 34:
      return 24;  // G
    case 35:
      return 30;  // H
    case 37:
      return 25;  // K
    case 44:
      return 8;  // Z
    case 45:
      return 26;  // X
    case 47:
      return 29;  // V
    case 49:
      return 15;  // N
    default:
      return 0;
  }
}

// The code of a navigation key that ends editing in every mode, or 0.
std::uint8_t NavigationCode(std::uint8_t scan) {
  // The eight keys map to 8 to 15, so F3 gives 10. F9 is left out because the callers open the
  // help with it.
  if (scan >= kScanF1 && scan <= kScanF8) return static_cast<std::uint8_t>(scan - kScanF1 + 8);
  switch (scan) {
    case kScanF10:
      return 17;
    case kScanUp:
      return 4;
    case kScanDown:
      return 5;
    case kScanPgDn:
      return 6;
    case kScanPgUp:
      return 7;
    default:
      return 0;
  }
}

// The blinking text cursor of a field: two columns left of the cursor's
// cell, in XOR with white, so that drawing it twice removes it.
struct FieldCursor {
  int col, row, width;
  bool shown = false;
  int drawnX = 0;

  void Draw(int cursor) {
    int x = 8 * (col + cursor - 1) - 2;
    if (cursor > width) x -= 2;
    // The position is remembered so that Hide can erase the bar where it was drawn, even when the
    // text cursor has moved since.
    drawnX = x;
    Xor();
    shown = !shown;
  }
  void Hide() {
    if (!shown) return;
    Xor();
    shown = false;
  }
  void Xor() const {
    SetDrawMode(kRopXorPen, kColorWhite);
    SetLineStyle(0, 0, 1);
    for (int dx = 0; dx < 2; ++dx) DrawLine(drawnX + dx, 16 * row + 5, drawnX + dx, 16 * row + 16);
    // Ends the XOR mode; otherwise later lines would be drawn inverted.
    SetCopyPen();
  }
};

void DrawField(int col, int row, int width, int mode, const std::string& text, ColorCode backColour,
               ColorCode textColour) {
  HideCursor();
  FillBoxRGB(8 * col, 16 * row + 4, 8 * (col + width) - 1, 16 * row + 15,
             ColorCodeToRGB(backColour));
  // Mode 6 shows stars only on the screen; the text itself stays readable to the caller. The box
  // is filled over the full width first, so deleted characters disappear.
  const std::string shown = mode == 6 ? std::string(text.size(), '*') : text;
  TextCellOut(col, row, shown, backColour, textColour, false);
}

void InsertAt(std::string& text, int& cursor, std::uint8_t key) {
  // The cursor counts from 1 and names the character it stands before. In "ac" with cursor 2, a b
  // gives "abc" and cursor 3.
  text.insert(text.begin() + (cursor - 1), static_cast<char>(key));
  ++cursor;
}

}  // namespace

void ClearMessageArea() {
  HideCursor();
  DrawInputFieldBox(0, 17, MessageAreaRight, WorkTop - 1, 0);
  SetColor(kColorBlack);
  // If fewer than 200 pixels are left to the right of the editing column, the toolbar is drawn
  // again and the column goes back to 1. Column 30, for example, needs a right edge of at least
  // 440.
  if (MessageAreaRight < 8 * MessageLine.column + 200) {
    DrawToolbar();
    MessageLine.column = 1;
  }
  MessageAreaState = 1;
}

void PaintMessageAreaIdle(int /*unused*/) {
  HideCursor();
  FillBoxRGB(0, 17, MessageAreaRight, WorkTop - 2, kIdleRGB);
  SetPenRGB(MakeRgb(0, 0, 0));
  DrawLine(0, WorkTop - 1, ScreenMaxX + 1, WorkTop - 1);
  DrawToolbar();
  MessageAreaState = 0;
}

void ClearMessageAreaIdle() {
  PaintMessageAreaIdle(0);
}

void RefreshMessageArea() {
  // With menu flags set, the area is repainted only if it is in use, so an idle one is not drawn
  // again.
  if (MenuStateFlags == 0)
    ClearMessageArea();
  else if (MessageAreaState & 1)
    ClearMessageAreaIdle();
}

void ShowMessageLine(int line, const std::string& text, ColorCode backColour,
                     ColorCode textColour) {
  // The lower limit of 0 matters: a negative count would turn into a huge unsigned length and the
  // text would not be cut at all.
  const std::string shown = text.substr(0, static_cast<std::size_t>(std::max(0, MessageChars())));
  if (line <= 0) {
    ClearMessageArea();
    line = -line;
  } else if (MessageAreaState == 0) {
    ClearMessageArea();
  }
  if (line == 1 && backColour != kColorWhite) {
    TextCellOut(1, 2, shown, backColour, textColour, false);
  } else {
    SetColor(textColour);
    TextOutSmall(8, 16 * line + 21, shown);
  }
  MessageAreaState |= 2;
}

void EditLine(int col, int row, int width, int mode, std::string& text, ColorCode backColour,
              ColorCode textColour, std::uint8_t& code) {
  int cursor = static_cast<int>(text.size()) + 1;
  EditLineAt(col, row, width, mode, text, cursor, backColour, textColour, code);
}

// Edits text in place and returns the reason for leaving in code; Esc gives 3 but does not restore
// the old text. Mode 0 is free text with extra control codes, modes 1 and 6 convert to capitals,
// and modes 2 to 4 turn a comma into a decimal point. From mode 2 up the first key may replace the
// value and Alt+R opens the calculator.
void EditLineAt(int col, int row, int width, int mode, std::string& text, int& cursor,
                ColorCode backColour, ColorCode textColour, std::uint8_t& code) {
  code = 0;
  if (width < 1) width = 1;
  // Holds for a single key, whatever it is. In mode 2, typing 7 on "12.5" gives "7", but Left and
  // then 7 gives "12.75".
  bool firstKeyArmed = mode >= 2;
  // The caller's cursor may lie beyond the text, and inserting or erasing there would go outside
  // the string.
  cursor = std::clamp(cursor, 1, static_cast<int>(text.size()) + 1);
  // Any pressed button ends the loop, so the click that opened the field has to be over first.
  WaitMouseUp();
  FieldCursor bar{col, row, width};
  DrawField(col, row, width, mode, text, backColour, textColour);
  bar.Draw(cursor);
  std::int16_t blinkTimer = 0;
  CentisecondTimerElapsed(blinkTimer, 0);
  const auto length = [&] { return static_cast<int>(text.size()); };

  while (code == 0) {
    PollMouse();
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons != 0) {
      // Left accepts like Enter, button 1 gives the same code as F2, and everything else cancels.
      code = buttons == 2 ? 2 : buttons == 1 ? 9 : 3;
      break;
    }
    if (ViewState != 0) {
      code = 3;
      break;
    }
    if (KeyBuffer.count == 0) {
      // The bar stays visible for 50 hundredths of a second and hidden for 15.
      if (CentisecondTimerElapsed(blinkTimer, bar.shown ? 50 : 15)) bar.Draw(cursor);
      DialogWait();
      continue;
    }
    // A first byte of 0 announces an extended key, whose scan code is read as a second byte
    // further down.
    std::uint8_t key = ReadKey();
    const bool armed = firstKeyArmed;
    firstKeyArmed = false;
    if (key != 0) {
      if (mode == 1 || mode == 6) key = UpperCaseKey(key);
      if (mode >= 2 && mode <= 4 && key == ',') key = '.';
    }
    if (key != 0 && Printable(key)) {
      // A field of width 1 takes each new character in place of the old one, so it never beeps as
      // full.
      if (width == 1 || (armed && FirstKeyReplaces(key))) {
        text.assign(1, static_cast<char>(key));
        cursor = 2;
      } else if (length() < width) {
        InsertAt(text, cursor, key);
      } else {
        Beep();
      }
    } else if (key != 0) {
      switch (key) {
        case 8:  // Backspace
          // The cursor moves back first, then the character it now stands before goes: in "abc"
          // with cursor 3 the b is removed and the cursor becomes 2.
          if (cursor > 1) text.erase(static_cast<std::size_t>(--cursor - 1), 1);
          break;
        case 9:
        case 13:
          code = 2;
          break;
        case 27:
          code = 3;
          break;
        case 1:  // Ctrl+A
          // Works as a cut of the whole text, not as a selection.
          ClipboardPutText(text);
          text.clear();
          cursor = 1;
          break;
        case 3:
          ClipboardPutText(text);
          break;
        case 22: {  // Ctrl+V
          std::string clip;
          ClipboardGetText(clip);
          // The clipboard text goes to the end, wherever the cursor is, and the result is cut to
          // the field width.
          text = (text + clip).substr(0, static_cast<std::size_t>(width));
          cursor = length() + 1;
          break;
        }
        case 25:  // Ctrl+Y
          text.clear();
          cursor = 1;
          if (mode == 0) code = 18;
          break;
        case 2:
          // Carries the cursor position out in the code: cursor 1 gives 156. The limit of 100
          // keeps the sum at 255, the largest value a byte holds.
          if (mode == 0) code = static_cast<std::uint8_t>(155 + std::min(cursor, 100));
          break;
        case 5:
          if (mode == 0) code = 126;
          break;
        case 12:
          if (mode == 0) code = 125;
          break;
        case 19:
          if (mode == 0) code = 127;
          break;
        case 11:  // Ctrl+K and a letter
          if (mode == 0) {
            // The second key may be typed with or without Ctrl: B and Ctrl+B both give 20.
            const std::uint8_t next = UpperCaseKey(ReadKey());
            if (next >= 'A' && next <= 'Z')
              code = static_cast<std::uint8_t>(19 + next - 'A');
            else if (next >= 1 && next <= 26)
              code = static_cast<std::uint8_t>(18 + next);
          }
          break;
        default:
          break;
      }
    } else {
      const std::uint8_t scan = ReadKey();
      const bool ctrl = !CtrlNotHeld();
      if (const std::uint8_t nav = NavigationCode(scan)) {
        code = nav;
      } else {
        switch (scan) {
          case kScanHome:
            cursor = 1;
            break;
          case kScanEnd:
            cursor = length() + 1;
            break;
          case kScanLeft:
            // In mode 3 the arrows and Del leave the field with a code instead of editing.
            if (mode == 3)
              code = 45;
            else if (ctrl)
              code = 122;
            else if (cursor > 1)
              --cursor;
            break;
          case kScanRight:
            if (mode == 3)
              code = 46;
            else if (ctrl)
              code = 121;
            else if (cursor <= length())
              ++cursor;
            break;
          case kScanDel:
            if (mode == 3 || mode == 4)
              code = 47;
            else if (cursor <= length())
              text.erase(static_cast<std::size_t>(cursor - 1), 1);
            break;
          case kScanCtrlHome:
            code = 123;
            break;
          case kScanCtrlEnd:
            code = 124;
            break;
          case kScanAltE:
            code = 44;
            break;
          case kScanF9:
            ShowContextHelp();
            break;
          case kScanAltR:
            // An empty result keeps the present text. In modes 0 and 1 the key falls through and
            // is treated like the other Alt keys.
            if (mode >= 2) {
              std::string result;
              Calculator(result);
              if (!result.empty()) {
                text = result.substr(0, static_cast<std::size_t>(width));
                cursor = length() + 1;
              }
              break;
            }
            [[fallthrough]];
          default:
            if (mode == 0) {
              // Several of these characters have codes below 32, which the normal path would take
              // for control keys, so they are inserted directly.
              const std::uint8_t c = AltLetterChar(scan);
              if (c != 0 && length() < width) InsertAt(text, cursor, c);
            }
            break;
        }
      }
    }
    // The bar is taken away before the field is redrawn. At cursor 1 it stands two pixels left of
    // the box that DrawField fills, so the redraw alone would leave it behind.
    bar.Hide();
    DrawField(col, row, width, mode, text, backColour, textColour);
    bar.Draw(cursor);
    CentisecondTimerElapsed(blinkTimer, 0);
  }
  bar.Hide();
  DrawField(col, row, width, mode, text, backColour, textColour);
}

// Expects that the caller has already read the leading 0 byte. F9 and keys without a navigation
// code leave code as it was.
void ReadNavigationKey(std::uint8_t& code) {
  const std::uint8_t scan = ReadKey();
  if (scan == kScanF9) {
    ShowContextHelp();
    return;
  }
  if (const std::uint8_t nav = NavigationCode(scan)) code = nav;
}

namespace {

void DrawMessageInput(const std::string& text, bool deleted) {
  const MessageLineEditor& e = MessageLine;
  // After a deletion the new text is shorter than the old one and would not cover its tail, so the
  // whole input width is wiped.
  if (deleted)
    FillBoxRGB(8 * e.column, 34, 8 * (e.column + e.width) - 1, 47, MakeRgb(255, 255, 255));
  TextCellOut(e.column, 2, text, kColorWhite, kColorBlack, false);
}

void MessageCursorXor() {
  const MessageLineEditor& e = MessageLine;
  int x = 8 * (e.column + e.cursor - 1) - 2;
  if (e.cursor > e.width) x -= 2;
  SetDrawMode(kRopXorPen, kColorWhite);
  SetLineStyle(0, 0, 1);
  for (int dx = 0; dx < 2; ++dx) DrawLine(x + dx, 37, x + dx, 48);
  SetCopyPen();
}

void MessageCursorBlink() {
  MessageLineEditor& e = MessageLine;
  if (CentisecondTimerElapsed(e.blinkTimer, e.blinkOn ? 50 : 15)) {
    MessageCursorXor();
    e.blinkOn = !e.blinkOn;
  }
}

void MessageCursorHide() {
  if (MessageLine.blinkOn) {
    MessageCursorXor();
    MessageLine.blinkOn = false;
  }
}

}  // namespace

void MessageAreaPrompt(const std::string& prompt) {
  HideCursor();
  ClearMessageArea();
  SetColor(kColorBlack);
  // The prompt is written at y 21, above text row 2 where the typing appears.
  TextOutStd(0, 21, !prompt.empty() && prompt[0] == ' ' ? prompt : " " + prompt);
  MessageLine.column = 1;
  MessageLine.width = static_cast<std::int16_t>(std::max(1, MessageChars()));
  MessageLine.cursor = 1;
  MessageLine.blinkOn = false;
}

// Waits in one of two ways. While text is empty, it makes one short pass that tracks the view
// cursor and takes the key the view has noted, so pointing still works. Once something is typed,
// the cursor is hidden and the call stays here until a key, a button or a ViewState of 1 arrives.
// Deleting all the text brings the tracking back.
void MessageInputStep(std::string& text) {
  MessageLineEditor& e = MessageLine;
  std::uint8_t key = 0;
  bool extended = false, haveKey = false;
  if (text.empty()) {
    DialogWait();
    TrackViewCursor();
    // 255 means that the view has no key. A pressed button takes precedence over a key.
    if (ViewKey != 255 && GetMouseButtons() == 0) {
      key = ViewKey;
      extended = ViewExtKey != 0;
      haveKey = true;
    }
  } else {
    HideCursor();
    for (;;) {
      PollMouse();
      if (GetMouseButtons() != 0 || KeyBuffer.count > 0 || ViewState == 1) break;
      MessageCursorBlink();
      DialogWait();
    }
    if (GetMouseButtons() == 0 && KeyBuffer.count > 0) {
      key = ReadKey();
      if (key == 0) {
        key = ReadKey();
        extended = true;
      }
      haveKey = true;
    }
  }
  // A view state of 1 is passed on as the right button, so callers see it as a cancel, just like
  // Esc.
  if (ViewState == 1) MouseButtons = 4;
  if (GetMouseButtons() != 0 || !haveKey) {
    MessageCursorBlink();
    return;
  }
  const int length = static_cast<int>(text.size());
  // The text belongs to the caller and may have changed since the last step, so the cursor is
  // brought back into range before it is used as an index.
  e.cursor = static_cast<std::int16_t>(std::clamp<int>(e.cursor, 1, length + 1));
  bool deleted = false;
  if (!extended && Printable(key)) {
    // In a full line the key is dropped without a beep, unlike in EditLineAt.
    if (length < e.width) {
      text.insert(text.begin() + (e.cursor - 1), static_cast<char>(key));
      ++e.cursor;
    }
  } else if (!extended) {
    switch (key) {
      case 8:
        if (e.cursor > 1) {
          text.erase(static_cast<std::size_t>(--e.cursor - 1), 1);
          deleted = true;
        }
        break;
      case 25:
        text.clear();
        e.cursor = 1;
        deleted = true;
        break;
      case 13:
        // Enter is reported as the left button, Esc below as the right one.
        MouseButtons = 2;
        break;
      case 27:
        MouseButtons = 4;
        break;
      default:
        break;
    }
  } else {
    switch (key) {
      case kScanDel:
        if (e.cursor <= length) {
          text.erase(static_cast<std::size_t>(e.cursor - 1), 1);
          deleted = true;
        }
        break;
      case kScanHome:
        e.cursor = 1;
        break;
      case kScanEnd:
        e.cursor = static_cast<std::int16_t>(length + 1);
        break;
      case kScanLeft:
        if (e.cursor > 1) --e.cursor;
        break;
      case kScanRight:
        if (e.cursor <= length) ++e.cursor;
        break;
      case kScanAltR: {
        std::string result;
        Calculator(result);
        if (!result.empty()) {
          text = result.substr(0, static_cast<std::size_t>(e.width));
          e.cursor = static_cast<std::int16_t>(text.size() + 1);
          deleted = true;
        }
        break;
      }
      default:
        break;
    }
  }
  MessageCursorHide();
  DrawMessageInput(text, deleted);
  MessageCursorXor();
  e.blinkOn = true;
  CentisecondTimerElapsed(e.blinkTimer, 0);
}

// Reads up to six numbers and stores them in pairs as x and y. Anything that is not a number
// character separates them; a comma does not, as it becomes a decimal point. Thus "12,5 30" gives
// a count of 2 and the first point (12.5, 30). Operators stay in the run, so 2*3 goes to
// EvalNumberExpr as one value.
void ParseCoordinateInput(const std::string& text, PathRecord2D (&points)[3], std::uint8_t expected,
                          std::uint8_t& count) {
  for (PathRecord2D& p : points) p = {0, 0.0f, 0.0f};
  count = 0;
  const auto isNumberChar = [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == '*' ||
           c == 'x' || c == '/' || c == ':' || c == 'W' || c == 'w';
  };
  std::size_t pos = 0;
  for (int i = 1; i <= 6; ++i) {
    while (pos < text.size() && !isNumberChar(text[pos])) ++pos;
    std::string run;
    while (pos < text.size() && isNumberChar(text[pos])) {
      run += text[pos] == ',' ? '.' : text[pos];
      ++pos;
    }
    if (run.empty()) break;
    int code = 0;
    float value = EvalNumberExpr(run, code);
    count = static_cast<std::uint8_t>(i);
    if (code != 0) {
      count = 0;
      value = 0;
    }
    // Number 3 goes to points[1].x and number 4 to points[1].y.
    PathRecord2D& p = points[(i - 1) / 2];
    if ((i - 1) % 2 == 0)
      p.x = value;
    else
      p.y = value;
  }
  // The type of the first point repeats the count.
  points[0].type = count;
  // An expected value of 0 switches this check off, and an input without numbers raises no
  // question. The question only offers help; the count stays as it is, so the caller still has to
  // test it.
  if (count > 0 && expected > 0 && count != expected) {
    const std::string question = GetMessageText(1610, -39) + "\r\n" + GetMessageText(1865, -39);
    if (AskYesNo(question)) {
      const std::uint16_t saved = CommandNumber;
      // HelpHook finds this number in CommandNumber while it runs; the command in progress gets
      // its own number back afterwards.
      CommandNumber = 7802;
      if (HelpHook) HelpHook();
      CommandNumber = saved;
    }
  }
}

// Returns a point that was typed or pointed at. On return the type is 0 for a cancel, 10 for a
// point, and 255 if the caller passed 255 and the cursor left the view and came back. The
// coordinates are filled in for a cancel too, so the type has to be tested first.
void InputPointInView(const std::string& prompt, PathRecord2D& point) {
  const bool watchReentry = point.type == 255;
  if (!watchReentry) point.type = 0;
  std::string text;
  MessageAreaPrompt(prompt);
  WaitMouseUp();
  // Keys typed earlier would otherwise end up in the new input.
  ClearKeyBuffer();
  std::int16_t state = 2;
  bool left = false, reentered = false;
  for (;;) {
    MessageInputStep(text);
    if (watchReentry) {
      CursorEnteredView(state);
      // The state starts at 2, the value for inside the view, so the cursor must first be seen
      // outside; otherwise the first pass would already count as a return.
      if (state == 0) left = true;
      if (left && state == 2) {
        reentered = true;
        break;
      }
    }
    if (GetMouseButtons() > 0) break;
  }
  // Kept before parsing, since the question asked there can change the mouse state.
  const std::uint8_t buttons = GetMouseButtons();
  PathRecord2D parsed[3];
  std::uint8_t count = 0;
  ParseCoordinateInput(text, parsed, 2, count);
  // Two typed numbers win over the cursor; any other count takes the cursor's position.
  if (count == 2) {
    point.x = parsed[0].x;
    point.y = parsed[0].y;
  } else {
    point.x = CursorPoint.x;
    point.y = CursorPoint.y;
  }
  point.type = (buttons & 4) ? 0 : 10;
  ClearMessageArea();
  // Comes last because a return to the view has no button pressed and would otherwise be reported
  // as 10.
  if (reentered) point.type = 255;
}

namespace {

void XorWorldRect(const PathBounds2D& box) {
  // Drawing the same box a second time removes it, so the callers must keep the exact corners they
  // drew.
  SetDrawMode(kRopXorPen, 12);
  DrawWorldRect(box);
  SetCopyPen();
}

}  // namespace

// The first corner comes from InputPointInView. The second is set either by dragging with the
// button held, or by releasing it and then clicking or typing. On return min holds the smaller
// coordinates, and box.min.type is 255 for success or 0 for none.
void PickRectangleInView(PathBounds2D& box, std::uint8_t& ok) {
  ok = 0;
  InputPointInView(GetMessageText(6, -39), box.min);
  if (box.min.type == 0) return;
  box.max = box.min;
  SleepMs(20);
  // This copy is the rectangle as it stands on the screen and changes only between an erasing and
  // a drawing call.
  PathBounds2D drawn = box;
  XorWorldRect(drawn);

  const int startX = CrossX, startY = CrossY;
  const std::uint32_t start = TickCount();
  bool dragging = false;
  for (;;) {
    TrackViewCursor();
    if (GetMouseButtons() == 0) break;
    // Tells a drag from a click: the button must be held for over 200 ms and the cross moved by 7
    // pixels or more in one direction. A move of 5 pixels followed by a release counts as a click.
    if (GetMouseButtons() == 2 && TickCount() - start > 200 &&
        (std::abs(CrossX - startX) >= 7 || std::abs(CrossY - startY) >= 7)) {
      dragging = true;
      break;
    }
    DialogWait();
  }

  const auto follow = [&] {
    const PathRecord2D& c = CursorPoint;
    // Without a move nothing is redrawn, which avoids flicker.
    if (c.x == drawn.max.x && c.y == drawn.max.y) return;
    XorWorldRect(drawn);
    drawn.max.x = c.x;
    drawn.max.y = c.y;
    XorWorldRect(drawn);
  };
  if (dragging) {
    follow();
    while (GetMouseButtons() != 0) {
      DialogWait();
      TrackViewCursor();
      follow();
    }
    ok = 1;
  } else {
    MessageAreaPrompt(GetMessageText(7, -39));
    std::string text;
    for (;;) {
      MessageInputStep(text);
      follow();
      if (GetMouseButtons() > 0) break;
    }
    // Only the left button or Enter accepts the second corner.
    ok = GetMouseButtons() == 2 ? 1 : 0;
    box.max.x = drawn.max.x;
    box.max.y = drawn.max.y;
    // A cancelled input is not parsed, so it cannot raise the question about the count.
    if (ok) {
      PathRecord2D parsed[3];
      std::uint8_t count = 0;
      ParseCoordinateInput(text, parsed, 2, count);
      if (count == 2) {
        box.max.x = parsed[0].x;
        box.max.y = parsed[0].y;
      }
    }
    ClearMessageArea();
    WaitMouseUp();
  }
  if (dragging) {
    box.max.x = drawn.max.x;
    box.max.y = drawn.max.y;
  }
  // The rubber rectangle is erased where it stands on the screen.
  XorWorldRect(drawn);
  // The corners are packed fields: swapped by value, not by reference.
  if (const float x0 = box.min.x, x1 = box.max.x; x0 > x1) box.min.x = x1, box.max.x = x0;
  if (const float y0 = box.min.y, y1 = box.max.y; y0 > y1) box.min.y = y1, box.max.y = y0;
  // The corners are in order here, so the differences are not negative. A rectangle thinner than
  // 0.001 either way, such as two clicks on one spot, is rejected.
  if (box.max.x - box.min.x < 0.001f || box.max.y - box.min.y < 0.001f) ok = 0;
  if (ok) {
    box.min.type = 255;
    // The accepted rectangle stays on the screen, now with its final corners, which may have been
    // typed.
    XorWorldRect(box);
  } else {
    box.min.type = 0;
  }
}

}  // namespace pelo
