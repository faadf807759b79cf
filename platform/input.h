#pragma once
// Keyboard, mouse and the message pump. Keys arrive as a stream of byte
// codes in a 16-entry key buffer (an extended key as 0 and its keyboard scan
// code); the mouse is a position and a button code that the program polls.
// The window procedure fills both whenever a wait pumps the queue.
#include <cstdint>

#include "host/window.h"

namespace pelo {

struct KeyBufferRecord {
  std::int16_t count = 0;
  std::uint8_t codes[16] = {};
};
extern KeyBufferRecord KeyBuffer;

// 0 none, 1 middle (also Shift with the right button), 2 left, 4 right, 6 both.
extern std::uint8_t MouseButtons;
// Key-state flags of the last mouse message (1 left, 2 right, 4 Shift, 8
// Ctrl, 16 middle); 128 after a middle-button message; 8 while Ctrl is down.
extern std::uint8_t MouseKeyFlags;
extern std::int16_t MouseX, MouseY;
// 120 per wheel notch, negative towards the user; kept until used.
extern std::int16_t WheelDelta;

std::intptr_t MainWndProc(HostWindow* window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam);

void KeyBufferPut(std::uint8_t code);
bool KeyPressed();
std::uint8_t ReadKey();
void ClearKeyBuffer();
void PumpMessages();
void WaitForMessage();
// Both pump and then read the mouse. A button pressed and released within
// one pump reads as held at the press position once, then as released.
void PollMouse();
void ReadMouse(std::int16_t& x, std::int16_t& y);
std::uint8_t GetMouseButtons();
// Forgets buttons, position, wheel and a press not yet read (a new window,
// a test's fresh start).
void ClearMouseState();
bool ShiftNotHeld();
bool CtrlNotHeld();
void SetMousePos(int x, int y);
void SleepMs(int ms);

}  // namespace pelo
