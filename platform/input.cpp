#include "platform/input.h"

#include "host/clock.h"
#include "host/sound.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/oem_text.h"
#include "platform/program_halt.h"

namespace pelo {

namespace {

// How long a wait for input blocks in the host before it looks again.
constexpr int kInputWaitMs = 10;

constexpr std::uint32_t kAltContext = 1u << 29;

// Scan codes of the letters A to Z, which Alt with a letter delivers.
constexpr std::uint8_t kAltLetterCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

void PutExtended(std::uint8_t code) {
  KeyBufferPut(0);
  KeyBufferPut(code);
}

void KeyDown(std::uintptr_t vk, std::intptr_t lParam) {
  if ((lParam & 0xFFFF) != 1) return;
  const auto k = static_cast<std::uint8_t>((lParam >> 16) & 0xFF);
  if (vk == VK_CONTROL) {
    MouseKeyFlags = 8;
    return;
  }
  int code = -1;
  if (vk >= VK_PRIOR && vk <= VK_DOWN) {
    if (IsCursorKeyScan(k)) code = k;
    if (!CtrlNotHeld()) {
      if (code == kScanHome) code = kScanCtrlHome;
      if (code == kScanEnd) code = kScanCtrlEnd;
    }
  } else if (vk == VK_DELETE) {
    if (k == kScanDel) code = k;
  } else if (vk >= VK_F1 && vk <= VK_F1 + 8) {
    // A held function key repeats with the previous-state bit set, which
    // puts lParam outside this range.
    const auto l = static_cast<std::uint32_t>(lParam);
    if (l >= 0x3B0000 && l <= 0x43FFFF) code = k;
  }
  if (code >= 0) PutExtended(static_cast<std::uint8_t>(code));
}

void SysChar(std::uintptr_t ch, std::intptr_t lParam) {
  if (!(static_cast<std::uint32_t>(lParam) & kAltContext)) return;
  auto c = static_cast<std::uint8_t>(ch & 0xFF);
  if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
  if (c >= '1' && c <= '9')
    PutExtended(static_cast<std::uint8_t>(120 + (c - '1')));
  else if (c == '0')
    PutExtended(129);
  else if (c >= 'A' && c <= 'Z')
    PutExtended(kAltLetterCodes[c - 'A']);
}

void Mouse(std::intptr_t lParam) {
  MouseX = static_cast<std::int16_t>(LowWordSigned(lParam));
  MouseY = static_cast<std::int16_t>(HighWordSigned(lParam));
}

void RecomputeButtons() {
  switch (MouseKeyFlags) {
    case 0:
      MouseButtons = 0;
      break;
    case 1:
      MouseButtons = 2;
      break;
    case 2:
      MouseButtons = 4;
      break;
    case 128:
      MouseButtons = 1;
      break;
    default:
      break;
  }
  if (MouseButtons == 4 && !ShiftNotHeld()) MouseButtons = 1;
}

// A press that the same pump also released would never be seen by a reader
// that polls between pumps. The press is kept until the mouse is next read;
// that read shows the button held at the press position, and the read after
// it shows the state of the last message again.
struct LatchedPress {
  bool pending = false;
  std::uint8_t buttons = 0, keyFlags = 0;
  std::int16_t x = 0, y = 0;
};
LatchedPress Latched;
// Set while the last read showed a latched press instead of the state of
// the last mouse message, which the values below keep.
bool ShowingLatched = false;
std::uint8_t LastButtons = 0, LastKeyFlags = 0;
std::int16_t LastX = 0, LastY = 0;

void MouseMessageHandled(bool press) {
  ShowingLatched = false;
  LastButtons = MouseButtons;
  LastKeyFlags = MouseKeyFlags;
  LastX = MouseX;
  LastY = MouseY;
  if (!press) return;
  RecomputeButtons();
  Latched = {true, MouseButtons, MouseKeyFlags, MouseX, MouseY};
  MouseButtons = LastButtons;
}

// What a read of the mouse does after the pump.
void LookAtMouse() {
  if (ShowingLatched) {
    ShowingLatched = false;
    MouseButtons = LastButtons;
    // A key message since the read may have changed the flags already.
    if (MouseKeyFlags == Latched.keyFlags) MouseKeyFlags = LastKeyFlags;
    MouseX = LastX;
    MouseY = LastY;
  }
  RecomputeButtons();
  if (!Latched.pending) return;
  Latched.pending = false;
  if (MouseButtons != 0 || Latched.buttons == 0) return;
  MouseButtons = Latched.buttons;
  MouseKeyFlags = Latched.keyFlags;
  MouseX = Latched.x;
  MouseY = Latched.y;
  ShowingLatched = true;
}

// Runs the exit hook for a close of the window; with none installed the
// request is ignored.
void CloseRequested() {
  if (ExitHook) ExitHook();
}

}  // namespace

std::intptr_t MainWndProc(HostWindow* window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  switch (message) {
    case WM_DESTROY:
      window->PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      HandlePaintMessage();
      return 0;
    case WM_CLOSE:
      CloseRequested();
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
      if ((lParam & 0xFFFF) == 1 && wParam == VK_CONTROL) MouseKeyFlags = 0;
      return 0;
    case WM_CHAR:
      KeyBufferPut(AnsiCharToOem(static_cast<std::uint8_t>(wParam & 0xFF)));
      return 0;
    case WM_SYSCHAR:
      SysChar(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      MouseButtons = static_cast<std::uint8_t>((wParam & 3) * 2);
      MouseKeyFlags = static_cast<std::uint8_t>(wParam & 0xFF);
      Mouse(lParam);
      MouseMessageHandled(message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      if (wParam & MK_MBUTTON) MouseButtons = 1;
      MouseKeyFlags = 128;
      Mouse(lParam);
      MouseMessageHandled(message == WM_MBUTTONDOWN);
      return 0;
    case WM_MOUSEWHEEL:
      WheelDelta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
      return 0;
    default:
      return HostDefWindowProc(window, message, wParam, lParam);
  }
}

void KeyBufferPut(std::uint8_t code) {
  if (KeyBuffer.count >= 16) {
    HostBeep(BeepKind::Simple);
    return;
  }
  KeyBuffer.codes[KeyBuffer.count++] = code;
}

bool KeyPressed() {
  PumpMessages();
  return KeyBuffer.count > 0;
}

std::uint8_t ReadKey() {
  // Between two looks the host blocks briefly in its own wait, so that
  // waiting for a key does not keep a core busy.
  while (!KeyPressed()) {
    if (MainWindow)
      MainWindow->WaitMessage(kInputWaitMs);
    else
      HostSleepMs(kInputWaitMs);
  }
  const std::uint8_t code = KeyBuffer.codes[0];
  for (int i = 1; i < KeyBuffer.count; ++i) KeyBuffer.codes[i - 1] = KeyBuffer.codes[i];
  --KeyBuffer.count;
  return code;
}

void ClearKeyBuffer() {
  KeyBuffer.count = 0;
}

void PumpMessages() {
  if (!MainWindow) return;
  HostMessage m;
  while (MainWindow && MainWindow->PeekMessage(m)) {
    if (m.message == WM_QUIT) ProgramHalt(255);
    HostDispatchMessage(m);
  }
}

void WaitForMessage() {
  if (MainWindow)
    MainWindow->WaitMessage(-1);
  else
    HostSleepMs(kInputWaitMs);
}

void PollMouse() {
  PumpMessages();
  LookAtMouse();
}

void ReadMouse(std::int16_t& x, std::int16_t& y) {
  PumpMessages();
  LookAtMouse();
  x = MouseX;
  y = MouseY;
}

void ClearMouseState() {
  MouseButtons = MouseKeyFlags = 0;
  MouseX = MouseY = WheelDelta = 0;
  Latched = {};
  ShowingLatched = false;
  LastButtons = LastKeyFlags = 0;
  LastX = LastY = 0;
}

std::uint8_t GetMouseButtons() {
  return MouseButtons;
}
bool ShiftNotHeld() {
  return (MouseKeyFlags & 4) == 0;
}
bool CtrlNotHeld() {
  return (MouseKeyFlags & 8) == 0;
}

void SetMousePos(int x, int y) {
  // The client position; for the maximised window below its caption this
  // is the screen point (x, y + 21).
  if (MainWindow) MainWindow->SetPointerPos(x, y);
}

void SleepMs(int ms) {
  HostSleepMs(ms);
}

}  // namespace pelo
