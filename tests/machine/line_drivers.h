#pragma once
// Every driver with a serial line, each with its simulated machine, and the
// plain machine record and jobs the line tests run on them.
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "machine/kuhlmann_driver.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mimaki_driver.h"
#include "machine/pcnc_driver.h"
#include "machine/plotter_driver.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"
#include "machine/vhf_driver.h"
#include "machine/vhf_state.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/machine/kuhlmann_simulator.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/mimaki_simulator.h"
#include "tests/machine/pcnc_simulator.h"
#include "tests/machine/plotter_simulators.h"
#include "tests/machine/text_driver_fixture.h"
#include "tests/machine/text_machine_simulator.h"
#include "tests/machine/vhf_simulator.h"

namespace pelo::test {

using XY = std::array<double, 2>;

// The COM port number the simulated machines stand behind.
inline constexpr std::uint8_t kLinePort = 6;

// A simulated machine as these tests see it: its line, what it took and
// where it went, in millimetres.
class Machine {
 public:
  virtual ~Machine() = default;
  virtual PtyPump& pump() = 0;
  virtual std::string received() const = 0;
  virtual std::vector<XY> track() const = 0;
  // Every move's X, Y, Z in millimetres, and whether the spindle ran.
  virtual std::vector<std::array<double, 3>> track3() const = 0;
  virtual std::vector<bool> spindleTrack() const = 0;
};

template <class Sim>
class Simulated final : public Machine {
 public:
  template <class... Args>
  explicit Simulated(double mmPerUnit, Args&&... args)
      : sim(std::forward<Args>(args)...), scale_(mmPerUnit) {}
  PtyPump& pump() override { return sim.pump(); }
  std::string received() const override {
    const auto bytes = sim.received();
    return std::string(bytes.begin(), bytes.end());
  }
  std::vector<XY> track() const override {
    std::vector<XY> out;
    for (const auto& p : sim.track()) out.push_back({p[0] * scale_, p[1] * scale_});
    return out;
  }
  std::vector<std::array<double, 3>> track3() const override {
    std::vector<std::array<double, 3>> out;
    for (const auto& p : sim.track()) out.push_back({p[0] * scale_, p[1] * scale_, p[2] * scale_});
    return out;
  }
  std::vector<bool> spindleTrack() const override { return sim.spindleTrack(); }
  template <class Track>
  static std::vector<std::array<double, 3>> mm(const Track& track, double scale) {
    std::vector<std::array<double, 3>> out;
    for (const auto& p : track) out.push_back({p[0] * scale, p[1] * scale, p[2] * scale});
    return out;
  }
  Sim sim;

 private:
  double scale_;
};

struct DriverCase {
  const char* name;
  std::uint8_t type;
  std::function<std::unique_ptr<Machine>()> make;
};

inline void PrintTo(const DriverCase& c, std::ostream* os) {
  *os << c.name;
}

template <class Sim, class... Args>
std::function<std::unique_ptr<Machine>()> Make(double mmPerUnit, Args... args) {
  return [=] { return std::make_unique<Simulated<Sim>>(mmPerUnit, args...); };
}

inline const DriverCase kCases[] = {
    {"LangMcg", kMachineLangMcg, Make<McgSimulator>(0.01)},
    {"Kuhlmann", kMachineKuhlmann, Make<KuhlmannSimulator>(1.0)},
    {"Vhf", kMachineVhf, Make<VhfSimulator>(0.01)},
    {"PcNc", kMachinePcNc,
     Make<TextMachineSimulator>(0.001, std::string("\r"), std::string(), PcNcInterpreter("0,0,0"))},
    {"Mimaki", kMachineMimaki,
     Make<TextMachineSimulator>(0.01, std::string(";"), std::string("\r"), MimakiInterpreter())},
    {"Roland3D", kMachineRoland3D,
     Make<TextMachineSimulator>(0.01, std::string("\n"), std::string("\r"), ZLineInterpreter())},
    {"Gravograph", kMachineGravograph,
     Make<TextMachineSimulator>(0.01, std::string("\n"), std::string("\r"), ZLineInterpreter())},
    {"Roland2D", kMachineRoland2D,
     Make<TextMachineSimulator>(0.01, std::string(";"), std::string(), Roland2DInterpreter(),
                                std::string("^!"))},
};

// A plain machine of the type on the port (0: the command file): steps of
// 0.01 mm, no checks, no waits, no park, tool 1 in the spindle, and with
// `spindle` the spindle set by the program and a pause at tool changes.
inline void PlainMachine(ParMachine& m, std::uint8_t type, std::uint8_t port,
                         std::uint8_t handshake, bool spindle) {
  MachineRecordDefaults(m);
  m.MachineType = type;
  m.Serial = SerialSettings{port, 115200, 'N', 1, 8, handshake, 0};
  m.StepX = m.StepY = m.StepZ = 0.01f;
  m.KeepSerialConnection = 'N';
  m.PauseForOperator = m.MotorOffAtPause = spindle ? 'J' : 'N';
  m.SpindleSpeedControl = spindle ? 'J' : 'N';
  m.InitAtJobStart = 'N';
  m.SpindleRunUp = 0;
  m.ClampReleaseWaitMs = 0;
  m.WorkAreaCheck = 'N';
  m.ZGuard = 0;
  m.ParkAfterJob = 'N';
  m.LastPositionX = m.LastPositionY = 0;
  m.CurrentTool = 1;
  m.ToolMeasuringMode = 3;
  m.AutomaticToolChanger = 'N';
  m.ZOffsetOn = 'N';
  m.StepAndRepeat = 'N';
  m.Repetitions = 0;
  m.TraverseSpeed = m.MaximumSpeed = 6;
  m.SpindleInterface = 1;
  m.SpindleMin = 1000;
  m.SpindleMax = 30000;
  for (MachineToolStation& st : m.Stations) st = {};
}

// Two tools of ten cuts each, 1 mm deep; the second at its own speed.
inline MachineJob TwoToolJob(float secondSpeed) {
  JobFile f;
  f.tool(1, 1, 0).SpindleSpeed = 10000;
  f.add(kPathMove, 5, 5);
  for (int i = 1; i <= 10; ++i) f.add(kPathDraw, 5.0f + i, i % 2 ? 15.0f : 5.0f);
  f.tool(2, 1, 0).SpindleSpeed = secondSpeed;
  f.add(kPathMove, 5, 30);
  for (int i = 1; i <= 10; ++i) f.add(kPathDraw, 5.0f + i, i % 2 ? 40.0f : 30.0f);
  return f.finish();
}

// The job-run surroundings with every driver that has a serial line
// registered, arcs not fitted, and the serial layer put back afterwards.
class LineDriversTest : public JobRunTest {
 protected:
  void SetUp() override {
    JobRunTest::SetUp();
    MachineUnregisterDrivers();
    McgRegisterDriver();
    KuhlmannRegisterDriver();
    VhfRegisterDriver();
    PcNcRegisterDriver();
    MimakiRegisterDriver();
    PlotterRegisterDrivers();
    savedInit_ = VhfInitPending;
    VhfInitPending = false;
    tolerance_.set(0.0f);
  }
  void TearDown() override {
    SerialClose();
    SerialSetClock(nullptr);
    SerialSetUiHooks({});
    SerialSetDeviceOpener({});
    SerialSetDevicePath(kLinePort, "");
    McgFreeContext();
    VhfInitPending = savedInit_;
    SerialStatus = 0;
    JobRunTest::TearDown();
  }

 private:
  ScopedArcTolerance tolerance_;
  bool savedInit_ = false;
};

}  // namespace pelo::test
