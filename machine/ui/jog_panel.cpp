// The jog window: two framed button groups (X/Y and Z/A), each with its
// step gauge, the four read-outs that take an axis value over, and Esc, OK
// and, where the machine allows it, the hand control or measuring button.
// A held button repeats after 0.8 s and then every 0.05 s.
#include "machine/ui/jog_panel.h"

#include <algorithm>
#include <array>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/calculator.h"
#include "dialogs/panels.h"
#include "machine/jog_state.h"
#include "machine/jog_steps.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/ui/progress_gauge.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {
namespace {

constexpr ColorCode kFace = 260, kText = 274, kActiveFrame = 12;
// Step numbers run from 0 to 13; the size of step 13 is also the full scale of the gauges.
constexpr std::uint8_t kLastStep = 13;
constexpr int kButtons = 27;

// Button numbers (1-based, as the areas are counted).
enum Button : int {
  kXYSmaller = 1,
  kXYGauge = 2,
  kXYLarger = 3,
  kZASmaller = 13,
  kZAGauge = 14,
  kZALarger = 15,
  kAbort = 21,
  kAccept = 22,
  kTakeX = 23,
  kTakeA = 26,
  kMode = 27,
};

// The direction of each axis of its group for the jog buttons.
struct JogDirection {
  // first moves X or Z and second moves Y or A, depending on the group. Button 4 with -1, 1 steps
  // X down and Y up at once; button 17 with 0, -1 steps A down. The signs are for the screen and
  // are adapted to the machine's axes in JogStep.
  int button, first, second;
};
constexpr std::array<JogDirection, 12> kJogs = {{{4, -1, 1},
                                                 {5, 0, 1},
                                                 {6, 1, 1},
                                                 {7, -1, 0},
                                                 {9, 1, 0},
                                                 {10, -1, -1},
                                                 {11, 0, -1},
                                                 {12, 1, -1},
                                                 {16, -1, 0},
                                                 {17, 0, -1},
                                                 {19, 0, 1},
                                                 {20, 1, 0}}};

struct Layout {
  int x1, y1, x2, y2;
};
// Buttons 1 to 20 relative to the button origin.
constexpr std::array<Layout, 20> kGrid = {
    {{2, 2, 44, 27},      {44, 2, 121, 27},    {121, 2, 164, 27},   {2, 27, 56, 75},
     {56, 27, 110, 75},   {110, 27, 164, 75},  {2, 75, 56, 123},    {56, 75, 110, 123},
     {110, 75, 164, 123}, {2, 123, 56, 171},   {56, 123, 110, 171}, {110, 123, 164, 171},
     {178, 2, 220, 27},   {220, 2, 297, 27},   {297, 2, 340, 27},   {232, 27, 286, 75},
     {178, 75, 232, 123}, {232, 75, 286, 123}, {286, 75, 340, 123}, {232, 123, 286, 171}}};

std::string Code(int c) {
  return std::string(1, static_cast<char>(c));
}

// State of one open window. now is the position shown and driven to, take holds the values that OK
// hands back, and opened keeps the values from the start for comparison. Jogging changes now
// alone; a value reaches take through its take-over button.
struct Jog {
  const ParMachine* machine = nullptr;
  std::uint8_t mask = 0, mode = 0;
  JogValues now, take, opened;
  // Step number of each group, indexed like group.
  std::uint8_t step[2] = {7, 7};
  int group = 0;  // 0 XY, 1 Z/A
  bool hand = false;
  std::int16_t failures = 0;
  // 0 keeps the window running, 2 is OK and 3 is Esc.
  std::uint8_t result = 0;
  bool firstRepeat = true;
  std::int16_t repeatTimer = 0;
  std::uint32_t lastResend = 0;
  std::uint8_t savedCursor = 0;
  Panel panel;
  // Zero-initialised, so a button that Lay does not place stays disabled and is neither drawn nor
  // hit.
  std::array<ClickArea, kButtons + 1> area{};  // 1-based
  std::array<std::string, kButtons + 1> caption;
  int col = 0, row = 0, left = 0, top = 0;

  // One of the two axes is enough to open the group; the take-over buttons check their own axis.
  bool zaAllowed() const { return (mask & (kJogAxisZ | kJogAxisA)) != 0; }
};

void Draw(Jog& j, int b, bool pressed) {
  if (!j.area[b].enabled) return;
  IconButton(j.caption[b], j.area[b], kFace, kText, pressed);
}

void DrawGauge(Jog& j, int g) {
  DrawProgressBar(j.area[g == 0 ? kXYGauge : kZAGauge], static_cast<float>(JogStepSize(kLastStep)),
                  static_cast<float>(JogStepSize(j.step[g])));
}

// Both frames are redrawn on a change: the inactive one in the face colour, which wipes its old
// highlight.
void DrawFrames(Jog& j) {
  const int L = j.left, T = j.top;
  SetColor(j.group == 0 ? kActiveFrame : kFace);
  DrawRectOutline(L, T, L + 166, T + 172);
  DrawRectOutline(L + 1, T + 1, L + 165, T + 171);
  SetColor(j.group == 1 ? kActiveFrame : kFace);
  DrawRectOutline(L + 176, T, L + 342, T + 172);
  DrawRectOutline(L + 177, T + 1, L + 341, T + 171);
}

// Without Z and A in the mask the second group cannot become active, by mouse or by key.
void SetGroup(Jog& j, int g) {
  if (g == 1 && !j.zaAllowed()) return;
  if (g == j.group) return;
  j.group = g;
  HideCursor();
  DrawFrames(j);
}

void WriteReadout(Jog& j, int axis, float value) {
  HideCursor();
  TextCellWrite(j.col + 7, j.row + 2 + axis, RealToStr(8, 3, value), kFace, kText);
}

// Besides refreshing the read-outs of the group this sends the machine to the current position, so
// it has to follow each jog step.
void ShowPair(Jog& j, int g) {
  if (g == 0) {
    WriteReadout(j, 0, j.now.x);
    WriteReadout(j, 1, j.now.y);
  } else {
    WriteReadout(j, 2, j.now.z);
    WriteReadout(j, 3, j.now.a);
  }
  JogMoveTo(*j.machine, j.now.x, j.now.y, j.now.z);
}

float& TakeValue(Jog& j, int axis) {
  return axis == 0 ? j.take.x : axis == 1 ? j.take.y : axis == 2 ? j.take.z : j.take.a;
}

void SetTakeCaption(Jog& j, int axis) {
  const int b = kTakeX + axis;
  // Keeps the four characters of the axis name, such as "X = ", and replaces the number behind
  // them.
  j.caption[b] = j.caption[b].substr(0, 4) + RealToStr(8, 3, TakeValue(j, axis));
}

bool LeftHeld() {
  return (MouseButtons & 2) != 0;
}

// The pause before a held button acts again; a key press ends it at once.
void RepeatWait(Jog& j) {
  j.repeatTimer = 0;
  CentisecondTimerElapsed(j.repeatTimer, 0);
  const int wait = j.firstRepeat ? 80 : 5;
  do {
    SleepMs(1);
    TrackCursor();
  } while (LeftHeld() && !CentisecondTimerElapsed(j.repeatTimer, wait));
  // While the button stays down the next wait is the short one of 5 centiseconds; releasing it
  // brings the 80 back for the next press. After a key the left button is up, so the loop above
  // runs just once.
  j.firstRepeat = !LeftHeld();
}

// Does nothing when the hand control is off, so the ways out of the window can call it without
// asking.
void HandControlOff(Jog& j) {
  if (!j.hand) return;
  j.hand = false;
  Draw(j, kMode, false);
  MachineHandControlOff(*j.machine);
  CursorType = 4;
}

void JogStep(Jog& j, const JogDirection& d) {
  const ParMachine& m = *j.machine;
  const float s = static_cast<float>(JogStepSize(j.step[j.group]));
  if (j.group == 0) {
    // The step's direction is adapted to the machine's axis letter, and the work area is handed
    // over as the limit of the travel.
    j.now.x = JogAxisStep(j.now.x, JogAxisDirection(d.first, m.AxisX, 'X'), s, m.WorkAreaX);
    j.now.y = JogAxisStep(j.now.y, JogAxisDirection(d.second, m.AxisY, 'Y'), s, m.WorkAreaY);
  } else {
    j.now.z = JogAxisStep(j.now.z, JogAxisDirection(d.first, m.AxisZ, 'Z'), s, m.WorkAreaZ);
    j.now.a = JogAxisStep(j.now.a, JogAxisDirection(d.second, m.AxisA, 'A'), s, m.TravelA);
  }
  ShowPair(j, j.group);
}

void Action(Jog& j, int b) {
  // While the hand control is on the operator moves the machine, so the active group, the step
  // sizes and the jog buttons are locked; the take-over buttons, Esc and OK still work.
  if (!j.hand) {
    if (b >= 1 && b <= 12) SetGroup(j, 0);
    if (b >= 13 && b <= 20) {
      if (!j.zaAllowed()) return;
      SetGroup(j, 1);
    }
  }
  if (b == 25 && !(j.mask & kJogAxisZ)) return;
  if (b == 26 && !(j.mask & kJogAxisA)) return;

  if (b == kXYSmaller || b == kXYLarger || b == kZASmaller || b == kZALarger) {
    if (j.hand) return;
    const int g = b < kZASmaller ? 0 : 1;
    const bool smaller = b == kXYSmaller || b == kZASmaller;
    Draw(j, b, true);
    // The step stays within 0 and kLastStep; at either end the button does nothing more than
    // redraw.
    if (smaller && j.step[g] > 0) --j.step[g];
    if (!smaller && j.step[g] < kLastStep) ++j.step[g];
    DrawGauge(j, g);
    RepeatWait(j);
    Draw(j, b, false);
    return;
  }
  for (const JogDirection& d : kJogs) {
    if (d.button != b) continue;
    if (j.hand) return;
    Draw(j, b, true);
    // The step comes before the wait, so a short click moves exactly once and holding repeats
    // through the main loop.
    JogStep(j, d);
    RepeatWait(j);
    Draw(j, b, false);
    return;
  }
  if (b == kAbort) {
    Draw(j, b, true);
    bool yes = false;
    // Esc counts only after a yes; otherwise result stays 0 and the window goes on.
    if (AskYesNoMsg(29, yes)) {
      j.result = 3;
      HandControlOff(j);
    }
    WaitMouseUp();
    Draw(j, b, false);
  } else if (b == kAccept) {
    Draw(j, b, true);
    WaitMouseUp();
    // Compares with take, not with now: opened at X 10 and jogged to 25 without pressing the X
    // button, OK would return 10. Hence the question when nothing was taken over; a no keeps the
    // window open.
    const bool untouched = j.take.x == j.opened.x && j.take.y == j.opened.y &&
                           j.take.z == j.opened.z && j.take.a == j.opened.a;
    bool accept = true;
    if (untouched) AskYesNoTwoLines(GetMessageText(855, -39), GetMessageText(15, -39), accept);
    if (accept) {
      j.result = 2;
      HandControlOff(j);
    }
    WaitMouseUp();
    Draw(j, b, false);
  } else if (b >= kTakeX && b <= kTakeA) {
    const int axis = b - kTakeX;
    const float value = axis == 0 ? j.now.x : axis == 1 ? j.now.y : axis == 2 ? j.now.z : j.now.a;
    TakeValue(j, axis) = value;
    SetTakeCaption(j, axis);
    Draw(j, b, true);
    RepeatWait(j);
    Draw(j, b, false);
  } else if (b == kMode && j.mode == 1) {
    if (j.hand) {
      HandControlOff(j);
      WaitMouseUp();
      return;
    }
    Draw(j, b, true);
    WaitMouseUp();
    j.hand = true;
    CursorType = 255;
    MachineHandControlOn(*j.machine);
    // The hand control did not start: the flag goes back, so that the main loop does not poll for
    // positions.
    if (MachineJobState != 0) {
      j.hand = false;
      Draw(j, b, false);
      ShowErrorNo(58);
    }
  } else if (b == kMode && j.mode == 2) {
    Draw(j, b, true);
    WaitMouseUp();
    const float m = MachineMeasuringRun(*j.machine);
    // A negative result is no measurement and is ignored. A good one changes the shown Z but not
    // the value OK returns; that still has to be taken over.
    if (m >= 0 && m != j.now.z) {
      j.now.z = m;
      WriteReadout(j, 2, j.now.z);
    }
    Draw(j, b, false);
  }
}

// Which button a key stands for in the active group; 0 none.
int KeyButton(const Jog& j, std::uint8_t key) {
  const bool xy = j.group == 0;
  switch (key) {
    case '+':
      return xy ? 3 : 15;
    case '-':
      return xy ? 1 : 13;
    case '7':
    case kScanHome:
      return xy ? 4 : 0;
    case '8':
    case kScanUp:
      return xy ? 5 : 16;
    case '9':
    case kScanPgUp:
      return xy ? 6 : 0;
    case '4':
    case kScanLeft:
      return xy ? 7 : 17;
    case '6':
    case kScanRight:
      return xy ? 9 : 19;
    case '1':
    case kScanEnd:
      return xy ? 10 : 0;
    case '2':
    case kScanDown:
      return xy ? 11 : 20;
    case '3':
    case kScanPgDn:
      return xy ? 12 : 0;
    case 'E':
      return kAccept;
    case 'X':
      return kTakeX;
    case 'Z':
      return 25;
    case 'A':
      return kTakeA;
    default:
      return 0;
  }
}

// Sends the unchanged position to a Mimaki machine again whenever more than PositionRefreshMs have
// passed without input.
void IdleStep(Jog& j) {
  if (MachineTypeOf(*j.machine) != kMachineMimaki) return;
  const std::uint32_t now = TickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFFB to 5 it is
  // 10.
  if (static_cast<std::int32_t>(now - j.lastResend) > j.machine->PositionRefreshMs) {
    j.lastResend = now;
    JogMoveTo(*j.machine, j.now.x, j.now.y, j.now.z);
  }
}

void OnKey(Jog& j, std::uint8_t key) {
  // Codes 0 and 255 are taken as no key, which makes this the idle branch of the loop.
  if (key == 0 || key == 255) {
    IdleStep(j);
    return;
  }
  if (key == kTab) {
    SetGroup(j, j.group == 0 ? 1 : 0);
  } else if (key == 'L') {
    SetGroup(j, 0);
  } else if (key == 'R') {
    SetGroup(j, 1);
  } else if (const int b = KeyButton(j, key)) {
    Action(j, b);
  }
}

void ReadHandControl(Jog& j) {
  const ParMachine& m = *j.machine;
  float rx = 0, ry = 0;
  if (MachineReadPosition(m, rx, ry, j.failures)) {
    // std::min and std::max take references, which cannot bind to members of a packed record; the
    // local copies can be bound.
    const float workX = m.WorkAreaX, workY = m.WorkAreaY;  // out of the packed record
    rx = std::min(std::max(rx, 0.0f), workX);
    ry = std::min(std::max(ry, 0.0f), workY);
    if (rx != j.now.x || ry != j.now.y) {
      j.now.x = rx;
      j.now.y = ry;
      WriteReadout(j, 0, j.now.x);
      WriteReadout(j, 1, j.now.y);
    }
  }
  // More than two failures switch the hand control off with a message; the counter restarts so
  // that it can be switched on again.
  if (j.failures > 2) {
    HideCursor();
    TextCellWrite(1, 2, GetMessageText(42, -39), 261, kActiveFrame);
    HandControlOff(j);
    j.failures = 0;
  }
}

bool Inside(const ClickArea& a, int x, int y) {
  return a.enabled && x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

void Lay(Jog& j, const std::string& title, const std::string& label) {
  const int y1 = ScreenMaxY <= 550 ? 4 : 68;
  j.panel = Panel{};
  j.panel.x1 = static_cast<std::int16_t>(ScreenMaxX - 352);
  j.panel.x2 = ScreenMaxX;
  j.panel.y1 = static_cast<std::int16_t>(y1);
  j.panel.y2 = static_cast<std::int16_t>(y1 + 347);
  j.panel.rows = 22;
  PanelOpen(j.panel);
  DrawButton(j.panel.x1, j.panel.y1, j.panel.x2, j.panel.y2, title);
  j.col = (ScreenMaxX - 352) / 8 + 2;
  j.row = y1 / 16 + 1;
  j.left = ScreenMaxX - 348;
  // Both row and top come from y1 rounded down to 16, which keeps the buttons clear of the text
  // rows. With y1 = 68 row is 5 and top 180, and the last take-over button ends at 176; with y1 =
  // 4 they are 1, 116 and 112.
  j.top = (y1 / 16) * 16 + 116;
  auto set = [&](int b, int x1, int yy1, int x2, int yy2) {
    j.area[b] = ClickArea{1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(yy1),
                          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(yy2)};
  };
  for (int b = 1; b <= 20; ++b) {
    const Layout& l = kGrid[b - 1];
    set(b, j.left + l.x1, j.top + l.y1, j.left + l.x2, j.top + l.y2);
  }
  const char* texts[20] = {"<-",  " ",     "+>",    nullptr, nullptr, nullptr, nullptr,
                           "X/Y", nullptr, nullptr, nullptr, nullptr, "<-",    " ",
                           "+>",  nullptr, nullptr, "A/Z",   nullptr, nullptr};
  const int codes[20] = {0, 0, 0, 16, 8, 9, 4, 0, 6, 1, 2, 3, 0, 0, 0, 8, 4, 0, 6, 2};
  // A button without a text gets the single character from codes at the same index.
  for (int b = 1; b <= 20; ++b) j.caption[b] = texts[b - 1] ? texts[b - 1] : Code(codes[b - 1]);
  const int bottom1 = j.top + 179, bottom2 = j.top + 227;
  // Without a mode there are two wide buttons and kMode stays disabled; otherwise three narrower
  // ones share the row.
  if (j.mode == 0) {
    set(kAbort, j.left + 2, bottom1, j.left + 164, bottom2);
    set(kAccept, j.left + 178, bottom1, j.left + 340, bottom2);
  } else {
    set(kMode, j.left + 2, bottom1, j.left + 110, bottom2);
    set(kAbort, j.left + 118, bottom1, j.left + 226, bottom2);
    set(kAccept, j.left + 234, bottom1, j.left + 342, bottom2);
    j.caption[kMode] = GetMessageText(j.mode == 1 ? 1519 : 1520, -10);
  }
  j.caption[kAbort] = "Esc";
  j.caption[kAccept] = "OK";
  const char* names[4] = {"X = ", "Y = ", "Z = ", "A = "};
  for (int axis = 0; axis < 4; ++axis) {
    set(kTakeX + axis, j.left + 178, (j.row + 2 + axis) * 16, j.left + 340,
        (j.row + 3 + axis) * 16);
    j.caption[kTakeX + axis] = names[axis];
  }
  // Needs the axis names set in the loop before, because their first four characters are kept.
  for (int axis = 0; axis < 4; ++axis) SetTakeCaption(j, axis);
  for (int b = 1; b <= kButtons; ++b) Draw(j, b, false);
  DrawFrames(j);
  TextCellWrite(j.col, j.row + 1, label, kFace, 1);
  // The number starts seven cells in, exactly where WriteReadout later overwrites it.
  for (int axis = 0; axis < 4; ++axis)
    TextCellWrite(j.col, j.row + 2 + axis, std::string(names[axis]) + "   0000.000", kFace, kText);
}

// v changes on OK alone. Esc sets ErrorState to 1, and nothing here clears it, so callers reset it
// before they open the window.
void RunJogWindow(const std::string& title, const std::string& label, JogValues& v,
                  const ParMachine& machine, std::uint8_t option, std::uint8_t axisMask) {
  Jog j;
  j.machine = &machine;
  j.mask = axisMask;
  j.mode = JogSettleMode(machine, option);
  j.now = j.take = j.opened = v;
  HideCursor();
  Lay(j, title, label);
  DrawGauge(j, 0);
  DrawGauge(j, 1);
  // Unless kJogNoLift is set, the start position is approached at Z 0 before ShowPair goes to the
  // real Z; the same lift follows at the end.
  if (!(option & kJogNoLift)) JogMoveTo(machine, j.now.x, j.now.y, 0);
  ShowPair(j, 0);
  ShowPair(j, 1);
  j.savedCursor = CursorType;
  CursorType = 4;
  // Waits out the click that opened the window, which could otherwise press a button of it.
  WaitMouseUp();
  j.lastResend = TickCount();

  while (j.result == 0) {
    const std::int16_t crossX = CrossX, crossY = CrossY;
    SleepMs(1);
    TrackCursor();
    if (GetMouseButtons() == 2) {
      for (int b = 1; b <= kButtons; ++b)
        if (Inside(j.area[b], CrossX, CrossY)) {
          Action(j, b);
          break;
        }
    } else {
      // The cursor keys also move the cross, but here they jog the machine. The cross is put back
      // so that it does not wander with each step.
      if ((CrossX != crossX || CrossY != crossY) && IsCursorKeyScan(ViewKey)) {
        HideCursor();
        SetMousePos(crossX, crossY);
        CrossX = crossX;
        CrossY = crossY;
      }
      OnKey(j, ViewKey);
    }
    // Mouse button state 4 stands for Esc anywhere on the screen, with the same question.
    if (GetMouseButtons() == 4) Action(j, kAbort);
    if (j.hand) ReadHandControl(j);
  }

  if (!(option & kJogNoLift)) JogMoveTo(machine, j.now.x, j.now.y, 0);
  if (j.result == 2) v = j.take;
  if (j.result == 3) ErrorState = 1;
  HideCursor();
  CursorType = j.savedCursor;
  PanelClose(j.panel);
}

}  // namespace

void InstallJogPanel() {
  // JogWindowPanel is the hook through which the machine code reaches this window, so this has to
  // run before the first jog.
  JogWindowPanel = RunJogWindow;
}

}  // namespace pelo
