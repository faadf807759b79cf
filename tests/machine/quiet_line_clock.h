#pragma once
// The serial layer's clock for a line to a simulated machine. Its time
// passes only while the line is quiet: the machine has taken every byte the
// program wrote and the program has every answer. So a time-out means the
// machine really stayed silent, however slowly a loaded computer runs the
// two ends, and a test never waits for real seconds.
#include <cstdint>

#include "machine/serial_port.h"
#include "tests/support/pty_pump.h"

namespace pelo::test {

class QuietLineClock final : public SerialClock {
 public:
  explicit QuietLineClock(const PtyPump& pump) : pump_(pump) {}
  std::uint32_t nowMs() override { return now_; }
  void sleepMs(int ms) override { now_ += static_cast<std::uint32_t>(ms > 0 ? ms : 0); }
  void idle(host::SerialDevice& device, int ms) override {
    // A quiet line has nothing on its way: the wait passes at once.
    if (!pump_.quiet()) device.waitReadable(1);
    if (pump_.quiet() && device.bytesWaiting() == 0)
      now_ += static_cast<std::uint32_t>(ms > 0 ? ms : 0);
  }

 private:
  const PtyPump& pump_;
  std::uint32_t now_ = 1000;
};

}  // namespace pelo::test
