#include "tests/support/pty_pump.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace pelo::test {

namespace {

constexpr char kXon = 17, kXoff = 19;
// What a garbled answer is made of: no byte of it means anything to any of
// the protocols (no ready byte, no digit, no line end).
constexpr char kGarbage = static_cast<char>(0xA5);

void WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && fd >= 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
      return;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The program's end of the line, counting what it writes and reads. A purge
// first lets the pump take what is already written and answer it, and a
// purge of the receive side then takes in every answer already sent before
// it drops them: on a pseudo-terminal every byte is on the wire at once, so
// a purge drops exactly what was sent before it, however late the kernel
// passes the bytes on, and the count never waits for bytes that a purge
// dropped. A machine that takes nothing more leaves what was written on the
// line, as a port's output queue holds it, and a purge of the send side
// drops exactly that.
class CountingDevice final : public host::SerialDevice {
 public:
  CountingDevice(std::unique_ptr<host::SerialDevice> device,
                 std::shared_ptr<std::atomic<std::uint64_t>> written, PtyPump& pump)
      : device_(std::move(device)),
        written_(std::move(written)),
        pump_(pump),
        takenBefore_(pump.taken().load()) {}
  // What was answered before the line closed counts as taken: the kernel
  // drops what the program did not read.
  ~CountingDevice() override { raiseTaken(pump_.answered()); }
  bool configure(const host::SerialLineSettings& s) override { return device_->configure(s); }
  int bytesWaiting() override {
    const int n = device_->bytesWaiting();
    noteReceived();
    return n;
  }
  bool readByte(std::uint8_t& byte) override { return device_->readByte(byte); }
  bool writeByte(std::uint8_t byte) override {
    const bool ok = device_->writeByte(byte);
    if (ok) ++*written_;
    return ok;
  }
  void waitReadable(int ms) override {
    device_->waitReadable(ms);
    noteReceived();
  }
  void purge(bool receive, bool transmit) override {
    if (transmit && pump_.takesNothingBefore(written_->load()))
      pump_.dropQueued();
    else
      pump_.settle();
    if (receive) {
      // Counted off the line itself, flow-control characters included.
      const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (takenBefore_ + device_->bytesReceived() < pump_.answered() &&
             std::chrono::steady_clock::now() < until && !pump_.closed())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The send side is the pump's to drop: the kernel's flush would lose
    // bytes the count of the line still expects.
    if (receive) device_->purge(true, false);
  }
  void setDtrRts(bool dtr, bool rts) override { device_->setDtrRts(dtr, rts); }
  std::optional<host::SerialModemLines> modemLines() override { return device_->modemLines(); }
  bool heldByXoff() override { return device_->heldByXoff(); }
  bool lost() override { return device_->lost(); }
  std::uint64_t bytesReceived() override { return device_->bytesReceived(); }
  std::uint64_t bytesUnsent() override {
    const std::uint64_t gone = pump_.handled() + pump_.dropped();
    const std::uint64_t written = written_->load();
    return gone >= written ? 0 : written - gone;
  }

 private:
  // What has come off the line so far counts as taken.
  void noteReceived() { raiseTaken(takenBefore_ + device_->bytesReceived()); }
  void raiseTaken(std::uint64_t to) {
    std::uint64_t taken = pump_.taken().load();
    while (taken < to && !pump_.taken().compare_exchange_weak(taken, to)) {
    }
  }

  std::unique_ptr<host::SerialDevice> device_;
  std::shared_ptr<std::atomic<std::uint64_t>> written_;
  PtyPump& pump_;
  const std::uint64_t takenBefore_;
};

}  // namespace

PtyPump::PtyPump(std::mutex& lock, Handler handler)
    : lock_(lock), handler_(std::move(handler)), start_(std::chrono::steady_clock::now()) {
  if (auto pair = host::OpenPtyPair()) pty_ = *pair;
  if (pty_.masterFd >= 0) thread_ = std::thread([this] { run(); });
}

PtyPump::~PtyPump() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  host::ClosePtyMaster(pty_);
}

void PtyPump::send(std::string_view bytes) const {
  if (garbled_) {
    // Counted first: the program may read it before the write returns.
    garbageSent_ += bytes.size();
    WriteAll(pty_.masterFd, std::string(bytes.size(), kGarbage));
    return;
  }
  WriteAll(pty_.masterFd, bytes);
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

std::function<std::unique_ptr<host::SerialDevice>(std::uint8_t)> PtyPump::opener(PathOf pathOf) {
  return [this, pathOf](std::uint8_t port) -> std::unique_ptr<host::SerialDevice> {
    auto device = host::OpenSerialDevice(pathOf ? pathOf(port) : pty_.slavePath);
    if (!device) return nullptr;
    return std::make_unique<CountingDevice>(std::move(device), written_, *this);
  };
}

bool PtyPump::quiet() const {
  if (closed_) return true;
  const bool allTaken = handled_.load() + dropped_.load() >= written_->load() || silenced_;
  return allTaken && taken() >= answered();
}

void PtyPump::settle() const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (handled_.load() + dropped_.load() < written_->load() && !closed_ && !silenced_) {
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "the simulated machine took " << handled_.load() << " of "
                    << written_->load() << " bytes";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PtyPump::silenceFrom(std::uint64_t n) {
  std::lock_guard line(lineMutex_);
  if (n <= handled_) {
    silencePoint_ = handled_;
    silenced_ = true;
  } else {
    silenceAt_ = n;
  }
}

void PtyPump::wake() {
  silenceAt_ = kNever;
  silenced_ = false;
}

void PtyPump::closeFrom(std::uint64_t n) {
  if (n <= handled_)
    hangUp();
  else
    closeAt_ = n;
}

void PtyPump::garbleFrom(std::uint64_t n) {
  if (n <= handled_)
    garbled_ = true;
  else
    garbleAt_ = n;
}

void PtyPump::xoffFrom(std::uint64_t n) {
  xoffAt_ = n;
}

void PtyPump::xon() {
  xoffAt_ = kNever;
  ++*answered_;
  WriteAll(pty_.masterFd, std::string_view(&kXon, 1));
}

void PtyPump::dropQueued() {
  std::uint64_t until;
  {
    std::lock_guard line(lineMutex_);
    dropFrom_ = silenced_ ? silencePoint_ : silenceAt_.load();
    dropUntil_ = std::max(dropUntil_, written_->load());
    until = dropUntil_;
    // What waits read off the line begins where the machine stopped.
    const std::uint64_t heldFrom = readCount_ - held_.size();
    if (until > heldFrom && !held_.empty()) {
      const std::uint64_t from = std::max(heldFrom, dropFrom_);
      const std::uint64_t to = std::min<std::uint64_t>(until, readCount_);
      if (to > from) {
        held_.erase(static_cast<std::size_t>(from - heldFrom), static_cast<std::size_t>(to - from));
        dropped_ += to - from;
      }
    }
  }
  // The rest of what is to be dropped is still in the kernel: the pump
  // reads it off and throws it away.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    {
      std::lock_guard line(lineMutex_);
      if (readCount_ >= until || closed_) {
        if (wakeAfterDrop_) wake();
        return;
      }
    }
    if (std::chrono::steady_clock::now() > limit) {
      ADD_FAILURE() << "the simulated line kept bytes a purge dropped";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PtyPump::hangUp() {
  closed_ = true;
  host::ClosePtyMaster(pty_);
}

void PtyPump::deliver(std::string_view bytes) {
  while (!bytes.empty() && !closed_) {
    if (silenced_) {
      std::lock_guard line(lineMutex_);
      held_.append(bytes);
      return;
    }
    const std::uint64_t h = handled_.load();
    // The faults that begin here, before the next byte.
    if (silenceAt_ == h) {
      std::lock_guard line(lineMutex_);
      silencePoint_ = h;
      silenceAt_ = kNever;
      silenced_ = true;
      continue;
    }
    if (closeAt_ == h) {
      hangUp();
      return;
    }
    if (garbleAt_ == h) {
      garbleAt_ = kNever;
      garbled_ = true;
    }
    if (xoffAt_ == h) {
      xoffAt_ = kNever;
      ++*answered_;
      WriteAll(pty_.masterFd, std::string_view(&kXoff, 1));
    }
    std::uint64_t k = bytes.size();
    for (const std::uint64_t at :
         {silenceAt_.load(), closeAt_.load(), garbleAt_.load(), xoffAt_.load()})
      if (at != kNever && at > h) k = std::min(k, at - h);
    const std::string_view part = bytes.substr(0, static_cast<std::size_t>(k));
    bytes.remove_prefix(static_cast<std::size_t>(k));
    std::string reply;
    {
      std::lock_guard lock(lock_);
      const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start_);
      reply = handler_(part, at);
      // Counted before the answer goes out: a program that does not read
      // may hold the send up, and must not wait for it meanwhile.
      *answered_ += reply.size();
      handled_ += part.size();
    }
    if (!reply.empty()) send(reply);
  }
}

void PtyPump::run() {
  char buf[4096];
  while (!stop_) {
    if (closed_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    if (!silenced_) {
      // Woken: what waited on the line is taken first.
      std::string waiting;
      {
        std::lock_guard line(lineMutex_);
        waiting.swap(held_);
      }
      if (!waiting.empty()) {
        deliver(waiting);
        continue;
      }
    }
    // A machine that takes nothing reads only what a purge dropped: the
    // line fills up and the program's writes stop.
    bool reading;
    {
      std::lock_guard line(lineMutex_);
      reading = !silenced_ || readCount_ < dropUntil_;
    }
    if (!reading) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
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
    std::string kept;
    {
      std::lock_guard line(lineMutex_);
      const std::uint64_t index = readCount_;
      readCount_ += static_cast<std::uint64_t>(n);
      for (ssize_t i = 0; i < n; ++i) {
        const std::uint64_t at = index + static_cast<std::uint64_t>(i);
        if (at >= dropFrom_ && at < dropUntil_)
          ++dropped_;
        else
          kept.push_back(buf[i]);
      }
      if (silenced_) {
        held_.append(kept);
        kept.clear();
      }
    }
    // Bytes before the silence point are the machine's, even when the
    // chunk that holds them reaches beyond it.
    if (!kept.empty()) deliver(kept);
  }
}

}  // namespace pelo::test
