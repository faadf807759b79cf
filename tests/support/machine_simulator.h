#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pty_pump.h"

namespace pelo::test {

// A machine at the far end of a serial cable: it owns the master side of a
// pseudo-terminal pair, records every byte it receives with the time since
// it started, and answers from a script of (received text -> reply) rules.
class MachineSimulator {
 public:
  struct Received {
    std::chrono::milliseconds at;
    std::uint8_t byte;
  };

  MachineSimulator();
  ~MachineSimulator();
  MachineSimulator(const MachineSimulator&) = delete;
  MachineSimulator& operator=(const MachineSimulator&) = delete;

  bool ok() const { return pump_.ok(); }
  // The device path to open as the serial port.
  const std::string& devicePath() const { return pump_.devicePath(); }
  // The program's end of the line as a device opener, counting what the
  // program writes; settle returns once the machine has taken all of it.
  auto opener() { return pump_.opener(); }
  void settle() const { pump_.settle(); }

  // When the bytes received so far end with `trigger`, `reply` is sent back
  // (each rule once, in the order given).
  void answer(std::string trigger, std::string reply);
  void send(const std::string& bytes) { pump_.send(bytes); }

  std::string received() const;
  std::vector<Received> transcript() const;
  // Waits (really) until at least n bytes were received; false on time-out.
  bool waitForBytes(std::size_t n, std::chrono::milliseconds limit) const;

 private:
  std::string onBytes(std::string_view bytes, std::chrono::milliseconds at);

  mutable std::mutex mutex_;
  std::vector<Received> transcript_;
  std::string received_;
  std::vector<std::pair<std::string, std::string>> rules_;
  std::size_t nextRule_ = 0;
  PtyPump pump_{
      mutex_, [this](std::string_view b, std::chrono::milliseconds at) { return onBytes(b, at); }};
};

}  // namespace pelo::test
