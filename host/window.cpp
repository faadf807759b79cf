/*
 * Keeps the native-independent half of a window: its message queue, invalid rectangle and
 * framebuffer. Messages leave through PeekMessage and reach the window procedure when the caller
 * hands them to HostDispatchMessage. Painting is not queued by Invalidate: WM_PAINT is made on
 * demand until BeginPaint or a covering Validate empties the invalid area.
 */
#include "host/window.h"

#include "host/sound.h"

namespace pelo {

HostWindow::HostWindow(const HostWindowParams& params)
    : screen_(params.width, params.height, params.background),
      background_(params.background),
      proc_(params.proc ? params.proc : HostDefWindowProc),
      title_(params.title),
      shown_(params.show) {
  invalid_ = screen_.Bounds();
}

void HostWindow::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  queue_.push_back({this, message, wParam, lParam});
}

bool HostWindow::PeekMessage(HostMessage& out) {
  if (queue_.empty()) PumpNative();
  if (!queue_.empty()) {
    out = queue_.front();
    queue_.pop_front();
    return true;
  }
  // The area is not cleared here, so a procedure that neither begins a paint nor validates gets
  // WM_PAINT again at the next idle peek.
  if (!invalid_.Empty() && !destroyed_) {
    out = {this, WM_PAINT, 0, 0};
    return true;
  }
  return false;
}

bool HostWindow::WaitMessage(int timeoutMs) {
  if (queue_.empty()) PumpNative();
  if (!queue_.empty() || (!invalid_.Empty() && !destroyed_)) return true;
  Present();
  WaitNative(timeoutMs);
  PumpNative();
  // The wait may have timed out or brought events that queue nothing, so the state is tested anew.
  return !queue_.empty() || (!invalid_.Empty() && !destroyed_);
}

void HostWindow::Invalidate() {
  invalid_ = screen_.Bounds();
}

void HostWindow::Invalidate(const HostRect& r) {
  invalid_ = UnionRect(invalid_, IntersectRect(r, screen_.Bounds()));
}

void HostWindow::Validate(const HostRect& r) {
  // The invalid area is one rectangle; validating a part of it that does
  // not cover it keeps the whole.
  if (r.left <= invalid_.left && r.top <= invalid_.top && r.right >= invalid_.right &&
      r.bottom >= invalid_.bottom) {
    invalid_ = {};
  }
}

PaintStruct HostWindow::BeginPaint() {
  PaintStruct ps;
  ps.paint = IntersectRect(invalid_, screen_.Bounds());
  // Cleared before any drawing, so an Invalidate made during the paint survives and leads to
  // another WM_PAINT.
  invalid_ = {};
  ps.dc = std::make_unique<DeviceContext>(&screen_, ps.paint);
  return ps;
}

void HostWindow::EndPaint(PaintStruct& ps) {
  ps.dc.reset();
}

std::unique_ptr<DeviceContext> HostWindow::GetDC() {
  return std::make_unique<DeviceContext>(&screen_);
}

void HostWindow::SetTitle(const std::string& ansi) {
  title_ = ansi;
  NativeTitle();
}

void HostWindow::SetPointer(PointerShape shape) {
  if (shape == pointer_) return;
  pointer_ = shape;
  NativePointer();
}

void HostWindow::SetPointerPos(int x, int y) {
  NativePointerPos(x, y);
}

void HostWindow::Show(ShowMode mode) {
  shown_ = mode;
  NativeShow();
}

void HostWindow::Destroy() {
  if (destroyed_) return;
  // Set before the procedure runs, so a Destroy called from its WM_DESTROY handling returns at
  // once instead of recursing.
  destroyed_ = true;
  proc_(this, WM_DESTROY, 0, 0);
  NativeDestroy();
}

void HostWindow::ClientResized(int width, int height) {
  if (width == screen_.Width() && height == screen_.Height()) return;
  screen_.Resize(width, height, background_);
  Invalidate();
  // Queued rather than sent: when the procedure sees WM_SIZE, the framebuffer has already been
  // resized.
  queue_.push_back({this, WM_SIZE, 0, MakeLParam(width, height)});
}

std::intptr_t HostDispatchMessage(const HostMessage& m) {
  if (!m.window) return 0;
  return m.window->Proc()(m.window, m.message, m.wParam, m.lParam);
}

std::intptr_t HostDefWindowProc(HostWindow* window, std::uint32_t message, std::uintptr_t,
                                std::intptr_t) {
  switch (message) {
    case WM_CLOSE:
      window->Destroy();
      return 0;
    case WM_PAINT: {
      // Beginning the paint is what empties the invalid area; otherwise WM_PAINT would keep
      // coming.
      PaintStruct ps = window->BeginPaint();
      window->EndPaint(ps);
      return 0;
    }
    default:
      return 0;
  }
}

namespace {

// Lets HostBackend return a valid reference before any selection, with requests failing in the
// ordinary way.
class NoBackend final : public HostWindowBackend {
 public:
  bool RegisterWindowClass(const std::string&) override { return false; }
  std::unique_ptr<HostWindow> CreateHostWindow(const HostWindowParams&) override { return nullptr; }
};

std::unique_ptr<HostWindowBackend>& SelectedBackend() {
  static std::unique_ptr<HostWindowBackend> backend;
  return backend;
}
}  // namespace

HostWindowBackend& HostBackend() {
  auto& b = SelectedBackend();
  if (!b) b = std::make_unique<NoBackend>();
  return *b;
}

void HostSelectBackend(std::unique_ptr<HostWindowBackend> backend) {
  // Drops a sink that may belong to the outgoing backend. A new backend's sink must therefore be
  // set after this call.
  HostSetBeepSink({});
  SelectedBackend() = std::move(backend);
}

}  // namespace pelo
