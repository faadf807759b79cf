/*
 * Checks the command text that the PC-NC and Isel-CPM drivers send, going through the Machine
 * calls. The fixture puts a simulated controller behind a port, registers both drivers and keeps
 * the driver context aside for the length of a test. A test begins a job, makes moves and compares
 * what sent() returns, which is the text since the previous sent() call, so the order of moves and
 * reads decides the expected strings. Other tests look at the track the simulator drove, or at the
 * job state after a failed port or a long, garbled or absent homing answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/pcnc_driver.h"
#include "machine/pcnc_state.h"
#include "machine/serial_port.h"
#include "tests/machine/pcnc_simulator.h"
#include "tests/machine/text_driver_fixture.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 7;

class PcNcTest : public ::testing::Test {
 protected:
  explicit PcNcTest(std::string answer = "0,0,0") : sim("\r", "", test::PcNcInterpreter(answer)) {}
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    // The context is copied before it is released, so that TearDown can put it back; without one,
    // savedContext stays empty and nothing is restored.
    if (PcNcContext* c = MachineDriverContext.find<PcNcContext>()) savedContext = *c;
    MachineDriverContext.release<PcNcContext>();
    MachineRecordDefaults(m);
    m.MachineType = kMachinePcNc;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    m.TraverseSpeed = 10.0f;  // m/min
    MachineUnregisterDrivers();
    PcNcRegisterDriver();
    IselCpmRegisterDriver();
  }
  void TearDown() override {
    MachineDriverContext.release<PcNcContext>();
    if (savedContext) MachineDriverContext.get<PcNcContext>() = *savedContext;
    MachineUnregisterDrivers();
  }

  test::TextMachineSimulator sim;
  test::SimulatedPort port{kPort, sim};
  test::ScopedFastSerialClock clock;
  ParMachine m{};
  std::optional<PcNcContext> savedContext;
};

TEST_F(PcNcTest, TheBeginSendsTheStartUpAndReadsTheHomingAnswer) {
  MachineBeginJob(m, nullptr);
  // @M2 follows only after the homing answer has been read: with a silent controller the job stops
  // at $Hzxy.
  EXPECT_EQ(port.sent(), "@M0\r#G0,167\r#G9,17\r#C7,1\r@M1\r$Hzxy\r@M2\r");
  EXPECT_EQ(MachineJobState, 0);
  ASSERT_NE(MachineDriverContext.find<PcNcContext>(), nullptr);
  EXPECT_EQ(MachineDriverContext.find<PcNcContext>()->HomeAnswer, "0,0,0");
  MachineEndJob(m);
  EXPECT_EQ(port.sent(), "@M0\r");
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(MachineDriverContext.find<PcNcContext>(), nullptr);
}

TEST_F(PcNcTest, FeedMovesNameTheChangedAxesInTheShorterForm) {
  MachineBeginJob(m, nullptr);
  port.sent();
  struct Step {
    bool rapid;
    float x, y, z;
    const char* text;
  } steps[] = {
      {true, 10, 20, -1.5f, "V0,X10000Y20000Z-1500\r"},
      {false, 10, 20.5f, -1.5f, "V9,X10000Y20500Z-1500\r"},  // the job's first feed
      {false, 10, 21, -1.5f, "y500\r"},
      {false, 10, 21, -1.5f, ""},  // the same point
      {false, 12, 21, -1.5f, "x2000\r"},
      {false, 12, 21, -1, "z500\r"},
      {true, 0.1f, 21, -1, "V0,X100Y21000Z-1000\r"},
      {false, -9.9f, 21, -1, "V9,X-9900\r"},  // the relative -10000 is not shorter
      {false, -9.9f, 21, -11, "Z-11000\r"},
      {false, -9.9f, 21, -10.5f, "z500\r"},
  };
  // The steps are one job, so a text depends on the position left by the step before. From y 20.5
  // to 21 the difference y500 is shorter than Y21000 and wins. From z -1 to -11 both z-10000 and
  // Z-11000 have seven characters, and the tie goes to the coordinate.
  for (const Step& s : steps) {
    MachineMove(m, s.rapid, s.x, s.y, s.z);
    EXPECT_EQ(port.sent(), s.text) << s.x << " " << s.y << " " << s.z;
  }
  // A speed starts the next relative line afresh.
  MachineSetSpeedXY(m, 5);
  EXPECT_EQ(port.sent(), "G9,5000\r");
  MachineMove(m, false, -9.9f, 22, -10.5f);
  EXPECT_EQ(port.sent(), "V9,y1000\r");
  // The spindle sends no text of its own, yet V9 is named again afterwards; the next sent() covers
  // both calls.
  MachineSpindleOn(m);
  MachineMove(m, false, -9.9f, 23, -10.5f);
  EXPECT_EQ(port.sent(), "V9,y1000\r");
  EXPECT_EQ(MachineJobState, 0);
  // Y got here by differences: 21000 after the table, then twice y1000, so a lost or doubled
  // relative word would show.
  EXPECT_EQ(sim.position(), (test::TextMachineSimulator::Position{-9900, 23000, -10500}));
  MachineEndJob(m);
}

TEST_F(PcNcTest, TheTrackFollowsThePathWithinTheWorkArea) {
  sim.setLimits({0, 0, -50000}, {400000, 300000, 0});
  MachineBeginJob(m, nullptr);
  port.sent();
  std::vector<test::TextMachineSimulator::Position> path;
  MachineMove(m, true, 5, 5, -1);
  path.push_back({5000, 5000, -1000});
  for (int i = 1; i <= 40; ++i) {
    const float x = 5 + i * 0.37f, y = 5 + (i % 7) * 1.13f, z = -1 - (i % 3) * 0.25f;
    MachineMove(m, false, x, y, z);
    // Rounded from the job's coordinate and not from the last step, so relative moves whose
    // rounding errors added up would drift off this path.
    path.push_back({std::round(x * 1000.0), std::round(y * 1000.0), std::round(z * 1000.0)});
  }
  port.settle();
  test::ExpectTrackFollows(sim.track(), path);
  EXPECT_EQ(sim.outsideMoves(), 0);
  MachineEndJob(m);
}

TEST_F(PcNcTest, WithoutAJobTheOperationsDoNothing) {
  MachinePause(m);
  MachineMove(m, false, 1, 2, 3);
  MachineSetSpeedXY(m, 5);
  MachineSpindleOn(m);
  MachineRelease(m);
  float x = 1, y = 1;
  std::int16_t failures = 0;
  EXPECT_FALSE(MachineReadPosition(m, x, y, failures));
  EXPECT_EQ(port.sent(), "");
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(MachineDriverContext.find<PcNcContext>(), nullptr);
}

TEST_F(PcNcTest, NoMeasuringRunAndNoCapability) {
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineMeasuringRun(m), 0.0f);
  EXPECT_FALSE(MachineHasCapability(m, 1));
  EXPECT_FALSE(MachineHasCapability(m, 2));
  MachineEndJob(m);
}

TEST_F(PcNcTest, AFailedPortDropsTheWholeJob) {
  SerialSetDeviceOpener({});  // the path alone names the port
  SerialSetDevicePath(kPort, "/nonexistent/tty");
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, MachineJobStateForSerial(8));
  EXPECT_EQ(SerialStatus, 0);
  MachineMove(m, true, 1, 2, 3);
  MachineEndJob(m);
  EXPECT_EQ(sim.received(), "");
}

class PcNcLongAnswerTest : public PcNcTest {
 protected:
  PcNcLongAnswerTest() : PcNcTest(std::string(300, 'A')) {}
};

TEST_F(PcNcLongAnswerTest, TheHomingAnswerIsReadUpTo255Characters) {
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, 0);
  ASSERT_NE(MachineDriverContext.find<PcNcContext>(), nullptr);
  EXPECT_EQ(MachineDriverContext.find<PcNcContext>()->HomeAnswer, std::string(255, 'A'));
  // The answer is 300 characters long; 255 are kept, and the surplus does not keep @M2 from going
  // out.
  EXPECT_EQ(port.sent(), "@M0\r#G0,167\r#G9,17\r#C7,1\r@M1\r$Hzxy\r@M2\r");
  MachineEndJob(m);
}

class PcNcGarbledAnswerTest : public PcNcTest {
 protected:
  PcNcGarbledAnswerTest() : PcNcTest("0,\xA5\xA5,0") {}
};

// Line noise or a wrong baud rate in the homing answer is an error at once,
// not an answer waited out until the read's time limit.
TEST_F(PcNcGarbledAnswerTest, AGarbledHomingAnswerIsAnErrorAtOnce) {
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, MachineJobStateForSerial(kSerialGarbled));
  MachineEndJob(m);
}

TEST(PcNcSilentController, NoAnswerToHomingIsAnInterfaceError) {
  // The fixture's simulator answers homing, so this test builds its own with an interpreter that
  // ignores the commands, and registers the driver itself.
  test::TextMachineSimulator silent("\r", "",
                                    [](test::TextMachineSimulator&, const std::string&) {});
  ASSERT_TRUE(silent.ok());
  test::SimulatedPort port(kPort, silent);
  test::ScopedFastSerialClock clock;
  MachineUnregisterDrivers();
  PcNcRegisterDriver();
  ParMachine m{};
  MachineRecordDefaults(m);
  m.MachineType = kMachinePcNc;
  m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState & 0xFF, 3);
  EXPECT_EQ(SerialStatus, 0);
  // Nothing after the question goes out.
  const std::string sent = port.sent();
  // The question is six characters long with its CR. Were fewer sent, size() - 6 would wrap round
  // and substr would throw.
  EXPECT_EQ(sent.substr(sent.size() - 6), "$Hzxy\r");
  MachineEndJob(m);
  MachineUnregisterDrivers();
}

TEST_F(PcNcTest, IselCpmSendsNothingAndCanDoNothing) {
  m.MachineType = kMachineIselCpm;
  MachineBeginJob(m, nullptr);
  MachineMove(m, true, 1, 2, 3);
  MachineMove(m, false, 4, 5, 6);
  MachineSetSpeedXY(m, 5);
  MachineSpindleOn(m);
  MachineToolChange(2, m);
  MachineSpindleOff(m);
  MachineEndJob(m);
  // The serial settings name the simulated port all the same, so an empty text means that the
  // driver wrote nothing.
  EXPECT_EQ(port.sent(), "");
  EXPECT_EQ(MachineMeasuringRun(m), 0.0f);
  for (std::int16_t n = 0; n < 8; ++n) EXPECT_FALSE(MachineHasCapability(m, n)) << n;
  float x = 1, y = 1;
  std::int16_t failures = 0;
  EXPECT_FALSE(MachineReadPosition(m, x, y, failures));
  EXPECT_EQ(MachineJobState, 0);
}

}  // namespace
}  // namespace pelo
