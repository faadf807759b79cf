#pragma once
// Scripted input for the dialogs of the toolkit: keys go straight into the
// key buffer, as the window procedure would put them there.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/messages.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "tests/support/headless_screen.h"

namespace pelo::test {

inline void TypeText(std::string_view text) {
  for (char c : text) KeyBufferPut(static_cast<std::uint8_t>(c));
}
inline void TypeKeys(std::initializer_list<int> codes) {
  for (int c : codes) KeyBufferPut(static_cast<std::uint8_t>(c));
}
// An extended key: 0 and its scan code.
inline void TypeExtended(std::uint8_t scan) {
  KeyBufferPut(0);
  KeyBufferPut(scan);
}

using pelo::kBackspace, pelo::kEnter, pelo::kEsc, pelo::kTab;
using pelo::kScanF1, pelo::kScanF2, pelo::kScanF3, pelo::kScanUp, pelo::kScanDown, pelo::kScanPgUp,
    pelo::kScanPgDn, pelo::kScanHome;

// Input that arrives while a dialog waits: each time the program goes idle
// the next step runs. A click presses the button and lets it go a little
// later on the program's clock. When the steps are used up every further
// wait gets an Esc, so that a dialog that does not end shows as a failure
// instead of a hang.
class InputScript {
 public:
  explicit InputScript(HeadlessScreen& screen) : screen_(screen) {
    screen_.window().onIdle = [this](HeadlessWindow& w) {
      // A button still held is let go first, on the clock.
      if (screen_.clock().NowMs() <= releaseAt_) return;
      if (steps_.empty()) {
        ++overruns;
        KeyBufferPut(kEsc);
        return;
      }
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step(w);
    };
  }
  ~InputScript() { screen_.window().onIdle = nullptr; }

  InputScript& move(int x, int y) {
    steps_.push_back(
        [x, y](HeadlessWindow& w) { w.QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(x, y)); });
    return *this;
  }
  // button: 2 left, 4 right, 1 middle.
  InputScript& click(int x, int y, int button = 2) {
    steps_.push_back([this, x, y, button](HeadlessWindow& w) {
      const auto at = MakeLParam(x, y);
      w.QueueMessage(WM_MOUSEMOVE, 0, at);
      if (button == 2) w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
      if (button == 4) w.QueueMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
      if (button == 1) w.QueueMessage(WM_MBUTTONDOWN, MK_MBUTTON, at);
      const std::uint32_t up =
          button == 2 ? WM_LBUTTONUP : (button == 4 ? WM_RBUTTONUP : WM_MBUTTONUP);
      releaseAt_ = screen_.clock().NowMs() + 30;
      w.QueueMessageAt(releaseAt_, up, 0, at);
      // The platform keeps the middle button until the next mouse message.
      if (button == 1) w.QueueMessageAt(releaseAt_, WM_MOUSEMOVE, 0, at);
    });
    return *this;
  }
  // The left button held down for ms milliseconds of the program's clock.
  InputScript& hold(int x, int y, int ms) {
    steps_.push_back([this, x, y, ms](HeadlessWindow& w) {
      const auto at = MakeLParam(x, y);
      w.QueueMessage(WM_MOUSEMOVE, 0, at);
      w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
      releaseAt_ = screen_.clock().NowMs() + static_cast<std::uint64_t>(ms);
      w.QueueMessageAt(releaseAt_, WM_LBUTTONUP, 0, at);
    });
    return *this;
  }
  // Presses the left button at (x1, y1), moves to (x2, y2) and lets go.
  InputScript& drag(int x1, int y1, int x2, int y2) {
    steps_.push_back([this, x1, y1, x2, y2](HeadlessWindow& w) {
      w.QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(x1, y1));
      w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x1, y1));
      const std::uint64_t now = screen_.clock().NowMs();
      w.QueueMessageAt(now + 20, WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(x2, y2));
      releaseAt_ = now + 40;
      w.QueueMessageAt(releaseAt_, WM_LBUTTONUP, 0, MakeLParam(x2, y2));
    });
    return *this;
  }
  InputScript& keys(std::initializer_list<int> codes) {
    std::deque<int> list(codes);
    steps_.push_back([list](HeadlessWindow&) {
      for (int c : list) KeyBufferPut(static_cast<std::uint8_t>(c));
    });
    return *this;
  }
  InputScript& text(std::string_view t) {
    std::string copy(t);
    steps_.push_back([copy](HeadlessWindow&) { TypeText(copy); });
    return *this;
  }
  InputScript& extended(std::uint8_t scan) { return keys({0, scan}); }
  // Runs f in this wait, to look at the screen while a dialog is open.
  InputScript& then(std::function<void()> f) {
    steps_.push_back([f](HeadlessWindow&) { f(); });
    return *this;
  }
  // Nothing happens in this wait.
  InputScript& idle() {
    steps_.push_back([](HeadlessWindow&) {});
    return *this;
  }
  bool finished() const { return steps_.empty(); }

  int overruns = 0;

 private:
  HeadlessScreen& screen_;
  std::uint64_t releaseAt_ = 0;
  std::deque<std::function<void(HeadlessWindow&)>> steps_;
};

}  // namespace pelo::test
