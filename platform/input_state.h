#pragma once
// What the input remembers: the key buffer, the mouse as the program last
// read it, the wheel and the mouse capture.
#include <cstdint>

namespace pelo {

struct KeyBufferRecord {
  std::int16_t count = 0;
  std::uint8_t codes[16] = {};
};

inline KeyBufferRecord KeyBuffer;
// 0 none, 1 middle (also Shift with the right button), 2 left, 4 right, 6 both.
inline std::uint8_t MouseButtons = 0;
// Key-state flags of the last mouse message (1 left, 2 right, 4 Shift, 8
// Ctrl, 16 middle); 128 after a middle-button message; 8 while Ctrl is down.
inline std::uint8_t MouseKeyFlags = 0;
inline std::int16_t MouseX = 0, MouseY = 0;
// 120 per wheel notch, negative towards the user; kept until used.
inline std::int16_t WheelDelta = 0;

// The mouse is captured by the main window (CaptureMouse).
inline bool MouseCaptured = false;

}  // namespace pelo
