/*
 * Sends moves, speeds and spindle commands through the machine dispatcher to the Mimaki driver and
 * compares the text that reaches a simulated machine at the far end of a serial port. Job begin
 * opens the port and sends the start sequence, and job end closes it. Further tests follow the
 * simulated track in motor steps and try a port that cannot be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mimaki_driver.h"
#include "machine/serial_port.h"
#include "tests/machine/mimaki_simulator.h"
#include "tests/machine/text_driver_fixture.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 7;

class MimakiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    MachineRecordDefaults(m);
    m.MachineType = kMachineMimaki;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    // One step is 0.01, so a move to X 12.5 is sent as 1250.
    m.StepX = m.StepY = m.StepZ = 0.01f;
    // The driver list is shared by the process; it is emptied first so that the dispatcher can
    // find no driver but this one.
    MachineUnregisterDrivers();
    MimakiRegisterDriver();
  }
  void TearDown() override { MachineUnregisterDrivers(); }

  // Declared before the port, which refers to it and is therefore destroyed first.
  test::TextMachineSimulator sim{";", "\r", test::MimakiInterpreter()};
  test::SimulatedPort port{kPort, sim};
  ParMachine m{};
};

TEST_F(MimakiTest, CommandsInMotorStepsEachWithACarriageReturn) {
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(port.sent(), "DF;IN;ZP0;!MC0;IP;SC;IW;RO;VS;\r");
  struct Step {
    void (*run)(const ParMachine&);
    const char* text;
  } steps[] = {
      {[](const ParMachine& p) { MachineMove(p, false, 12.5f, 3, -0.5f); }, "ZM1250,300,-50;\r"},
      {[](const ParMachine& p) { MachineMove(p, true, 0, 0, 2); }, "ZM0,0,200;\r"},
      {[](const ParMachine& p) { MachineSetSpeedXY(p, 40.4f); }, "VS40;\r"},
      {[](const ParMachine& p) { MachineSetSpeedZ(p, 2); }, "!VZ2.00;\r"},
      {[](const ParMachine& p) { MachineSpindleOn(p); }, "!MC1;\r"},
      {[](const ParMachine& p) { MachineSpindleOff(p); }, "!MC0;\r"},
      {[](const ParMachine& p) { MachinePause(p); }, "!MC0;\r"},
      {[](const ParMachine& p) { MachineResume(p); }, "!MC1;\r"},
      {[](const ParMachine& p) { MachineToolChange(3, p); }, ""},
  };
  // Each comparison covers only the text sent since the previous one, so the order of the steps
  // matters.
  for (const Step& s : steps) {
    s.run(m);
    EXPECT_EQ(port.sent(), s.text);
  }
  EXPECT_EQ(MachineMeasuringRun(m), -1.0f);
  EXPECT_EQ(MachineProbePoint(m, 1, 2, 3), 0.0f);
  for (std::int16_t n = 0; n < 4; ++n) EXPECT_FALSE(MachineHasCapability(m, n));
  MachineEndJob(m);
  EXPECT_EQ(port.sent(), "");
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(MachineJobState, 0);
}

TEST_F(MimakiTest, TheTrackFollowsThePathWithinTheWorkArea) {
  // Limits are in steps. The path stays well inside: X reaches 10 + 29 * 1.237 = 45.873, about
  // 4587 steps, and Z goes down to -1.5, or -150 steps.
  sim.setLimits({0, 0, -5000}, {30000, 20000, 1000});
  MachineBeginJob(m, nullptr);
  port.sent();
  std::vector<test::TextMachineSimulator::Position> path;
  for (int i = 0; i < 30; ++i) {
    const float x = 10 + i * 1.237f, y = 20 + (i % 5) * 0.71f, z = -0.5f * (i % 4);
    MachineMove(m, i == 0, x, y, z);
    path.push_back({std::round(x / 0.01f), std::round(y / 0.01f), std::round(z / 0.01f)});
  }
  port.settle();
  test::ExpectTrackFollows(sim.track(), path);
  EXPECT_EQ(sim.outsideMoves(), 0);
  MachineEndJob(m);
}

TEST_F(MimakiTest, APortThatFailsToOpenSendsNothing) {
  SerialSetDeviceOpener({});  // the path alone names the port
  SerialSetDevicePath(kPort, "/nonexistent/tty");
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState & 0xFF, 3);
  // The low byte of the state holds the error, the bits above it the detail; either of two details
  // is accepted here.
  const int detail = MachineJobState >> 8;
  EXPECT_TRUE(detail == 7 || detail == 8) << detail;
  MachineMove(m, false, 1, 2, 3);
  MachineSpindleOn(m);
  MachineEndJob(m);
  EXPECT_EQ(sim.received(), "");
}

}  // namespace
}  // namespace pelo
