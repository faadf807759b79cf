// The SDL2 backend: one window that shows the framebuffer; SDL events run
// through the shared translation into the window's queue.
#include <SDL.h>

#include <string>

#include "host/clock.h"
#include "host/font.h"
#include "host/font_freetype.h"
#include "host/sdl_backend.h"
#include "host/sdl_input.h"
#include "host/window.h"

namespace pelo {

namespace {

// The program's own pointers, 16 by 16: '#' black, '.' white, hot spot at
// the 'o' (black) or '+' (white).
constexpr const char* kReliefPointer[16] = {
    "       #        ", "      #.#       ", "      #.#       ", "   ####.####    ",
    "  #....#....#   ", " #.#########.#  ", "#.#   #.#   #.# ", "#....#.o.#....# ",
    "#.#   #.#   #.# ", " #.#########.#  ", "  #....#....#   ", "   ####.####    ",
    "      #.#       ", "      #.#       ", "       #        ", "                "};
constexpr const char* kHelpPointer[16] = {
    "o               ", "##       ####   ", "#.#     #....#  ", "#..#   #..##..# ",
    "#...#  ###  #.# ", "#....#     #..# ", "#.....#   #..#  ", "#......# #..#   ",
    "#....####.#    ",  "#.##.#   ##     ", "##  #.#  ##     ", "#   #.#  #.#    ",
    "     #.# ##     ", "     #.#        ", "      #         ", "                "};

// Draws the picture into a surface and makes a cursor of it; null when SDL refuses either. The hot
// spot comes out at column 7, row 7 for the relief pointer and at the top left corner for the help
// pointer.
SDL_Cursor* MakePointer(const char* const rows[16]) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  int hx = 0, hy = 0;
  for (int y = 0; y < 16; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 16; ++x) {
      // A row may be shorter than 16 characters: its closing null counts as blank and ends the
      // row, and the pixels after it stay transparent because SDL clears a new surface.
      const char c = rows[y][x] ? rows[y][x] : ' ';
      if (c == 'o' || c == '+') hx = x, hy = y;
      row[x] = c == '#' || c == 'o' ? 0xFF000000u : c == '.' || c == '+' ? 0xFFFFFFFFu : 0;
      if (!rows[y][x]) break;
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(s, hx, hy);
  SDL_FreeSurface(s);
  return cursor;
}

class SdlWindow final : public HostWindow {
 public:
  SdlWindow(const HostWindowParams& params, SDL_Window* window, SDL_Renderer* renderer)
      : HostWindow(params), window_(window), renderer_(renderer) {
    // SDL sends SDL_TEXTINPUT events only while text input is on, and they are the translator's
    // source of printable characters.
    SDL_StartTextInput();
  }
  ~SdlWindow() override { NativeDestroy(); }

  // Copies the framebuffer into a texture and shows it, unless its generation is the one last
  // shown and nothing was uncovered. When no texture can be made, neither mark is updated, so the
  // next call tries again.
  void Present() override {
    if (!renderer_) return;
    const Framebuffer& fb = Screen();
    if (fb.Generation() == presented_ && !exposed_) return;
    if (!texture_ || textureW_ != fb.Width() || textureH_ != fb.Height()) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   fb.Width(), fb.Height());
      textureW_ = fb.Width();
      textureH_ = fb.Height();
    }
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, fb.Pixels().data(), fb.Width() * 4);
    SDL_RenderClear(renderer_);
    // The picture keeps its own size at the top left, unscaled; where the window is larger, the
    // cleared background shows.
    const SDL_Rect dst{0, 0, fb.Width(), fb.Height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    presented_ = fb.Generation();
    exposed_ = false;
    lastPresentMs_ = SDL_GetTicks64();
  }

  HostPoint ClientOrigin() const override {
    HostPoint p;
    if (window_) SDL_GetWindowPosition(window_, &p.x, &p.y);
    return p;
  }

 protected:
  // Takes all waiting events before drawing, so that a resize is applied first. The 20 ms limit
  // keeps this extra drawing to about 50 frames a second.
  void PumpNative() override {
    SDL_Event e;
    while (window_ && SDL_PollEvent(&e)) Handle(e);
    // While the program is busy it pumps often: show its drawing now and then.
    if (SDL_GetTicks64() - lastPresentMs_ >= 20) Present();
  }

  // Handles at most one event and leaves others queued for PumpNative. A negative timeout waits
  // without limit while there is a window.
  void WaitNative(int timeoutMs) override {
    SDL_Event e;
    if (!window_) return HostSleepMs(timeoutMs);
    if (SDL_WaitEventTimeout(&e, timeoutMs < 0 ? -1 : timeoutMs)) Handle(e);
  }

  void NativeTitle() override {
    if (window_) SDL_SetWindowTitle(window_, AnsiToUtf8(Title()).c_str());
  }

  // Pointers are made on first use and kept until NativeDestroy. When one cannot be made, the
  // previous pointer stays and the slot remains null, so a later call tries again. The closing
  // show call undoes an earlier Hidden.
  void NativePointer() override {
    SDL_Cursor* c = nullptr;
    switch (Pointer()) {
      case PointerShape::Hidden:
        SDL_ShowCursor(SDL_DISABLE);
        return;
      case PointerShape::Arrow:
        c = System(arrow_, SDL_SYSTEM_CURSOR_ARROW);
        break;
      case PointerShape::Cross:
        c = System(cross_, SDL_SYSTEM_CURSOR_CROSSHAIR);
        break;
      case PointerShape::Relief:
        c = relief_ ? relief_ : (relief_ = MakePointer(kReliefPointer));
        break;
      case PointerShape::Help:
        c = help_ ? help_ : (help_ = MakePointer(kHelpPointer));
        break;
    }
    if (c) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
  }

  void NativePointerPos(int x, int y) override {
    if (window_) SDL_WarpMouseInWindow(window_, x, y);
  }

  void NativeShow() override {
    if (!window_) return;
    switch (Shown()) {
      case ShowMode::Hidden:
        SDL_HideWindow(window_);
        break;
      case ShowMode::Normal:
        SDL_ShowWindow(window_);
        // Showing alone would leave a maximised or minimised window in that state; restoring
        // brings back its normal size.
        SDL_RestoreWindow(window_);
        break;
      case ShowMode::Maximized:
        SDL_ShowWindow(window_);
        SDL_MaximizeWindow(window_);
        break;
    }
    SyncSize();
  }

  // Can run before the destructor calls it again, so every handle is set to null and the second
  // pass does nothing. The texture goes before its renderer, which would free it too, and the
  // window goes last.
  void NativeDestroy() override {
    for (SDL_Cursor* c : {arrow_, cross_, relief_, help_}) {
      if (c) SDL_FreeCursor(c);
    }
    arrow_ = cross_ = relief_ = help_ = nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

 private:
  SDL_Cursor* System(SDL_Cursor*& slot, SDL_SystemCursor id) {
    if (!slot) slot = SDL_CreateSystemCursor(id);
    return slot;
  }

  // Asks the renderer for its size in pixels instead of using the figures in the event. An empty
  // size or a failed query is not passed on.
  void SyncSize() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
      ClientResized(w, h);
    }
  }

  // A new size is applied before the event's messages are queued. The translator leaves the window
  // field null, so it is filled in here. An uncovered window is redrawn at once, even if the
  // picture has not changed.
  void Handle(const SDL_Event& e) {
    SdlTranslation t = translator_.Translate(e);
    if (t.resized) SyncSize();
    if (t.exposed) exposed_ = true;
    for (HostMessage& m : t.messages) {
      m.window = this;
      Enqueue(m);
    }
    if (exposed_) Present();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  std::uint64_t presented_ = ~0ull;
  std::uint64_t lastPresentMs_ = 0;
  // True from the start, so the first Present draws whatever the framebuffer's generation is.
  bool exposed_ = true;
  SDL_Cursor *arrow_ = nullptr, *cross_ = nullptr, *relief_ = nullptr, *help_ = nullptr;
  SdlInputTranslator translator_;
};

class SdlBackend final : public HostWindowBackend {
 public:
  ~SdlBackend() override {
    // SDL counts the starts of a subsystem, so this quit must match the one successful start.
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Starts SDL's video once: later calls return true at once, and after a failure the next call
  // tries again. The class name plays no part.
  bool RegisterWindowClass(const std::string&) override {
    if (initialised_) return true;
    // A close request of the last window must reach the window procedure
    // as a close message, not end the event loop behind the program's back.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    initialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return initialised_;
  }

  std::unique_ptr<HostWindow> CreateHostWindow(const HostWindowParams& params) override {
    if (!RegisterWindowClass("")) return nullptr;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (params.show == ShowMode::Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (params.show == ShowMode::Maximized) flags |= SDL_WINDOW_MAXIMIZED;
    int x = params.x, y = params.y, width = params.width, height = params.height;
    // A maximised window is created over the display's usable area: without
    // a window manager (a bare X server, some desktops) nobody else would
    // maximise it, and with one it maximises it all the same.
    SDL_Rect usable;
    if (params.show == ShowMode::Maximized && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w > 0 && usable.h > 0) {
      x = usable.x, y = usable.y, width = usable.w, height = usable.h;
    }
    SDL_Window* w = SDL_CreateWindow(AnsiToUtf8(params.title).c_str(), x, y, width, height, flags);
    if (!w) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    // The first attempt lets SDL choose a driver; software drawing is the fallback when that
    // fails.
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
      SDL_DestroyWindow(w);
      return nullptr;
    }
    // The window may come out with another size than asked for, so the window object starts with
    // the renderer's real size.
    int cw = width, ch = height;
    SDL_GetRendererOutputSize(r, &cw, &ch);
    HostWindowParams p = params;
    p.width = cw;
    p.height = ch;
    return std::make_unique<SdlWindow>(p, w, r);
  }

 private:
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<HostWindowBackend> MakeSdlBackend() {
  return std::make_unique<SdlBackend>();
}

void HostUseDesktop() {
  HostSelectBackend(MakeSdlBackend());
  HostUseSdlClipboard();
  HostUseSdlAudio();
  HostUseFreeTypeFonts();
}

}  // namespace pelo
