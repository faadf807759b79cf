/*
 * Feeds a window from messages queued directly, messages scheduled for a clock time and translated
 * SDL events, which all end in Enqueue. Scheduled messages move over only when PumpNative runs.
 * The backend keeps a plain pointer to the window it created last, while the caller owns that
 * window.
 */
#include "host/headless_window.h"

#include "host/clock.h"
#include "host/picture_file.h"

namespace pelo {

void HeadlessWindow::QueueMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  Enqueue({this, message, wParam, lParam});
}

void HeadlessWindow::QueueMessageAt(std::uint64_t atMs, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
  scheduled_.push_back({atMs, {this, message, wParam, lParam}});
}

void HeadlessWindow::PumpNative() {
  const std::uint64_t now = Clock().NowMs();
  // Due messages leave in the order they were scheduled, not in the order of their times: with 50
  // scheduled before 20, a pump at 60 enqueues the 50 first.
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->first <= now) {
      Enqueue(it->second);
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
}

void HeadlessWindow::FeedSdlEvent(const SDL_Event& e) {
  SdlTranslation t = translator_.Translate(e);
  if (t.resized) ClientResized(t.width, t.height);
  for (HostMessage& m : t.messages) {
    m.window = this;
    Enqueue(m);
  }
}

bool HeadlessWindow::WritePicture(const std::string& path) const {
  return WriteFramebufferBmp(Screen(), path);
}

void HeadlessWindow::WaitNative(int timeoutMs) {
  if (onIdle) onIdle(*this);
  HostSleepMs(timeoutMs > 0 ? timeoutMs : 1);
}

std::unique_ptr<HostWindow> HeadlessBackend::CreateHostWindow(const HostWindowParams& params) {
  if (!createSucceeds) return nullptr;
  HostWindowParams p = params;
  if (p.show == ShowMode::Maximized) {
    p.width = screenWidth_;
    p.height = screenHeight_;
  }
  auto w = std::make_unique<HeadlessWindow>(p);
  window_ = w.get();
  return w;
}

HeadlessBackend& UseHeadlessBackend(int screenWidth, int screenHeight) {
  auto backend = std::make_unique<HeadlessBackend>(screenWidth, screenHeight);
  HeadlessBackend& ref = *backend;
  HostSelectBackend(std::move(backend));
  // The sink refers to the backend without owning it, so it is valid only while the selected
  // backend lives.
  HostSetBeepSink([&ref](BeepKind kind) {
    ++ref.beeps_;
    ref.lastBeep_ = kind;
  });
  return ref;
}

}  // namespace pelo
