/*
 * Drives the machine calls against a simulated controller and compares the exact text that arrives
 * there, together with the job state and, where motion matters, the simulator's track or position.
 * The fixture sets aside the shared driver context, job state and serial status before a test and
 * puts them back afterwards. Tests of single commands call begin() first, which runs the set-up
 * dialogue and drops its text, so that the next sent() holds just the commands under test. The arc
 * tolerance starts at zero, and tests of arc fitting raise it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <thread>

#include "machine/kuhlmann_driver.h"
#include "machine/kuhlmann_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/serial_port.h"
#include "platform/cancel.h"
#include "tests/machine/kuhlmann_simulator.h"
#include "tests/machine/text_driver_fixture.h"

namespace pelo {
namespace {

// The device path and m.Serial must both use this number, or the driver would not open the
// simulator's device.
constexpr std::uint8_t kPort = 6;

// Ends in the status request " OS". The dialogue waits there for a reply, so a silent controller
// receives this part and no more.
const std::string kSetupStart = std::string(30, '\x04') + " GN ZD " +
                                "100.00000 100.00000 100.00000 100.00000\r\n" +
                                "480 300 60 480\r\n" + "\x03" + " OS";
// Follows the status reply, directly when the status says ready and otherwise after the "OX "
// parameter block.
const std::string kSetupEnd =
    "OEKD 100.00000 100.00000 100.00000 100.00000 3 1000\r\n"
    "KS FK9A FK8A KB 0 0 R 0\r\nVV\r\n";

class KuhlmannTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    // A record left by an earlier job waits outside until the test is over.
    if (KuhlmannContext* c = MachineDriverContext.find<KuhlmannContext>())
      savedContext = std::move(*c);
    // The context moved from above still exists as an object, so it is released to let the test
    // start with none.
    MachineDriverContext.release<KuhlmannContext>();
    SerialSetDevicePath(kPort, sim.devicePath());
    SerialSetDeviceOpener(sim.opener());
    MachineRecordDefaults(m);
    m.MachineType = kMachineKuhlmann;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    // At zero each move goes out at once as a line, which lets a test compare the text right after
    // the call.
    tolerance.set(0.0f);
    MachineUnregisterDrivers();
    KuhlmannRegisterDriver();
    MachineJobState = 0;
    SerialStatus = 0;
  }
  void TearDown() override {
    MachineDriverContext.release<KuhlmannContext>();
    if (savedContext) MachineDriverContext.get<KuhlmannContext>() = std::move(*savedContext);
    // The port is closed while the simulator still exists, because the fixture's members are
    // destroyed only after TearDown().
    SerialClose();
    SerialSetDevicePath(kPort, "");
    MachineUnregisterDrivers();
    MachineJobState = savedJobState;
    SerialStatus = savedSerialStatus;
    SerialWaitMessageDelay = savedDelay;
  }

  // What the controller received since the last call, once the line is quiet.
  std::string sent() { return test::TakeSent(sim); }
  // Waits until nothing more arrives.
  void settle() { test::SettleLine(sim); }
  // Must run before a test makes the controller silent, since the set-up needs its replies.
  void begin() {
    MachineBeginJob(m, nullptr);
    ASSERT_EQ(MachineJobState, 0);
    sent();
  }

  test::KuhlmannSimulator sim;
  test::ScopedArcTolerance tolerance;
  test::MessageAreaRecorder messages;
  // Keeps the abort check from ever reporting Esc during a test.
  ScopedEscAbortCheck esc{[] { return false; }};
  ParMachine m{};
  std::optional<KuhlmannContext> savedContext;
  // These three initializers run when the fixture is constructed, so they hold the values from
  // before SetUp() changes them.
  std::uint16_t savedJobState = MachineJobState;
  std::int16_t savedSerialStatus = SerialStatus;
  std::int32_t savedDelay = SerialWaitMessageDelay;
};

TEST_F(KuhlmannTest, TheSetUpDialogueAsksForParametersUnlessTheStatusSaysReady) {
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, 0);
  // The simulator replies as soon as "OX " has arrived, and the driver then completes that line
  // with a value that depends on the number in the reply.
  EXPECT_EQ(sent(), kSetupStart + "OX 100.00\r\n111111111111111  1\r\n" + kSetupEnd);
  EXPECT_EQ(SerialWaitMessageDelay, 2000);
  // The end asks for the status line: the answer confirms that the
  // controller has read the whole job.
  MachineEndJob(m);
  EXPECT_EQ(sent(), " OSFK8A FK9A STOP");
  EXPECT_EQ(MachineDriverContext.find<KuhlmannContext>(), nullptr);

  // The simulator now answers "S 0 B" instead of "S 0 A", so the "OX " block drops out of the
  // dialogue.
  sim.setStatusReady(true);
  m.Output1DuringJob = 'J';  // spray
  m.Output2DuringJob = 'J';  // extraction
  m.StopAtJobEnd = 'N';
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), kSetupStart + kSetupEnd + "FK8E FK9E ");
  MachineEndJob(m);
  // With StopAtJobEnd at 'N' the closing STOP is left out, while both outputs are still switched
  // off.
  EXPECT_EQ(sent(), " OSFK8A FK9A ");
}

TEST_F(KuhlmannTest, ASilentControllerEndsTheSetUpWithTheShortDelayBack) {
  test::ScopedFastSerialClock fast;
  sim.setSilent(true);
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, 5 * 256 + 3);
  EXPECT_EQ(SerialStatus, 0);
  EXPECT_EQ(SerialWaitMessageDelay, 2000);
  // Nothing after the failure.
  EXPECT_EQ(sent(), kSetupStart);
  // The job state is still non-zero from the failed set-up, so the move must not put anything on
  // the line.
  MachineMove(m, false, 1, 2, 3);
  EXPECT_EQ(sent(), "");
}

TEST_F(KuhlmannTest, AReplyLineEndsAfter255Characters) {
  // A status line of 300 characters: the first 255 are the answer, the
  // rest (ending in 'B') is read as the answer to "OX ".
  sim.scriptStatusLine(std::string(300, 'x') + "OX 12 B\r\n");
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(MachineJobState, 0);
  // The number 12 comes from the tail of the long status line and leads to 4.00, where the
  // simulator's default number leads to 100.00. This shows which text was taken as the answer.
  EXPECT_EQ(sent(), kSetupStart + "OX 4.00\r\n111111111111111  1\r\n" + kSetupEnd);
}

TEST_F(KuhlmannTest, APositionReadOfASilentControllerGivesUp) {
  begin();
  test::ScopedFastSerialClock fast;
  sim.setSilent(true);
  PathRecord r{kPathBlank, 1, 2, 3};
  MachineReadPositionKuhlmann(r, m);
  EXPECT_EQ(MachineJobState, 5 * 256 + 3);
  EXPECT_EQ(r.type, kPathBlank);  // left as it was
  EXPECT_EQ(sent(), "OT");
}

TEST_F(KuhlmannTest, MovesSpeedsSpindleAndToolChange) {
  begin();
  MachineMove(m, false, 10, 20, 1.5f);
  // Z changes its sign on the line: a depth of 1.5 is sent as -1.5, and a height of -5 below
  // becomes 5.
  EXPECT_EQ(sent(), "V 1\r\nZ 10 20 -1.5\r\n");
  // Less than one step on every axis: nothing.
  MachineMove(m, false, 10.004f, 20.009f, 1.505f);
  EXPECT_EQ(sent(), "");
  MachineMove(m, true, 0, 0, -5);
  EXPECT_EQ(sent(), "V 10\r\nZ 0 0 5\r\n");
  // The rapid speed stays until a speed operation changes it.
  MachineMove(m, false, 0, 0, 2);
  EXPECT_EQ(sent(), "Z 0 0 -2\r\n");
  // The argument is in mm/s: 50 * 60 / 1000 = 3, hence "V 3". The new speed goes out with the next
  // move, not with this call.
  MachineSetSpeedXY(m, 50.0f);  // 3 m/min
  MachineMove(m, false, 5, 0, 2);
  EXPECT_EQ(sent(), "V 3\r\nZ 5 0 -2\r\n");

  EXPECT_EQ(KuhlmannSpindleCode(100), 100);
  // Small values such as 100 pass through unchanged as codes. From 7200 on the code is looked up
  // by speed: 7200 gives 0, one more already gives 1, and 60000 gives 127.
  EXPECT_EQ(KuhlmannSpindleCode(7400), 4);
  EXPECT_EQ(KuhlmannSpindleCode(7200), 0);
  EXPECT_EQ(KuhlmannSpindleCode(7201), 1);
  EXPECT_EQ(KuhlmannSpindleCode(46000), 122);
  EXPECT_EQ(KuhlmannSpindleCode(60000), 127);
  MachineSetSpindleSpeed(m, 100);
  MachineSetSpindleSpeed(m, 7400);
  MachineSetSpindleSpeed(m, 60000);
  EXPECT_EQ(sent(), "FD 100\r\nFD 4\r\nFD 127\r\n");
  MachineSpindleOn(m);
  MachineSpindleOff(m);
  EXPECT_EQ(sent(), "FKT 11 E 3.00 0.00 FKSE\r\nFKSA\r\n");
  MachineToolChange(3, m);
  EXPECT_EQ(sent(), "WZ 3\n");
  m.AutomaticToolChanger = 'J';
  MachineToolChange(4, m);
  // With the automatic changer set to 'J' the call sends no "WZ" line.
  EXPECT_EQ(sent(), "");
  m.ClampReleaseWaitMs = 1500;
  MachineAuxOn(m);
  MachineAuxOff(m);
  // The spindle is stopped before output 6 is switched, and the wait of 1500 ms is sent in seconds
  // as 1.50.
  EXPECT_EQ(sent(), "FKSA\r\nFK6E FT 1.50 FK6A FT 1.50 ");
  m.KuhlmannPause = 'J';
  m.SpindleRunUp = 0.5f;
  MachinePause(m);
  EXPECT_EQ(sent(), "FKSA\r\nFK8A FK9A FK7E FT 1.00 LW 1 0 3 ");
  m.Output1DuringJob = 'J';
  MachineResume(m);
  // Resuming starts the spindle before it switches the outputs. Only FK8E appears, because
  // Output2DuringJob was not set to 'J'.
  EXPECT_EQ(sent(), "FKT 11 E 3.00 0.00 FKSE\r\nFK7A FK8E FT 1.00 LW 2 0 3 ");
  MachineRelease(m);
  EXPECT_EQ(sent(), "\x1B O*H\nFK8A FK9A \x1B O*A\n");
  EXPECT_EQ(MachineDriverContext.find<KuhlmannContext>(), nullptr);
}

// Feed points every 2 degrees on a circle of radius 10 about (50, 50), at
// depth 1, from 10 to 100 degrees.
std::vector<std::array<float, 2>> QuarterCircle() {
  std::vector<std::array<float, 2>> points;
  // Both ends are included, which gives 46 points. The integer angle keeps rounding from adding or
  // losing the last one.
  for (int a = 10; a <= 100; a += 2) {
    const double r = a * std::numbers::pi / 180.0;
    points.push_back(
        {static_cast<float>(50 + 10 * std::cos(r)), static_cast<float>(50 + 10 * std::sin(r))});
  }
  return points;
}

// The search resumes one character after each hit, so overlapping hits count too. Matches inside
// longer words also count: "Z " is found in "WZ 3".
int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(KuhlmannTest, FeedPointsOnACircleBecomeOneArc) {
  tolerance.set(0.01f);
  sim.setLimits({0, 0, -10}, {100, 100, 10});
  begin();
  const auto points = QuarterCircle();
  MachineMove(m, true, points[0][0], points[0][1], -2);
  // The first point has the X and Y of the rapid and changes only the depth, so it is the plunge.
  // The other 45 points form the arc.
  for (const auto& p : points) MachineMove(m, false, p[0], p[1], 1);
  MachineMove(m, true, points.back()[0], points.back()[1], -2);
  settle();
  // clearReceived() drops the track together with the bytes, so the track is copied before sent()
  // takes the text.
  const auto track = sim.track();
  const std::string s = sent();
  EXPECT_EQ(CountOf(s, "AB "), 1) << s;
  EXPECT_EQ(CountOf(s, "Z "), 3) << s;  // the rapid, the plunge and the lift
  const std::size_t ab = s.find("AB ");
  ASSERT_NE(ab, std::string::npos);
  // Cuts out the text between "AB " and the line end. Each KuhlmannNextNumber call removes what it
  // has read, so the order of the three checks below matters.
  std::string arc = s.substr(ab + 3, s.find('\r', ab) - ab - 3);
  // Start angle, sweep and radius: the circle of the points within the
  // tolerance.
  EXPECT_NEAR(KuhlmannNextNumber(arc), 10.0f, 0.05f);
  EXPECT_NEAR(KuhlmannNextNumber(arc), 90.0f, 0.05f);
  EXPECT_NEAR(KuhlmannNextNumber(arc), 10.0f, 0.01f);
  // The arc ends at the last point, where the lift starts.
  ASSERT_EQ(track.size(), 4u);
  EXPECT_NEAR(track[2][0], points.back()[0], 0.01);
  EXPECT_NEAR(track[2][1], points.back()[1], 0.01);
  EXPECT_NEAR(track[2][2], -1.0, 1e-9);
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
}

TEST_F(KuhlmannTest, ACornerSendsItsMiddlePointAsALine) {
  tolerance.set(0.01f);
  begin();
  MachineMove(m, false, 0, 0, 1);
  MachineMove(m, false, 10, 0, 1);
  MachineMove(m, false, 10, 10, 1);  // a turn of 90 degrees
  EXPECT_EQ(sent(), "V 1\r\nZ 0 0 -1\r\nZ 10 0 -1\r\n");
  // Without a tolerance every move is a line.
  MachineEndJob(m);
  // The point (10, 10) was held back because a further point could still have made an arc of it.
  // The end of the job sends it ahead of the status request.
  EXPECT_EQ(sent(), "Z 10 10 -1\r\n OSFK8A FK9A STOP");
  tolerance.set(0.0f);
  begin();
  const auto points = QuarterCircle();
  for (const auto& p : points) MachineMove(m, false, p[0], p[1], 1);
  const std::string s = sent();
  EXPECT_EQ(CountOf(s, "Z "), static_cast<int>(points.size()));
  EXPECT_EQ(CountOf(s, "AB "), 0);
}

// Points waiting for an arc belong to the path before the command. If they were sent after it,
// they would be cut with the next tool or with the spindle off.
TEST_F(KuhlmannTest, BufferedPointsGoOutBeforeTheToolChangeAndTheSpindle) {
  tolerance.set(0.01f);
  begin();
  for (const auto& p : QuarterCircle()) MachineMove(m, false, p[0], p[1], 1);
  MachineToolChange(2, m);
  const std::string s = sent();
  ASSERT_NE(s.find("AB "), std::string::npos);
  EXPECT_LT(s.find("AB "), s.find("WZ 2\n"));
  for (const auto& p : QuarterCircle()) MachineMove(m, false, p[0], p[1], 2);
  MachineSpindleOff(m);
  const std::string t = sent();
  ASSERT_NE(t.find("AB "), std::string::npos);
  EXPECT_LT(t.find("AB "), t.find("FKSA\r\n"));
}

TEST_F(KuhlmannTest, TheMeasuringRunFindsTheSurfaceOrReportsNone) {
  m.StepZ = 0.001f;
  m.MeasuringPointX = 10;
  m.MeasuringPointY = 20;
  m.MeasuringPointZ = 5;
  begin();
  // The probe never touches: no length.
  EXPECT_EQ(MachineMeasuringRun(m), -1.0f);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(CountOf(sent(), "LI 5 "), 25);  // 2 mm steps over 50 mm of travel
  // A surface 12.34 mm below the measuring start.
  sim.setProbeSurface(-17.34);
  const float length = MachineMeasuringRun(m);
  EXPECT_NEAR(length, 17.34f, 0.0051f);
  // The simulator reports contact only at or below the surface, so a length from a touched
  // position may be slightly too long but not too short.
  EXPECT_GE(length, 17.34f - 1e-4f);
  settle();
  const auto p = sim.position();
  EXPECT_NEAR(p[0], 10, 1e-9);
  EXPECT_NEAR(p[2], 0, 1e-9);  // back at Z 0
}

TEST_F(KuhlmannTest, ThePositionReadTakesTheControllersNumbers) {
  begin();
  sim.setPosition({12.5, -3.25, 4});
  PathRecord r{};
  MachineReadPositionKuhlmann(r, m);
  EXPECT_EQ(r.type, kPathDraw);
  EXPECT_FLOAT_EQ(r.x, 12.5f);
  // The numbers are taken as reported: Z 4 stays 4, without the sign change that moves make.
  EXPECT_FLOAT_EQ(r.y, -3.25f);
  EXPECT_FLOAT_EQ(r.z, 4.0f);
  EXPECT_EQ(sent(), "OT");
}

TEST(KuhlmannNumbers, TheFirstRunOfNumberCharactersIsTaken) {
  std::string line = "OT 12.5 -3 +4x\r\n";
  EXPECT_FLOAT_EQ(KuhlmannNextNumber(line), 12.5f);
  EXPECT_FLOAT_EQ(KuhlmannNextNumber(line), -3.0f);
  EXPECT_FLOAT_EQ(KuhlmannNextNumber(line), 4.0f);
  // The earlier calls have used up every number in the line, and a line without one gives 0.
  EXPECT_FLOAT_EQ(KuhlmannNextNumber(line), 0.0f);
  line = "A --- B";
  // A run of number characters that forms no number also gives 0.
  EXPECT_FLOAT_EQ(KuhlmannNextNumber(line), 0.0f);
}

}  // namespace
}  // namespace pelo
