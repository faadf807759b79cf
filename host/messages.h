#pragma once
// Win32-shaped window messages: what the window procedure receives from
// either backend. Numbers, flags and parameter layouts are those of Win32.
#include <cstdint>

namespace pelo {

class HostWindow;

struct HostMessage {
  HostWindow* window = nullptr;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

enum : std::uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,
};

// Key-state flags of mouse messages (wParam).
enum : std::uint32_t {
  MK_LBUTTON = 0x01,
  MK_RBUTTON = 0x02,
  MK_SHIFT = 0x04,
  MK_CONTROL = 0x08,
  MK_MBUTTON = 0x10,
};

// Virtual key codes.
enum : std::uint32_t {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA,
};

// The lParam of a key message: repeat count, set-1 scan code, extended key,
// Alt context, previous key state, transition.
constexpr std::intptr_t MakeKeyLParam(int repeat, int scanCode, bool extended, bool alt,
                                      bool wasDown, bool released) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(repeat) & 0xFFFF) |
                                    ((static_cast<std::uint32_t>(scanCode) & 0xFF) << 16) |
                                    (extended ? 1u << 24 : 0) | (alt ? 1u << 29 : 0) |
                                    (wasDown ? 1u << 30 : 0) | (released ? 1u << 31 : 0));
}
constexpr std::intptr_t MakeLParam(int lo, int hi) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(lo) & 0xFFFF) |
                                    ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16));
}
constexpr int LowWordSigned(std::intptr_t v) {
  return static_cast<std::int16_t>(v & 0xFFFF);
}
constexpr int HighWordSigned(std::intptr_t v) {
  return static_cast<std::int16_t>((static_cast<std::uintptr_t>(v) >> 16) & 0xFFFF);
}

}  // namespace pelo
