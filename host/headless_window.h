#pragma once
// The headless backend: the same window, framebuffer and queue without a
// display. Tests queue Win32-shaped messages or feed SDL events (which run
// through the same translation as in the real window), read pixels and
// write the framebuffer as a picture file.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl_input.h"
#include "host/sound.h"
#include "host/window.h"

namespace pelo {

class HeadlessWindow final : public HostWindow {
 public:
  explicit HeadlessWindow(const HostWindowParams& params) : HostWindow(params) {}

  // A message as the system would deliver it.
  void QueueMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  // A message that arrives once the clock has reached atMs, as input that
  // comes while the program waits.
  void QueueMessageAt(std::uint64_t atMs, std::uint32_t message, std::uintptr_t wParam = 0,
                      std::intptr_t lParam = 0);
  // An SDL event, translated as the SDL2 backend does.
  void FeedSdlEvent(const SDL_Event& e);
  // The window got a new client size (as a user resizing it).
  void ResizeClient(int width, int height) { ClientResized(width, height); }

  // Called whenever the program waits with nothing queued, so that a test
  // can answer what the program has just drawn (a dialog, a question).
  std::function<void(HeadlessWindow&)> onIdle;

  ColorRef PixelAt(int x, int y) const { return PixelToColorRef(Screen().Pixel(x, y)); }
  bool WritePicture(const std::string& path) const;

  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }

 protected:
  void PumpNative() override;
  // Nothing can arrive while the test waits: the wait only lets time pass.
  void WaitNative(int timeoutMs) override;
  void NativePointerPos(int x, int y) override { pointerX_ = x, pointerY_ = y; }

 private:
  SdlInputTranslator translator_;
  std::vector<std::pair<std::uint64_t, HostMessage>> scheduled_;
  int pointerX_ = 0, pointerY_ = 0;
};

class HeadlessBackend final : public HostWindowBackend {
 public:
  HeadlessBackend(int screenWidth, int screenHeight)
      : screenWidth_(screenWidth), screenHeight_(screenHeight) {}
  bool RegisterWindowClass(const std::string&) override { return registerSucceeds; }
  std::unique_ptr<HostWindow> CreateHostWindow(const HostWindowParams& params) override;

  HeadlessWindow* Window() const { return window_; }
  int Beeps() const { return beeps_; }
  BeepKind LastBeep() const { return lastBeep_; }

  bool registerSucceeds = true;
  bool createSucceeds = true;

 private:
  friend HeadlessBackend& UseHeadlessBackend(int, int);
  int screenWidth_, screenHeight_;
  HeadlessWindow* window_ = nullptr;
  int beeps_ = 0;
  BeepKind lastBeep_ = BeepKind::Simple;
};

// Selects a fresh headless backend whose maximised windows fill a screen of
// this size, and routes beeps to it.
HeadlessBackend& UseHeadlessBackend(int screenWidth = 1024, int screenHeight = 768);

}  // namespace pelo
