#pragma once
// The main window on the headless host, with its drawing context open, for
// tests that draw or feed input: a manual clock, the beeps counted, and
// helpers that make SDL events as the real window would receive them.
#include <SDL.h>

#include <cstdint>

#include "host/clock.h"
#include "host/headless_window.h"

namespace pelo::test {

class HeadlessScreen {
 public:
  explicit HeadlessScreen(int width = 640, int height = 480);
  ~HeadlessScreen();
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  HeadlessWindow& window() { return *window_; }
  HeadlessBackend& backend() { return *backend_; }
  ManualClock& clock() { return clock_; }
  ColorRef pixel(int x, int y) const { return window_->PixelAt(x, y); }
  int beeps() const { return backend_->Beeps(); }

 private:
  ManualClock clock_;
  HeadlessBackend* backend_;
  HeadlessWindow* window_;
};

SDL_Event SdlKey(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mod, bool down,
                 bool repeat = false);
SDL_Event SdlText(const char* utf8);
SDL_Event SdlMouseButton(std::uint8_t button, bool down, int x, int y);
SDL_Event SdlMouseMotion(int x, int y);

}  // namespace pelo::test
