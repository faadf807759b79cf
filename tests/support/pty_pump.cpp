#include "tests/support/pty_pump.h"

#include <poll.h>
#include <unistd.h>

namespace pelo::test {

PtyPump::PtyPump(std::mutex& lock, Handler handler)
    : lock_(lock), handler_(std::move(handler)), start_(std::chrono::steady_clock::now()) {
  if (auto pair = host::OpenPtyPair()) pty_ = *pair;
  if (ok()) thread_ = std::thread([this] { run(); });
}

PtyPump::~PtyPump() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  host::ClosePtyMaster(pty_);
}

void PtyPump::send(std::string_view bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(pty_.masterFd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool PtyPump::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(lock_);
      if (done()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

void PtyPump::run() {
  char buf[4096];
  while (!stop_) {
    pollfd p{pty_.masterFd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    if (!(p.revents & POLLIN)) {
      // No slave side open yet (or closed again): nothing to read.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    const ssize_t n = ::read(pty_.masterFd, buf, sizeof buf);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    std::string reply;
    {
      std::lock_guard lock(lock_);
      const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start_);
      reply = handler_(std::string_view(buf, static_cast<std::size_t>(n)), at);
    }
    if (!reply.empty()) send(reply);
  }
}

}  // namespace pelo::test
