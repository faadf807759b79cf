/*
 * Works a pocket calculator whose current operand exists only as text: it is read back from the
 * end of a 46-character tape, and results are written there in turn. CalculatorInput turns a
 * button or key into a step on CalculatorState, where the accumulator and the pending operator
 * hold the left side of an open calculation. Calculator draws the panel, feeds input in a loop and
 * stops once Esc or OK sets finished. CalculatorClear has to run before the first input, because
 * it fills the tape to its full length.
 */
#include "dialogs/calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/panels.h"
#include "host/clock.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// What stands on the tape when an operation has no defined result.
constexpr const char* kErrorMark = "Fehler";
// The DOS code page characters of the tape and the captions.
constexpr char kSquared = '\xFD', kRoot = '\xFB', kDegree = '\xF8', kSeparator = '\xBA';

// Minus and E count because CalculatorFormat prints them, as in -1.20000000E07. The minus of a
// subtraction does not join the number behind it, since Binary writes it between blanks.
bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E';
}

// The newest characters stay and the oldest drop off at the left. It cuts but never pads, so the
// length of 46 relies on CalculatorClear having filled the tape.
void Append(CalculatorState& s, const std::string& text) {
  s.tape += text;
  if (s.tape.size() > kCalculatorTape) s.tape.erase(0, s.tape.size() - kCalculatorTape);
}

// A lone 0 behind a blank is a placeholder: the next digit overwrites it and another 0 is ignored,
// while the 0 of 10 is a real digit.
bool EndsInBlankZero(const CalculatorState& s) {
  const std::size_t n = s.tape.size();
  return n >= 2 && s.tape[n - 2] == ' ' && s.tape[n - 1] == '0';
}

// Walks back from the end over number characters. A result equal to the tape length means that no
// entry stands there, as right after an operator and its blank.
std::size_t EntryStart(const CalculatorState& s) {
  std::size_t i = s.tape.size();
  while (i > 0 && IsNumberChar(s.tape[i - 1])) --i;
  return i;
}

// After a result the next number starts behind a separator.
void StartBehindResult(CalculatorState& s) {
  Append(s, std::string(" ") + kSeparator + " ");
  s.accumulator = 0;
  s.firstOperand = true;
  s.dotEntered = false;
  s.pending = 0;
  s.resultShown = false;
}

// The mark ends in a letter that no number contains, so operators find no entry and do nothing
// until a new number is on the tape. resultShown makes typed digits start behind a separator.
void ShowError(CalculatorState& s) {
  Append(s, std::string(" ") + kErrorMark);
  s.resultShown = true;
  s.firstOperand = true;
  s.pending = 0;
  s.dotEntered = false;
}

// The two-operand step; false when it has no result (division by zero).
bool Apply(int op, float a, float b, float& r) {
  // a and b are copies, so a caller may pass the accumulator as both a and r. When the step fails,
  // r is left untouched.
  switch (op) {
    case 13:
      r = a + b;
      return true;
    case 14:
      r = a - b;
      return true;
    case 15:
      r = a * b;
      return true;
    case 16:
      if (b == 0) return false;
      r = a / b;
      return true;
    default:
      r = a;
      return true;
  }
}

// Keeps the tape at 46 characters with its end at the right edge: a shorter text gets blanks in
// front, a longer one pushes the oldest characters out.
void ReplaceEntry(CalculatorState& s, const std::string& text) {
  std::string t = s.tape.substr(0, EntryStart(s)) + text;
  if (t.size() < kCalculatorTape)
    t.insert(0, kCalculatorTape - t.size(), ' ');
  else
    t.erase(0, t.size() - kCalculatorTape);
  s.tape = t;
}

// Writes a label, = and the result over the entry, so that the result is the next entry. Squaring
// 3 twice leaves =9.000000 and behind it =81.00000, since only the part after the last = is
// replaced.
void Unary(CalculatorState& s, int button) {
  float x;
  if (!CalculatorReadEntry(s, x)) return;
  // In degree mode 30 becomes about 0.5236 radians, which is what the library functions take; in
  // radian mode the factor is 1.
  const double toRad = s.degrees ? kPi / 180.0 : 1.0;
  const std::string fx = CalculatorFormat(x);
  std::string text;
  double r = 0;
  bool defined = true;
  switch (button) {
    case 12:
      text = CalculatorFormat(-x);
      break;
    case 17:
      r = double(x) * x;
      text = fx + kSquared + "=";
      break;
    case 18:
      r = std::sqrt(std::fabs(double(x)));
      text = std::string(1, kRoot) + fx + "=";
      break;
    case 19:
      defined = x != 0;
      r = defined ? 1.0 / x : 0;
      text = "1/" + fx + "=";
      break;
    case 21:
      r = std::sin(x * toRad);
      text = "sin(" + fx + ")=";
      break;
    case 22:
      r = std::cos(x * toRad);
      text = "cos(" + fx + ")=";
      break;
    case 23: {
      const double a = x * toRad;
      r = std::cos(a) == 0 ? 0 : std::sin(a) / std::cos(a);
      text = "tan(" + CalculatorFormat(static_cast<float>(a)) + ")=";
      break;
    }
    case 25:
    case 26: {
      // Outside -1 to 1 the library functions would return NaN, so they are not called and the
      // error mark is printed behind the =.
      defined = std::fabs(double(x)) <= 1;
      if (defined) {
        // Exact at the ends of the range, where the tangent form loses it.
        r = button == 25 ? std::asin(double(x)) : std::acos(double(x));
        if (s.degrees) r = r * 180.0 / kPi;
      }
      text = std::string(button == 25 ? "asin(" : "acos(") + fx + ")=";
      break;
    }
    case 27:
      r = std::atan(double(x));
      if (s.degrees) r = r * 180.0 / kPi;
      text = "atan(" + fx + ")=";
      break;
    default:
      return;
  }
  if (button != 12) text += defined ? CalculatorFormat(static_cast<float>(r)) : kErrorMark;
  ReplaceEntry(s, text);
  s.resultShown = true;
  s.dotEntered = false;
  s.pending = button;
}

// Works strictly from left to right without precedence: for 2 + 3 * 4 the * first applies the
// pending +, making the accumulator 5, and = then gives 20. An operator pressed with no entry
// behind the last one is ignored.
void Binary(CalculatorState& s, int op) {
  float x;
  if (!CalculatorReadEntry(s, x)) return;
  if (s.firstOperand) {
    s.accumulator = x;
  } else if (s.pending >= 13 && s.pending <= 16) {
    if (!Apply(s.pending, s.accumulator, x, s.accumulator)) {
      ShowError(s);
      return;
    }
  }
  static const char* kOps[] = {" + ", " - ", " * ", " : "};
  // op must be 13 to 16, as it indexes the table. The blanks in the text separate the operand from
  // the next entry.
  Append(s, kOps[op - 13]);
  s.pending = op;
  s.firstOperand = s.resultShown = s.dotEntered = false;
}

// Returns 0 for a key without a button. The flag matters because both sets share numbers: 25 is
// Alt+P as a second byte, but Ctrl+Y as a plain character, which clears.
int ButtonOfKey(int key, bool extended) {
  if (extended) {
    switch (key) {
      case 59:
        return 36;  // F1
      case 120:
        return 19;  // Alt+1
      case 46:
        return 26;  // Alt+C
      case 25:
        return 28;  // Alt+P
      case 16:
        return 17;  // Alt+Q
      case 31:
        return 25;  // Alt+S
      case 20:
        return 27;  // Alt+T
      case 47:
        return 12;  // Alt+V
      case 17:
        return 18;  // Alt+W
      default:
        return 0;
    }
  }
  switch (key) {
    case '+':
      return 13;
    // The minus key is always the subtraction; a negative number is made with the sign button or
    // Alt+V.
    case '-':
      return 14;
    case '*':
      return 15;
    case '/':
    case ':':
      return 16;
    case '=':
      return 20;
    case 'C':
    case 'c':
      return 22;
    case 'T':
    case 't':
      return 23;
    case 's':
      return 21;
    case 'G':
    case 'g':
    case 248:
      return 24;
    case 'M':
    case 'm':
      return 29;
    case 'R':
    case 'r':
      return 30;
    case 25:
      return 34;
    case ';':
    case 210:
      return 36;
    // Alt with a letter or digit, as the view's key handler reports it.
    case 128 + '1':
      return 19;
    case 128 + 'C':
      return 26;
    case 128 + 'P':
      return 28;
    case 128 + 'Q':
      return 17;
    case 128 + 'S':
      return 25;
    case 128 + 'T':
      return 27;
    case 128 + 'V':
      return 12;
    case 128 + 'W':
      return 18;
    default:
      return 0;
  }
}

void DigitKey(CalculatorState& s, char key) {
  // The first digit after a clear wipes the start text. Other buttons skip this and can use the 0
  // at its end as their operand.
  if (s.newEntry) {
    s.tape.assign(kCalculatorTape, ' ');
    s.newEntry = s.resultShown = false;
  }
  if (s.resultShown) StartBehindResult(s);
  if (key == '.') {
    if (!s.dotEntered) Append(s, ".");
    s.dotEntered = true;
  } else if (key == '0') {
    if (!EndsInBlankZero(s)) Append(s, "0");
  } else if (EndsInBlankZero(s)) {
    s.tape.back() = key;
  } else {
    Append(s, std::string(1, key));
  }
}

// Removes only number characters, so it stops at the blank behind an operator. The blank put in
// front keeps the length at 46, and deleting the point allows a new one.
void DeleteLast(CalculatorState& s) {
  if (s.tape.empty() || !IsNumberChar(s.tape.back())) return;
  if (s.tape.back() == '.') s.dotEntered = false;
  s.tape.pop_back();
  s.tape.insert(0, 1, ' ');
}

}  // namespace

std::string CalculatorFormat(float x) {
  const double a = std::fabs(double(x));
  char buf[64];
  if (a <= 9999999.999) {
    int d = 8;
    if (a > 999999.999)
      d = 0;
    else if (a > 99999.999)
      d = 1;
    else if (a > 9999.999)
      d = 2;
    else if (a > 999.999)
      d = 3;
    else if (a > 99.999)
      d = 4;
    else if (a > 9.999)
      d = 5;
    else if (a > 0.999)
      d = 6;
    else if (a >= 0.001)
      d = 7;
    std::snprintf(buf, sizeof buf, "%8.*f", d, double(x));
  } else {
    // Exponent form without "+", so that the tape reads it back.
    std::snprintf(buf, sizeof buf, "%16.8E", double(x));
  }
  std::string s;
  for (const char* p = buf; *p; ++p)
    if (*p != '+') s += *p;
  if (s.size() > 20) s.resize(20);
  return s;
}

// The whole entry has to parse as one finite number; a lone point or a number ending in E is
// refused. On failure value is 0.
bool CalculatorReadEntry(const CalculatorState& s, float& value) {
  const std::size_t start = EntryStart(s);
  value = 0;
  if (start == s.tape.size()) return false;
  const std::string text = s.tape.substr(start);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  value = static_cast<float>(v);
  return true;
}

// The tape ends in a blank and 0, so it reads as the entry 0 at once. The memory is emptied too,
// but degrees, finished and result are not touched.
void CalculatorClear(CalculatorState& s) {
  s.tape = std::string(" ") + " Tar-vex";
  s.tape.resize(kCalculatorTape - 1, ' ');
  s.tape += '0';
  s.newEntry = s.firstOperand = true;
  s.resultShown = s.dotEntered = false;
  s.accumulator = s.memory = s.entry = 0;
  s.pending = 0;
}

void CalculatorInput(CalculatorState& s, int button, int key, bool extended) {
  static const char kDigitKeys[] = "1234567890.";
  if (button >= 1 && button <= 11) {
    // The position in the string is the button number less one, so button 10 gives 0 and button 11
    // the point.
    key = kDigitKeys[button - 1];
    extended = false;
  }
  if (key >= 0 && key <= 225) {
    if (!extended && key == ',') key = '.';
    if (!extended && ((key >= '0' && key <= '9') || key == '.')) {
      DigitKey(s, static_cast<char>(key));
    } else if ((!extended && (key == 8 || key == 'S')) || (extended && key == 83)) {
      // Upper-case S has the same number, 83, as the Del scan code and deletes as well; the sine
      // key is the lower-case s.
      DeleteLast(s);
    } else if (button == 0) {
      button = ButtonOfKey(key, extended);
    }
  }
  // Digits and deletions are finished by now, since they were worked as keys above.
  if (button == 0 || (button >= 1 && button <= 11)) return;
  if (button != 32) s.newEntry = false;
  float x;
  switch (button) {
    case 12:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 27:
      Unary(s, button);
      break;
    case 13:
    case 14:
    case 15:
    case 16:
      Binary(s, button);
      break;
    case 20:
      // With no entry behind the operator the step is skipped and the accumulator shown as it is:
      // 5 + = gives 5.000000.
      if (CalculatorReadEntry(s, x) && s.pending >= 13 && s.pending <= 16 &&
          !Apply(s.pending, s.accumulator, x, s.accumulator)) {
        ShowError(s);
        break;
      }
      {
        const std::string r = CalculatorFormat(s.accumulator);
        Append(s, " = " + r);
      }
      // firstOperand makes a following operator take the printed result from the tape as its left
      // side, so a chain goes on with the rounded number.
      s.resultShown = s.firstOperand = true;
      break;
    case 24:
      s.degrees = !s.degrees;
      break;
    case 28:
      if (EndsInBlankZero(s)) s.tape.assign(kCalculatorTape, ' ');
      if (s.resultShown) {
        StartBehindResult(s);
        s.dotEntered = true;
      }
      // Goes on the tape as text and is read back like a typed number.
      Append(s, "3.1415926536");
      break;
    case 29:
      if (CalculatorReadEntry(s, x)) s.memory = x;
      break;
    case 30:
      // The L ends the backward scan, so the recalled number is read as the entry.
      Append(s, " RCL" + CalculatorFormat(s.memory));
      s.resultShown = false;
      break;
    case 31:
    case 32:
    case 33:
      Append(s, " ");
      break;
    case 34: {
      const bool degrees = s.degrees;
      CalculatorClear(s);
      s.degrees = degrees;
      break;
    }
    case 35:
      s.result.clear();
      s.finished = true;
      break;
    case 36:
      // Without a number at the end of the tape OK returns an empty string, just as Esc does.
      s.result = CalculatorReadEntry(s, x) ? CalculatorFormat(x) : std::string();
      s.finished = true;
      break;
    default:
      break;
  }
}

// Both times run from 0 to 99, so a negative difference means the second has turned over: from 95
// to 5 is -90 + 100 = 10. Whole seconds are lost, so an interval above 99 never elapses. Until it
// does, last stays and the time adds up.
bool CentisecondTimerElapsedAt(std::int16_t& last, int interval, int hundredths) {
  int d = hundredths - last;
  if (d < 0) d += 100;
  if (d < interval) return false;
  last = static_cast<std::int16_t>(hundredths);
  return true;
}

bool CentisecondTimerElapsed(std::int16_t& last, int interval) {
  // The hundredths of the program's clock: they run with the time of day,
  // and tests can move them.
  return CentisecondTimerElapsedAt(last, interval, static_cast<int>(HostTickCount() / 10 % 100));
}

namespace {

// The first four columns hold buttons 20 wide, the others 52; the last ends at 358 + 52 = 410,
// level with the display.
constexpr int kColumnsX[9] = {6, 34, 62, 90, 118, 178, 238, 298, 358};
constexpr int kRowsY[4] = {43, 72, 101, 130};
// Button number by row and column.
constexpr int kLayout[4][9] = {{1, 2, 3, 13, 17, 21, 25, 29, 31},
                               {4, 5, 6, 14, 18, 22, 26, 30, 34},
                               {7, 8, 9, 15, 19, 23, 27, 32, 35},
                               {10, 11, 12, 16, 20, 24, 28, 33, 36}};

std::string Caption(int button) {
  switch (button) {
    case 10:
      return "0";
    case 11:
      return ".";
    case 12:
      return "\xF1";
    case 13:
      return "+";
    case 14:
      return "-";
    case 15:
      return "*";
    case 16:
      return ":";
    case 17:
      return std::string("x") + kSquared;
    case 18:
      return "sqr(x)";
    case 19:
      return "1/X";
    case 20:
      return "=";
    case 21:
      return "sin";
    case 22:
      return "cos";
    case 23:
      return "tan";
    case 24:
      return std::string(1, kDegree) + "/rad";
    case 25:
      return "asin";
    case 26:
      return "acos";
    case 27:
      return "atan";
    case 28:
      return "\xE3";
    case 29:
      return "STO";
    case 30:
      return "RCL";
    case 34:
      return "Clr";
    case 35:
      return "Esc";
    case 36:
      return "OK";
    default:
      // Only the blank buttons 31 to 33 reach the second case.
      return button <= 9 ? std::string(1, static_cast<char>('0' + button)) : " ";
  }
}

// The white fill has to come first, as it removes the previous tape text.
void DrawDisplay(const Panel& p, const CalculatorState& s) {
  FillBoxRGB(p.x1 + 6, p.y1 + 14, p.x1 + 410, p.y1 + 34, ColorCodeToRGB(kColorWhite));
  SetPenColor(kColorBlack);
  DrawRectOutline(p.x1 + 6, p.y1 + 14, p.x1 + 410, p.y1 + 34);
  SetColor(kColorBlack);
  TextOutStd(p.x1 + 8, p.y1 + 20, s.degrees ? std::string(1, kDegree) + "  |" : "rad|");
  TextOutStd(p.x1 + 40, p.y1 + 20, s.tape);
}

}  // namespace

void Calculator(std::string& result) {
  HideCursor();
  const std::uint8_t savedCursor = CursorType;
  CursorType = 4;
  Panel p;
  p.x1 = 0;
  p.y1 = 0;
  p.x2 = 416;
  p.y2 = 159;
  p.rows = 10;
  PanelOpen(p);
  FillBoxRGB(p.x1, p.y1, p.x2, p.y2, ColorCodeToRGB(kColorFace));
  DrawRaisedFrame(p.x1, p.y1, p.x2, p.y2);
  // Indexed by button number; 0 means no button, so the search for a click starts at 1.
  ClickArea areas[37];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int b = kLayout[r][c];
      ClickArea& a = areas[b];
      a = {1, static_cast<std::int16_t>(p.x1 + kColumnsX[c]),
           static_cast<std::int16_t>(p.y1 + kRowsY[r]),
           static_cast<std::int16_t>(p.x1 + kColumnsX[c] + (c < 4 ? 20 : 52)),
           static_cast<std::int16_t>(p.y1 + kRowsY[r] + 22)};
      IconButton(Caption(b), a, kColorFace, kColorBlack, false);
    }
  }
  CalculatorState s;
  CalculatorClear(s);
  DrawDisplay(p, s);
  WaitMouseUp();
  while (!s.finished) {
    TrackCursor();
    const bool extended = ViewExtKey != 0;
    const std::uint8_t buttons = GetMouseButtons();
    int pressed = 0;
    if (buttons == 2) {
      for (int b = 1; b <= 36 && pressed == 0; ++b)
        if (MouseInRect(areas[b])) pressed = b;
    } else if (buttons == 4 || buttons == 6) {
      pressed = 35;
    }
    const int key = ViewKey == 255 ? -1 : ViewKey;
    if (pressed == 0 && key < 0) {
      DialogWait();
      continue;
    }
    CalculatorInput(s, pressed, key, extended);
    DrawDisplay(p, s);
    WaitMouseUp();
  }
  result = s.result;
  HideCursor();
  CursorType = savedCursor;
  PanelClose(p);
  ClearKeyBuffer();
}

}  // namespace pelo
