#pragma once
// The main window in Win32 shape: a framebuffer that the backend shows, a
// message queue that the backend fills from its own events, paint requests
// with an update rectangle, and the window procedure that receives every
// dispatched message. A backend (SDL2, headless) supplies the native part.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "host/device_context.h"
#include "host/framebuffer.h"
#include "host/messages.h"

namespace pelo {

using WindowProc = std::intptr_t (*)(HostWindow* window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam);

enum class ShowMode { Hidden, Normal, Maximized };

// The mouse pointer over the window. Relief and Help are the program's own
// pointer pictures.
enum class PointerShape { Arrow, Cross, Hidden, Relief, Help };

struct HostWindowParams {
  std::string title;  // ANSI
  int x = 50, y = 50, width = 768, height = 596;
  ShowMode show = ShowMode::Normal;
  WindowProc proc = nullptr;
  std::uint32_t background = 0x00C0C0C0;  // framebuffer pixel of a new client area
};

struct PaintStruct {
  HostRect paint;                     // the update rectangle, device pixels
  std::unique_ptr<DeviceContext> dc;  // clipped to it
};

class HostWindow {
 public:
  explicit HostWindow(const HostWindowParams& params);
  virtual ~HostWindow() = default;
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  Framebuffer& Screen() { return screen_; }
  const Framebuffer& Screen() const { return screen_; }
  int ClientWidth() const { return screen_.Width(); }
  int ClientHeight() const { return screen_.Height(); }
  WindowProc Proc() const { return proc_; }

  // The queue. Peek takes the oldest message; when none is queued it fetches
  // the backend's events first, and when still none it yields a paint
  // message while part of the window is invalid (as Win32 does).
  void PostMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  void PostQuitMessage(int exitCode) {
    PostMessage(WM_QUIT, static_cast<std::uintptr_t>(exitCode));
  }
  bool PeekMessage(HostMessage& out);
  // Blocks until a message is waiting or timeoutMs has passed; true when one
  // is waiting. timeoutMs < 0 waits without a limit.
  bool WaitMessage(int timeoutMs);

  void Invalidate();  // the whole client area
  void Invalidate(const HostRect& r);
  void Validate(const HostRect& r);
  // The invalid part of the client area (empty when none).
  HostRect UpdateRect() const { return invalid_; }
  PaintStruct BeginPaint();
  void EndPaint(PaintStruct& ps);
  std::unique_ptr<DeviceContext> GetDC();

  void SetTitle(const std::string& ansi);
  const std::string& Title() const { return title_; }
  void SetPointer(PointerShape shape);
  PointerShape Pointer() const { return pointer_; }
  // Moves the mouse pointer to a client position.
  void SetPointerPos(int x, int y);
  void Show(ShowMode mode);
  ShowMode Shown() const { return shown_; }
  // Sends the destroy message to the window procedure and closes the
  // native window.
  void Destroy();
  bool Destroyed() const { return destroyed_; }

  // Shows what was drawn so far (the backends also do it by themselves
  // while the program pumps and before they block).
  virtual void Present() {}
  // The screen position of the client area's top left pixel.
  virtual HostPoint ClientOrigin() const { return {}; }

 protected:
  // Moves the backend's waiting events into the queue.
  virtual void PumpNative() = 0;
  // Blocks until the backend has an event or timeoutMs has passed.
  virtual void WaitNative(int timeoutMs) = 0;
  virtual void NativeTitle() {}
  virtual void NativePointer() {}
  virtual void NativePointerPos(int, int) {}
  virtual void NativeShow() {}
  virtual void NativeDestroy() {}
  // The client area got a new size: resizes the framebuffer (keeping what
  // stays visible) and asks for a paint of the whole area.
  void ClientResized(int width, int height);
  void Enqueue(const HostMessage& m) { queue_.push_back(m); }

 private:
  Framebuffer screen_;
  std::uint32_t background_;
  WindowProc proc_;
  std::deque<HostMessage> queue_;
  HostRect invalid_;
  std::string title_;
  PointerShape pointer_ = PointerShape::Arrow;
  ShowMode shown_ = ShowMode::Hidden;
  bool destroyed_ = false;
};

std::intptr_t HostDispatchMessage(const HostMessage& m);
// Default handling: a close request destroys the window; everything else is
// ignored.
std::intptr_t HostDefWindowProc(HostWindow* window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam);

// What makes windows: the SDL2 backend in the program (HostUseSdl), the
// headless one in tests. Without a selected backend no window class can be
// registered.
class HostWindowBackend {
 public:
  virtual ~HostWindowBackend() = default;
  // False when the display cannot be used.
  virtual bool RegisterWindowClass(const std::string& className) = 0;
  // Null when the window cannot be made.
  virtual std::unique_ptr<HostWindow> CreateHostWindow(const HostWindowParams& params) = 0;
};

HostWindowBackend& HostBackend();
void HostSelectBackend(std::unique_ptr<HostWindowBackend> backend);

}  // namespace pelo
