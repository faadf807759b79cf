#pragma once
// Keyboard, mouse and the message pump. Keys arrive as a stream of byte
// codes in a 16-entry key buffer (an extended key as 0 and its keyboard scan
// code); the mouse is a position and a button code that the program polls.
// The window procedure fills both whenever a wait pumps the queue.
#include <cstdint>

#include "host/window.h"
#include "platform/input_state.h"

namespace pelo {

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
