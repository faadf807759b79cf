#pragma once
// Scripted input and screen comparisons for the dialog tests.
#include <cstdint>
#include <vector>

#include "host/messages.h"
#include "platform/drawing.h"
#include "tests/support/headless_screen.h"

namespace pelo::test {

// The number of pixels in which two snapshots differ.
inline int DiffCount(const std::vector<ColorRef>& a, const std::vector<ColorRef>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class DialogScript {
 public:
  explicit DialogScript(HeadlessScreen& screen) : screen_(screen) {}

  std::uint64_t now() { return screen_.clock().NowMs(); }
  void Press(std::uint64_t at, int x, int y) {
    screen_.window().QueueMessageAt(at, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
  }
  void MoveHeld(std::uint64_t at, int x, int y) {
    screen_.window().QueueMessageAt(at, WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(x, y));
  }
  void Move(std::uint64_t at, int x, int y) {
    screen_.window().QueueMessageAt(at, WM_MOUSEMOVE, 0, MakeLParam(x, y));
  }
  void Release(std::uint64_t at, int x, int y) {
    screen_.window().QueueMessageAt(at, WM_LBUTTONUP, 0, MakeLParam(x, y));
  }
  void Click(std::uint64_t at, int x, int y) {
    Move(at, x, y);
    Press(at + 10, x, y);
    Release(at + 40, x, y);
  }
  void RightClick(std::uint64_t at, int x, int y) {
    screen_.window().QueueMessageAt(at, WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(x, y));
    screen_.window().QueueMessageAt(at + 30, WM_RBUTTONUP, 0, MakeLParam(x, y));
  }
  void Char(std::uint64_t at, char c) {
    screen_.window().QueueMessageAt(at, WM_CHAR, static_cast<std::uint8_t>(c));
  }
  // An extended key as the window procedure receives it: virtual key and
  // set-1 scan code.
  void Key(std::uint64_t at, std::uint32_t vk, int scan) {
    screen_.window().QueueMessageAt(at, WM_KEYDOWN, vk,
                                    MakeKeyLParam(1, scan, false, false, false, false));
  }

  std::vector<ColorRef> Snapshot() const {
    std::vector<ColorRef> px;
    const int w = ScreenMaxX + 1, h = ScreenMaxY + 1;
    px.reserve(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px.push_back(screen_.pixel(x, y));
    return px;
  }

  // A background whose every pixel differs from its neighbours, so that a
  // restore at a wrong place shows.
  static void PaintPattern() {
    for (int y = 0; y <= ScreenMaxY; ++y)
      for (int x = 0; x <= ScreenMaxX; ++x)
        DrawPixelRGB(x, y, static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) << 8 | (x & 0xFF));
  }

 private:
  HeadlessScreen& screen_;
};

}  // namespace pelo::test
