#pragma once
// A plotter or laser at the far end of a pseudo-terminal on port 3, for the
// serial channel of the HP-GL family and laser writers, and the line faults
// those tests give it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "host/serial_device.h"
#include "machine/serial_port.h"
#include "nc/plotter_output.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/machine_simulator.h"

namespace pelo::test {

// Waits of the serial layer only advance a counter.
class CountingClock final : public SerialClock {
 public:
  std::uint32_t now = 1000;
  std::uint32_t nowMs() override { return now; }
  void sleepMs(int ms) override { now += static_cast<std::uint32_t>(ms); }
  void idle(host::SerialDevice&, int ms) override { now += static_cast<std::uint32_t>(ms); }
};

// The device's end of the cable with its DSR line held low (not ready),
// over the pseudo-terminal that carries the bytes.
class NotReadyLine final : public host::SerialDevice {
 public:
  explicit NotReadyLine(std::unique_ptr<host::SerialDevice> pty) : pty_(std::move(pty)) {}
  bool configure(const host::SerialLineSettings& s) override { return pty_->configure(s); }
  int bytesWaiting() override { return pty_->bytesWaiting(); }
  bool readByte(std::uint8_t& b) override { return pty_->readByte(b); }
  bool writeByte(std::uint8_t b) override { return pty_->writeByte(b); }
  void waitReadable(int ms) override { pty_->waitReadable(ms); }
  void purge(bool r, bool t) override { pty_->purge(r, t); }
  void setDtrRts(bool dtr, bool rts) override { pty_->setDtrRts(dtr, rts); }
  std::optional<host::SerialModemLines> modemLines() override {
    return host::SerialModemLines{true, false};
  }
  bool heldByXoff() override { return false; }

 private:
  std::unique_ptr<host::SerialDevice> pty_;
};

class PlotterSerialTest : public HpglFolder {
 protected:
  static constexpr std::uint8_t kPort = 3;

  void SetUp() override {
    HpglFolder::SetUp();
    ASSERT_TRUE(farEnd.ok());
    SerialSetDevicePath(kPort, farEnd.devicePath());
  }
  void TearDown() override {
    SerialClose();
    SerialSetDevicePath(kPort, "");
    SerialSetDeviceOpener(nullptr);
    SerialSetClock(nullptr);
    SerialSetUiHooks({});
    SerialStatus = 0;
    HpglFolder::TearDown();
  }
  // The plotter settings' channel letter ('N' the serial line) on kPort.
  void UseChannel(char channel) {
    ParPlotter p = Plotter();
    p.Channel = channel;
    p.Port = kPort;
    Store(p);
  }
  // The device never reports ready; waits cost no time and the user gives
  // up when asked.
  void UseNotReadyLine() {
    SerialSetClock(&clock);
    SerialSetDeviceOpener([](std::uint8_t port) -> std::unique_ptr<host::SerialDevice> {
      auto pty = host::OpenSerialDevice(SerialDevicePath(port));
      if (!pty) return nullptr;
      return std::make_unique<NotReadyLine>(std::move(pty));
    });
    SerialUiHooks hooks;
    hooks.askGiveUp = [] { return true; };
    SerialSetUiHooks(hooks);
  }

  MachineSimulator farEnd;
  CountingClock clock;
};

}  // namespace pelo::test
