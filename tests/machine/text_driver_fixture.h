#pragma once
// What the tests of the text-command drivers share: a settings image with
// the arc tolerance they read, the message area as a list of shown lines, a
// serial clock whose waits pass a hundred times faster than real time for
// the tests of a silent controller, and a simulated machine put behind a
// port.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/serial_device.h"
#include "machine/machine_dispatcher.h"
#include "machine/serial_port.h"
#include "platform/general_options.h"
#include "platform/message_area_slots.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/machine/quiet_line.h"
#include "tests/machine/text_machine_simulator.h"

namespace pelo::test {

// Sets the arc tolerance of settings section 0 for the drivers' next begin;
// puts back the image (or its absence) afterwards.
class ScopedArcTolerance {
 public:
  ScopedArcTolerance() : hadImage_(ParImageLoaded()) {
    if (hadImage_) {
      saved_ = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    } else {
      ParImageAllocate();
      ParDefaults();
    }
  }
  ~ScopedArcTolerance() {
    if (hadImage_)
      ParPutRecord(kParGeneralSection, saved_);
    else
      ParImageFree();
  }
  ScopedArcTolerance(const ScopedArcTolerance&) = delete;
  ScopedArcTolerance& operator=(const ScopedArcTolerance&) = delete;
  void set(float tolerance) {
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = tolerance;
    ParPutRecord(kParGeneralSection, general);
  }

 private:
  bool hadImage_;
  ParGeneralOptions saved_{};
};

struct ShownLine {
  int line;
  std::string text;
};

// Records the message area while it lives.
class MessageAreaRecorder {
 public:
  MessageAreaRecorder() : saved_(MessageAreaServices) {
    current() = this;
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      current()->lines.push_back({line, text});
    };
    MessageAreaServices.clear = [] { ++current()->clears; };
  }
  ~MessageAreaRecorder() {
    MessageAreaServices = saved_;
    current() = nullptr;
  }
  MessageAreaRecorder(const MessageAreaRecorder&) = delete;
  MessageAreaRecorder& operator=(const MessageAreaRecorder&) = delete;
  bool showed(int line, const std::string& text) const {
    for (const ShownLine& s : lines)
      if (s.line == line && s.text == text) return true;
    return false;
  }

  std::vector<ShownLine> lines;
  int clears = 0;

 private:
  static MessageAreaRecorder*& current() {
    static MessageAreaRecorder* c = nullptr;
    return c;
  }
  MessageAreaSlots saved_;
};

// Waits a hundredth of their length; a byte on the line ends them early.
class FastSerialClock final : public SerialClock {
 public:
  std::uint32_t nowMs() override { return now_; }
  void sleepMs(int ms) override { now_ += static_cast<std::uint32_t>(ms); }
  void idle(host::SerialDevice& device, int ms) override {
    device.waitReadable(1);
    now_ += static_cast<std::uint32_t>(ms) * 5;
  }

 private:
  std::uint32_t now_ = 1000;
};

class ScopedFastSerialClock {
 public:
  ScopedFastSerialClock() { SerialSetClock(&clock_); }
  ~ScopedFastSerialClock() { SerialSetClock(nullptr); }
  ScopedFastSerialClock(const ScopedFastSerialClock&) = delete;
  ScopedFastSerialClock& operator=(const ScopedFastSerialClock&) = delete;

 private:
  FastSerialClock clock_;
};

// The track holds the path's positions one for one, each axis within a step.
inline void ExpectTrackFollows(const std::vector<TextMachineSimulator::Position>& track,
                               const std::vector<TextMachineSimulator::Position>& path) {
  ASSERT_EQ(track.size(), path.size());
  for (std::size_t i = 0; i < path.size(); ++i)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(track[i][a], path[i][a], 1.0) << i << " " << a;
}

// Puts a simulated machine behind a serial port number while it lives and
// puts back the job state, the serial status and the port afterwards.
class SimulatedPort {
 public:
  SimulatedPort(std::uint8_t port, TextMachineSimulator& sim) : port_(port), sim_(sim) {
    SerialSetDevicePath(port_, sim.devicePath());
    SerialSetDeviceOpener(sim.opener());
    MachineJobState = 0;
    SerialStatus = 0;
  }
  ~SimulatedPort() {
    SerialClose();
    SerialSetDevicePath(port_, "");
    MachineJobState = savedJobState_;
    SerialStatus = savedSerialStatus_;
  }
  SimulatedPort(const SimulatedPort&) = delete;
  SimulatedPort& operator=(const SimulatedPort&) = delete;

  // Waits until the line is quiet.
  void settle() { SettleLine(sim_); }
  // The bytes the machine got since the last call, once the line is quiet.
  std::string sent() { return TakeSent(sim_); }

 private:
  std::uint8_t port_;
  TextMachineSimulator& sim_;
  std::uint16_t savedJobState_ = MachineJobState;
  std::int16_t savedSerialStatus_ = SerialStatus;
};

}  // namespace pelo::test
