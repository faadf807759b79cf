#pragma once
// A LANG MCG driver talking to a simulated controller on a pseudo-terminal:
// the port leads to the simulator and the driver is registered alone with
// a fresh context, as in a new run of the program; close() frees that
// context and puts back the one the program had before.
#include <cstdint>
#include <optional>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/serial_port.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/quiet_line_clock.h"

namespace pelo::test {

class McgPtyLine {
 public:
  void open(McgSimulator& sim, std::uint8_t port) {
    port_ = port;
    SerialSetDevicePath(port, sim.devicePath());
    SerialSetDeviceOpener(sim.opener());
    clock_.emplace(sim.pump());
    SerialSetClock(&*clock_);
    if (const McgContext* c = MachineDriverContext.find<McgContext>()) saved_ = *c;
    MachineDriverContext.release<McgContext>();
    MachineUnregisterDrivers();
    McgRegisterDriver();
  }
  void close() {
    McgFreeContext();
    if (saved_) MachineDriverContext.get<McgContext>() = *saved_;
    SerialClose();
    SerialSetDevicePath(port_, "");
    SerialSetClock(nullptr);
    MachineUnregisterDrivers();
  }

 private:
  std::uint8_t port_ = 0;
  std::optional<QuietLineClock> clock_;
  std::optional<McgContext> saved_;
};

// The record of a LANG MCG machine on that port: 115200 baud, steps of
// 0.01 mm, a work area 50 mm deep, parked at (200, 150), and no waits for
// the spindle or the clamp.
inline void McgPtyRecord(ParMachine& m, std::uint8_t port) {
  MachineRecordDefaults(m);
  m.MachineType = kMachineLangMcg;
  m.Serial = SerialSettings{port, 115200, 'N', 1, 8, 255, 0};
  m.StepX = m.StepY = m.StepZ = 0.01f;
  m.WorkAreaZ = 50;
  m.ParkX = 200;
  m.ParkY = 150;
  m.SpindleRunUp = 0;
  m.ClampReleaseWaitMs = 0;
}

}  // namespace pelo::test
