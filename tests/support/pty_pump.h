#pragma once
// The serial end of a simulated machine: it owns the master side of a
// pseudo-terminal pair and a thread that reads what the program sends. Each
// chunk of bytes goes, with the time since the pump started and the owner's
// lock held, to the owner's handler; what the handler returns is sent back
// once the lock is released. The owner declares the pump after its state,
// so the thread starts last and is stopped before the state goes.
//
// Faults are set on the pump, counted in bytes the machine has taken: from
// byte N it takes nothing more (the bytes wait on the line until wake), it
// hangs up, its answers turn to garbage, or it sends XOFF until xon.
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
  using PathOf = std::function<std::string(std::uint8_t port)>;

  PtyPump(std::mutex& lock, Handler handler);
  ~PtyPump();
  PtyPump(const PtyPump&) = delete;
  PtyPump& operator=(const PtyPump&) = delete;

  bool ok() const { return pty_.masterFd >= 0 || closed_; }
  // The device path to open as the serial port.
  const std::string& devicePath() const { return pty_.slavePath; }

  // Writes all the bytes, waiting while the terminal takes none; garbage
  // once the answers are garbled.
  void send(std::string_view bytes) const;
  // Waits (really) until `done`, asked with the owner's lock held, is true;
  // false on time-out.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) const;

  // Opens the program's end of the line as the serial layer's device opener
  // does, counting every byte the program writes. With pathOf the device is
  // the one that names for the port, as the serial layer resolves it.
  std::function<std::unique_ptr<host::SerialDevice>(std::uint8_t port)> opener(
      PathOf pathOf = nullptr);
  // Returns once the handler has taken every byte the program wrote through
  // the opener's devices: however slowly the pump thread runs, nothing the
  // program sent before the call is still on its way. A machine that takes
  // nothing more or has hung up returns at once. Fails the test after a
  // minute, which only a pump that stopped reading can take.
  void settle() const;
  // Bytes the machine has answered so far (sent or about to be), and those
  // of them the program has read, dropped or closed its line on.
  std::uint64_t answered() const { return answered_->load(); }
  std::atomic<std::uint64_t>& taken() const { return *taken_; }
  // Nothing is on its way in either direction: the machine has taken every
  // byte and the program every answer. Only then is the line's silence the
  // machine's own.
  bool quiet() const;

  // Bytes the program wrote, the machine has taken, and a purge dropped.
  std::uint64_t written() const { return written_->load(); }
  std::uint64_t handled() const { return handled_.load(); }
  std::uint64_t dropped() const { return dropped_.load(); }

  // --- faults ------------------------------------------------------------
  // After n bytes the machine takes nothing more: what follows waits on the
  // line (a purge drops it) until wake.
  void silenceFrom(std::uint64_t n);
  void wake();
  // A machine that only fell behind: it takes again once a purge has
  // dropped what waited.
  void wakeAfterDrop(bool on) { wakeAfterDrop_ = on; }
  bool silenced() const { return silenced_.load(); }
  // The machine has stopped taking, or will before the byte n.
  bool takesNothingBefore(std::uint64_t n) const { return silenced_ || silenceAt_ < n; }
  // After n bytes the machine hangs the line up.
  void closeFrom(std::uint64_t n);
  bool closed() const { return closed_.load(); }
  // After n bytes every answer is garbage of the same length.
  void garbleFrom(std::uint64_t n);
  // Garbage bytes sent so far.
  std::uint64_t garbageSent() const { return garbageSent_.load(); }
  // After n bytes the machine sends XOFF; xon releases the line.
  void xoffFrom(std::uint64_t n);
  void xon();
  // Called by the program's device: drops what is written and not taken.
  void dropQueued();

 private:
  void run();
  // Hands bytes to the machine, with the faults that begin inside them.
  void deliver(std::string_view bytes);
  void hangUp();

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
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  // The fault state; lineMutex_ guards held_ and the counters of the line.
  mutable std::mutex lineMutex_;
  std::string held_;             // read off the line, not taken
  std::uint64_t readCount_ = 0;  // bytes read off the line
  // Bytes from dropFrom_ to before dropUntil_ are dropped: what waited on
  // the line behind a machine that took nothing more.
  std::uint64_t dropFrom_ = 0, dropUntil_ = 0;
  std::uint64_t silencePoint_ = 0;  // where the machine stopped taking
  std::atomic<std::uint64_t> dropped_{0};
  std::atomic<std::uint64_t> silenceAt_{kNever}, closeAt_{kNever}, garbleAt_{kNever},
      xoffAt_{kNever};
  std::atomic<bool> silenced_{false}, closed_{false}, wakeAfterDrop_{false};
  mutable std::atomic<bool> garbled_{false};
  mutable std::atomic<std::uint64_t> garbageSent_{0};
  std::thread thread_;
};

}  // namespace pelo::test
