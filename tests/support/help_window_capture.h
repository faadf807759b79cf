#pragma once
// Records every text window shown while it lives instead of drawing it, so
// that a test of a caller sees which help it showed without closing a
// window.
#include <string>
#include <vector>

#include "dialogs/help_window_state.h"

namespace pelo::test {

class HelpWindowCapture {
 public:
  struct Shown {
    std::string caption;
    std::vector<std::string> lines;
  };
  HelpWindowCapture() : previous_(TextWindowPresenter) {
    current() = this;
    TextWindowPresenter = [](const TextWindowContent& c) {
      current()->shown.push_back({c.caption, c.lines});
    };
  }
  ~HelpWindowCapture() {
    TextWindowPresenter = previous_;
    current() = nullptr;
  }
  HelpWindowCapture(const HelpWindowCapture&) = delete;
  HelpWindowCapture& operator=(const HelpWindowCapture&) = delete;

  std::vector<Shown> shown;

 private:
  static HelpWindowCapture*& current() {
    static HelpWindowCapture* c = nullptr;
    return c;
  }
  void (*previous_)(const TextWindowContent&);
};

}  // namespace pelo::test
