#include "tests/support/pty_pump.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace pelo::test {

namespace {

// The program's end of the line, counting what it writes and reads. A purge
// first lets the pump take what is already written and answer it, and a
// purge of the receive side then takes in every answer already sent before
// it drops them: on a pseudo-terminal every byte is on the wire at once, so
// a purge drops exactly what was sent before it, however late the kernel
// passes the bytes on, and the count never waits for bytes that a purge
// dropped.
class CountingDevice final : public host::SerialDevice {
 public:
  CountingDevice(std::unique_ptr<host::SerialDevice> device,
                 std::shared_ptr<std::atomic<std::uint64_t>> written, const PtyPump& pump)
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
    pump_.settle();
    if (receive) {
      // Counted off the line itself, flow-control characters included.
      const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (takenBefore_ + device_->bytesReceived() < pump_.answered() &&
             std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    device_->purge(receive, transmit);
  }
  void setDtrRts(bool dtr, bool rts) override { device_->setDtrRts(dtr, rts); }
  std::optional<host::SerialModemLines> modemLines() override { return device_->modemLines(); }
  bool heldByXoff() override { return device_->heldByXoff(); }
  bool lost() override { return device_->lost(); }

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
  const PtyPump& pump_;
  const std::uint64_t takenBefore_;
};

}  // namespace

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

std::function<std::unique_ptr<host::SerialDevice>(std::uint8_t)> PtyPump::opener() {
  return [this](std::uint8_t) -> std::unique_ptr<host::SerialDevice> {
    auto device = host::OpenSerialDevice(pty_.slavePath);
    if (!device) return nullptr;
    return std::make_unique<CountingDevice>(std::move(device), written_, *this);
  };
}

void PtyPump::settle() const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (handled_.load() < written_->load()) {
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "the simulated machine took " << handled_.load() << " of "
                    << written_->load() << " bytes";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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
      // Counted before the answer goes out: a program that does not read
      // may hold the send up, and must not wait for it meanwhile.
      *answered_ += reply.size();
      handled_ += static_cast<std::uint64_t>(n);
    }
    if (!reply.empty()) send(reply);
  }
}

}  // namespace pelo::test
