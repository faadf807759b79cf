#pragma once
// The serial end of a simulated machine: it owns the master side of a
// pseudo-terminal pair and a thread that reads what the program sends. Each
// chunk of bytes goes, with the time since the pump started and the owner's
// lock held, to the owner's handler; what the handler returns is sent back
// once the lock is released. The owner declares the pump after its state,
// so the thread starts last and is stopped before the state goes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "host/serial_device.h"

namespace pelo::test {

class PtyPump {
 public:
  using Handler = std::function<std::string(std::string_view bytes, std::chrono::milliseconds at)>;

  PtyPump(std::mutex& lock, Handler handler);
  ~PtyPump();
  PtyPump(const PtyPump&) = delete;
  PtyPump& operator=(const PtyPump&) = delete;

  bool ok() const { return pty_.masterFd >= 0; }
  // The device path to open as the serial port.
  const std::string& devicePath() const { return pty_.slavePath; }

  // Writes all the bytes, waiting while the terminal takes none.
  void send(std::string_view bytes) const;
  // Waits (really) until `done`, asked with the owner's lock held, is true;
  // false on time-out.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) const;

  // Opens the program's end of the line as the serial layer's device opener
  // does, counting every byte the program writes.
  std::function<std::unique_ptr<host::SerialDevice>(std::uint8_t port)> opener();
  // Returns once the handler has taken every byte the program wrote through
  // the opener's devices: however slowly the pump thread runs, nothing the
  // program sent before the call is still on its way. Fails the test after
  // a minute, which only a pump that stopped reading can take.
  void settle() const;
  // Bytes the machine has answered so far (sent or about to be), and those
  // of them the program has read, dropped or closed its line on.
  std::uint64_t answered() const { return answered_->load(); }
  std::atomic<std::uint64_t>& taken() const { return *taken_; }
  // Nothing is on its way in either direction: the machine has taken every
  // byte and the program every answer. Only then is the line's silence the
  // machine's own.
  bool quiet() const { return handled_.load() >= written_->load() && taken() >= answered(); }

 private:
  void run();

  host::PtyPair pty_;
  std::mutex& lock_;
  Handler handler_;
  std::atomic<bool> stop_{false};
  // Bytes the program wrote, and bytes the handler has taken.
  std::shared_ptr<std::atomic<std::uint64_t>> written_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::atomic<std::uint64_t> handled_{0};
  std::shared_ptr<std::atomic<std::uint64_t>> answered_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::shared_ptr<std::atomic<std::uint64_t>> taken_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::chrono::steady_clock::time_point start_;
  std::thread thread_;
};

}  // namespace pelo::test
