/*
 * Brings the platform layer's global state to a fixed start, opens the main window on a headless
 * backend and fills in SDL events by hand. Clock, hooks and drawing state belong to the whole
 * process, so two screens alive at once would overwrite each other's.
 */
#include "tests/support/headless_screen.h"

#include <cstring>

#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/oem_text.h"
#include "platform/program_halt.h"
#include "platform/view_cursor.h"

namespace pelo::test {

HeadlessScreen::HeadlessScreen(int width, int height) {
  HostSetClock(&clock_);
  backend_ = &UseHeadlessBackend(width, height);
  KeyBuffer = {};
  ClearMouseState();
  PenSpec = {};
  BrushSpec = {};
  OemConvert = 1;
  StdFont.escapement = 0;
  DisplayType = 0;
  ViewState = 0;
  CursorType = CursorTypeShown = CursorShown = 0;
  CursorRadiusPx = BoxCursorHalfSize = 0;
  // Cleared before the window is made and pumped, so that no hook left by an earlier test runs
  // during the first paint.
  RepaintHook = nullptr;
  PrePaintHook = nullptr;
  ExitHook = nullptr;
  CreateMainWindow(kStyleMaximize, 0);
  window_ = backend_->Window();
  // The largest coordinate, not the size: 640 by 480 gives 639 and 479.
  ScreenMaxX = static_cast<std::int16_t>(width - 1);
  ScreenMaxY = static_cast<std::int16_t>(height - 1);
  OpenDrawingContext();
  ViewportFull();
  PumpMessages();  // the first paint of the new window
}

HeadlessScreen::~HeadlessScreen() {
  CloseDrawingContext();
  RepaintHook = nullptr;
  PrePaintHook = nullptr;
  ExitHook = nullptr;
  // clock_ dies with this object, so the host must let go of its address here.
  HostSetClock(nullptr);
  HostSetBeepSink({});
}

SDL_Event SdlKey(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mod, bool down,
                 bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = keycode;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event SdlText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies one byte less than the field holds; the zeroed event supplies the terminator, and
  // longer text is cut.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

SDL_Event SdlMouseButton(std::uint8_t button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event SdlMouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

}  // namespace pelo::test
