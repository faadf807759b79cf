#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "host/clock.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_commands.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_measuring.h"
#include "machine/probe_edge.h"
#include "machine/serial_port.h"
#include "machine/ui/mcg_status_panel.h"
#include "platform/bitmap_library.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/message_area_slots.h"
#include "platform/progress_bar.h"
#include "tests/machine/mcg_pty_line.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/mcg_workpiece.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/machine/quiet_line.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"

namespace pelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t kPort = 5;

// What the message area was asked to show, line by line.
struct ShownLine {
  int line;
  std::string text;
};
std::vector<ShownLine> gShown;

class McgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    ASSERT_TRUE(test::LoadProgramBitmapLibrary());
    current = &sim;
    line.open(sim, kPort);
    MachineRecordDefaults(m);
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    m.SpindleRunUp = 0;
    m.ClampReleaseWaitMs = 0;
    MachineJobState = 0;
    SerialStatus = 0;
    InstallMcgStatusPanel();
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      gShown.push_back({line, text});
    };
    MessageAreaServices.clear = nullptr;
    gShown.clear();
  }
  void TearDown() override {
    line.close();
    MachineJobState = savedJobState;
    SerialStatus = savedSerialStatus;
    ErrorState = savedErrorState;
    McgStatusWindow = savedWindowSlots;
    MessageAreaServices = savedMessageArea;
    FreeBitmapLibrary();
  }

  // What the controller received since the last call, once the line is quiet.
  Bytes sent() { return test::TakeSent(sim); }
  // Waits until nothing more arrives.
  void settle() { test::SettleLine(sim); }
  void begin() {
    McgBeginJob(m, false, false);
    ASSERT_EQ(MachineJobState, 0);
    sent();
  }
  std::string lastLine(int line) const {
    for (auto it = gShown.rbegin(); it != gShown.rend(); ++it)
      if (it->line == line) return it->text;
    return "(none)";
  }

  static inline test::McgSimulator* current = nullptr;
  test::HeadlessScreen screen;
  test::McgSimulator sim;
  // While an Esc waits for its command, the check first lets the line go
  // quiet, so the Esc comes after the command whatever the threads' timing.
  ScopedEscAbortCheck esc{[] {
    if (current->escArmed()) test::SettleLine(*current);
    return current->takeEsc();
  }};
  ParMachine m{};

  test::McgPtyLine line;
  std::uint16_t savedJobState = MachineJobState;
  std::int16_t savedSerialStatus = SerialStatus;
  std::int32_t savedErrorState = ErrorState;
  McgStatusWindowSlots savedWindowSlots = McgStatusWindow;
  MessageAreaSlots savedMessageArea = MessageAreaServices;
};

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The ready poll that confirms the job, then the outputs off and the end.
const Bytes kEndOfJob = {108, 103, '0', 103, '1', 103, '8', 103, '<', 103, '=', 84};

TEST_F(McgTest, BeginSendsTheStartUpAndOnlyTheFirstBeginReferences) {
  McgBeginJob(m, false, false);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(sent(), (Bytes{85, 97, 1, 98, 6, 96, 127, 102, 49, 65, 48, 116, 100, 116, 255}));
  // The potentiometer already selected is not sent again.
  McgSelectPot(1);
  McgSetSpeedCode(127);
  EXPECT_EQ(sent(), Bytes{});
  MachineEndJob(m);
  EXPECT_EQ(sent(), kEndOfJob);
  EXPECT_EQ(SerialPortOpen, 0);

  const Bytes again = {85, 97, 1, 98, 6, 96, 127, 102, 49, 116, 100, 116, 255};
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), again);
  MachineEndJob(m);
  sent();
  m.InitAtJobStart = 'J';
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), (Bytes{85, 97, 1, 98, 6, 96, 127, 102, 49, 65, 48, 116, 100, 116, 255}));
}

TEST_F(McgTest, AReferenceRunThatDidNotGoOutIsStillPending) {
  begin();
  McgContext& c = MachineDriverContext.get<McgContext>();
  McgMove(m, true, 1, 2, 3);
  c.ReferencePending = 1;
  MachineJobState = 3;
  McgReferenceRun();
  EXPECT_EQ(c.ReferencePending, 1);
  EXPECT_EQ(c.PosX, 100);
  MachineJobState = 0;
  McgReferenceRun();
  EXPECT_EQ(c.ReferencePending, 0);
  EXPECT_EQ(c.PosX, 0);
  EXPECT_EQ(sent(), Cat({{48, 0, 0, 100, 0, 0, 200, 0, 1, 0x2C}, {65, 48}}));
}

TEST_F(McgTest, BeginWithStartFlagsAndSpindleByProgram) {
  m.Output1DuringJob = 'J';  // spray
  m.Output2DuringJob = 'J';  // extraction
  m.SpindleInterface = 1;
  MachineBeginJob(m, nullptr);
  EXPECT_EQ(sent(), (Bytes{85,  97,  1,   98,  6,   96,  127, 102, 49, 65,  48,
                           116, 100, 104, '0', 104, '8', 128, 0,   0,  116, 255}));
  const std::uint16_t on = MachineDriverContext.get<McgContext>().Outputs;
  EXPECT_EQ(on & (kMcgSprayOn | kMcgExtractionOn | kMcgTransferOpen),
            kMcgSprayOn | kMcgExtractionOn | kMcgTransferOpen);
  MachineEndJob(m);
  EXPECT_EQ(sent(), Cat({{108, 103, '0', 103, '1', 103, '8', 103, '<', 103, '=', 128, 0, 0, 84}}));
}

TEST_F(McgTest, AFailedConnectClosesThePortAndTheWindow) {
  SerialSetDeviceOpener({});  // the path alone names the port
  SerialSetDevicePath(kPort, "/nonexistent/tty");
  McgBeginJob(m, false, false);
  EXPECT_EQ(MachineJobState & 0xFF, 3);
  McgMove(m, true, 1, 2, 3);
  MachineEndJob(m);
  EXPECT_FALSE(MachineDriverContext.get<McgContext>().StatusOpen);
  EXPECT_EQ(SerialPortOpen, 0);
}

TEST_F(McgTest, MovesBecomeRapidsAndSegmentsOfAtMost65535Steps) {
  begin();
  struct Case {
    bool rapid;
    float x, y, z;
    Bytes bytes;
  } cases[] = {
      {true, 10, 0, 0, {48, 0x00, 0x03, 0xE8, 0, 0, 0, 0, 0, 0}},
      // 100000 steps in +X: two long segments of 50000.
      {false, 1010, 0, 0, {0x28, 0xC3, 0x50, 0, 0, 0, 0, 0x28, 0xC3, 0x50, 0, 0, 0, 0}},
      // Exactly 65536 steps would overflow one 16-bit count: two of 32768.
      {false, 1665.36f, 0, 0, {0x28, 0x80, 0x00, 0, 0, 0, 0, 0x28, 0x80, 0x00, 0, 0, 0, 0}},
      // At most 255 steps on every axis: one short segment.
      {false, 1667.91f, 2.55f, 1.0f, {0x18, 255, 255, 100}},
      // Decreasing axes set their direction bits; the axes are split alike.
      {false, 967.91f, 2.65f, 1.0f, {0x2C, 0x88, 0xB8, 0, 5, 0, 0, 0x2C, 0x88, 0xB8, 0, 5, 0, 0}},
      {false, 967.90f, 2.64f, 0.99f, {0x1F, 1, 1, 1}},
      // Negative rapid positions are 24-bit two's complement.
      {true, -0.01f, -20, 0, {48, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0x30, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    McgMove(m, c.rapid, c.x, c.y, c.z);
    EXPECT_EQ(sent(), c.bytes) << c.x;
    const auto p = sim.position();
    EXPECT_EQ(p[0], std::lround(c.x / 0.01f)) << c.x;
    EXPECT_EQ(p[1], std::lround(c.y / 0.01f)) << c.x;
    EXPECT_EQ(p[2], std::lround(c.z / 0.01f)) << c.x;
  }
  // A rapid beyond the 24 bits is held at their limit.
  McgMove(m, true, 1.0e9f, 0, 0);
  EXPECT_EQ(sent(), (Bytes{48, 0x7F, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
}

TEST(McgSplitFeed, SegmentsFitSixteenBitsAndAddUpToTheMove) {
  for (std::int32_t dx : {0, 1, 255, 256, 65535, 65536, 65537, 131070, 131071, 200000, -8388607}) {
    for (std::int32_t dy : {0, -3, 70000}) {
      std::int64_t sx = 0, sy = 0;
      for (const McgSegment& s : McgSplitFeed(dx, dy, 7)) {
        EXPECT_LE(std::abs(s.x), 65535);
        EXPECT_LE(std::abs(s.y), 65535);
        sx += s.x;
        sy += s.y;
      }
      EXPECT_EQ(sx, dx);
      EXPECT_EQ(sy, dy);
    }
  }
  EXPECT_EQ(McgSplitFeed(65535, 0, 0).size(), 1u);
  EXPECT_EQ(McgSplitFeed(65536, 0, 0).size(), 2u);
  EXPECT_TRUE(McgSplitFeed(0, 0, 0).empty());
}

TEST_F(McgTest, SpeedsDwellsSpindleAndOutputs) {
  EXPECT_EQ(McgSpeedCode(280.0f, 0.01f), 127);
  EXPECT_EQ(McgSpeedCode(1.0f, 0.01f), 1);
  EXPECT_EQ(McgSpeedCode(1000.0f, 0.01f), 127);
  EXPECT_EQ(McgSpeedCode(140.0f, 0.01f), 64);  // 63.5 rounds up
  EXPECT_EQ(McgSpeedCode(10.0f, 0.0f), 1);

  begin();
  MachineSetSpeedXY(m, 280.0f);
  EXPECT_EQ(sent(), (Bytes{102, 50}));  // code 127 is already set
  MachineSetSpeedZ(m, 1.0f);
  EXPECT_EQ(sent(), (Bytes{102, 48, 96, 1}));
  McgDwell(600);
  EXPECT_EQ(sent(), (Bytes{116, 255, 116, 255, 116, 90}));
  McgDwell(510);
  EXPECT_EQ(sent(), (Bytes{116, 255, 116, 255}));

  m.SpindleInterface = 1;
  MachineSetSpindleSpeed(m, 60000.0f);
  EXPECT_EQ(sent(), (Bytes{128, 1, 244}));
  MachineSetSpindleSpeed(m, 100.0f);  // raised to the lowest speed, 5000
  EXPECT_EQ(sent(), (Bytes{128, 0, 50}));
  m.SpindleSpeedControl = 'N';
  m.SpindleRunUp = 1.0f;
  MachineSetSpindleSpeed(m, 12000.0f);
  EXPECT_EQ(sent(), (Bytes{128, 0, 0, 116, 255, 116, 255, 116, 255, 116, 235}));

  struct Case {
    float x, y;
    Bytes bytes;
  } outputs[] = {
      {3, 1, {104, 53}},    {3, 2, {103, 53}}, {5, 3, {123, 7}}, {6, 3, {}},
      {13, 1, {104, 63}},   {14, 1, {}},       {16, 1, {}},      {-1, 1, {}},
      {2.4f, 1, {104, 52}}, {3, 4, {}},
  };
  for (const Case& c : outputs) {
    MachineSetOutput(m, c.x, c.y);
    EXPECT_EQ(sent(), c.bytes) << c.x << " " << c.y;
  }
}

TEST_F(McgTest, TheSpindleStaysOffWhileTheClampIsReleased) {
  begin();
  MachineSpindleOn(m);
  EXPECT_EQ(sent(), (Bytes{104, '<', 104, '='}));
  // Releasing the clamp stops the spindle first.
  MachineAuxOn(m);
  EXPECT_EQ(sent(), (Bytes{103, '<', 103, '=', 104, '1'}));
  MachineSpindleOn(m);
  MachineSetOutput(m, 10, 1);  // output 12
  MachineSetOutput(m, 11, 1);  // output 13
  EXPECT_EQ(sent(), Bytes{});
  MachineAuxOff(m);
  MachineSpindleOn(m);
  EXPECT_EQ(sent(), (Bytes{103, '1', 104, '<', 104, '='}));
}

TEST_F(McgTest, PauseStopsWhatRunsAndResumeRestartsIt) {
  m.Output1DuringJob = 'J';
  m.Output2DuringJob = 'J';
  MachineBeginJob(m, nullptr);
  MachineSpindleOn(m);
  sent();
  test::MessageBoxCapture boxes;
  MachinePause(m);
  EXPECT_EQ(sent(), (Bytes{108, 103, '<', 103, '=', 103, '0', 104, '2', 104, '7', 116, 255, 116,
                           245, 103, '8'}));
  EXPECT_TRUE(boxes.boxes.empty());
  MachineResume(m);
  EXPECT_EQ(sent(), (Bytes{104, '<', 104, '=', 103, '2', 103, '7', 104, '0', 104, '8'}));

  // A pause with the clamp released still pauses, then says so.
  MachineAuxOn(m);
  sent();
  MachinePause(m);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(McgTest, TheReadyWaitPollsUntilReadyAndEscEndsIt) {
  begin();
  sim.scriptReady(3, '$');
  EXPECT_TRUE(McgWaitReady());
  EXPECT_EQ(sent(), (Bytes{108, 108, 108, 108}));
  sim.scriptReady(0, 'E');
  EXPECT_TRUE(McgWaitReady());
  EXPECT_EQ(sent(), (Bytes{108}));

  // A busy controller is asked at most every 10 ms of the serial clock:
  // four busy answers cost four pauses.
  sim.scriptReady(4, '$');
  const std::uint32_t start = SerialNowMs();
  EXPECT_TRUE(McgWaitReady());
  EXPECT_GE(SerialNowMs() - start, 40u);
  EXPECT_EQ(sent(), (Bytes{108, 108, 108, 108, 108}));

  // A controller that answers busy for ever still lets the user stop.
  sim.setAlwaysBusy(true);
  sim.queueEscOn(108, 5);
  EXPECT_FALSE(McgWaitReady());
  EXPECT_EQ(MachineJobState, 9 * 256 + 3);
  EXPECT_EQ(sent().size(), 5u);
}

TEST_F(McgTest, EscWhileTheControllerIsSilentEndsTheJob) {
  begin();
  sim.setSilent(true);
  sim.queueEsc();
  EXPECT_FALSE(McgWaitReady());
  EXPECT_EQ(MachineJobState, 9 * 256 + 3);
  EXPECT_EQ(MachineDriverContext.get<McgContext>().Outputs & kMcgWaiting, 0);
  // Nothing is sent after the failure, and the end only closes.
  McgMove(m, true, 5, 5, 5);
  MachineEndJob(m);
  EXPECT_EQ(sent(), (Bytes{108}));
  EXPECT_EQ(SerialPortOpen, 0);
}

TEST_F(McgTest, MeasuringRunGivesTheZWhereTheToolTouched) {
  m.MeasuringPointX = 10;
  m.MeasuringPointY = 20;
  m.MeasuringPointZ = 5;
  begin();
  // The count is the travel from the measuring point Z.
  sim.scriptMeasureCount(1234);
  EXPECT_FLOAT_EQ(MachineMeasuringRun(m), 17.34f);
  EXPECT_EQ(MachineJobState, 0);
  settle();
  // Down to the measuring point in sensed steps of 1 mm at the measuring
  // speed, each followed by a read of the inputs.
  std::vector<Bytes> expected = {
      {48, 0, 3, 0xE8, 0, 7, 0xD0, 0, 0, 0}, {102, 51}, {96, 8},  // 1 m/min with 0.01 mm steps
  };
  for (int i = 0; i < 5; ++i) {
    expected.push_back({24, 0, 0, 100});
    expected.push_back({142});
  }
  expected.insert(expected.end(), {
                                      {108},
                                      {55},
                                      {51},
                                      {102, 49},
                                      {96, 127},
                                      {48, 0, 3, 0xE8, 0, 7, 0xD0, 0, 0, 0},
                                  });
  EXPECT_EQ(sim.commands(), expected);
  EXPECT_EQ(sim.measuringMovesEnded(), 1);
  EXPECT_EQ(sim.strayMeasuringEnds(), 0);
}

TEST_F(McgTest, AFailedMeasuringRunIsNoLength) {
  begin();
  sim.setSilent(true);
  sim.queueEsc();
  EXPECT_EQ(MachineMeasuringRun(m), -1.0f);
  EXPECT_EQ(MachineJobState & 0xFF, 3);
  // A job that failed before measures nothing either.
  EXPECT_EQ(MachineMeasuringRun(m), -1.0f);
  EXPECT_EQ(MachineProbePoint(m, 1, 2, 3), -1.0f);
}

TEST_F(McgTest, ProbePointReadsTheCount) {
  begin();
  sim.scriptMeasureCount(250);
  EXPECT_FLOAT_EQ(MachineProbePoint(m, 1, 2, 3), 2.5f);
  EXPECT_EQ(sent(), Cat({{48, 0, 0, 100, 0, 0, 200, 0, 1, 0x2C}, {102, 51, 55, 51}}));
  EXPECT_EQ(sim.measuringMovesEnded(), 1);
}

// Probing with steps of 0.001 mm, from X 20, Y 10, Z -1 towards +X.
class McgProbeTest : public McgTest {
 protected:
  void SetUp() override {
    McgTest::SetUp();
    m.StepX = m.StepY = m.StepZ = 0.001f;
  }
  std::vector<std::int32_t> trackX() {
    settle();
    std::vector<std::int32_t> xs;
    for (const auto& p : sim.track()) xs.push_back(p[0]);
    return xs;
  }
  float x = 0, y = 0, z = 0;
};

TEST_F(McgProbeTest, FindsASurfaceInEverFinerSteps) {
  sim.setProbeSurface(0, 25300);  // 5.3 mm from the start
  EXPECT_EQ(McgProbe(false, 2, m, 20, 10, 1, 0, 10, x, y, z), McgProbeOutcome::kContact);
  EXPECT_NEAR(x, 25.3f, 1e-4);
  EXPECT_FLOAT_EQ(y, 10);
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_EQ(MachineJobState, 0);
  // Lift mode 2 comes down from Z 0 and stays at the start height after.
  // Contacts at 6, 5.4, 5.32, 5.304 and 5.3 mm; between them the probe
  // backs off and comes again with the finer step; then it goes back.
  const std::vector<std::int32_t> expected = {20000, 20000, 21000, 22000, 23000, 24000, 25000,
                                              26000, 25200, 25400, 25240, 25280, 25320, 25288,
                                              25296, 25304, 25297, 25298, 25299, 25300, 20000};
  EXPECT_EQ(trackX(), expected);
  EXPECT_EQ(sim.track().front(), (test::McgSimulator::Position{20000, 10000, 0}));
  EXPECT_EQ(sim.track().back(), (test::McgSimulator::Position{20000, 10000, 1000}));
  std::vector<std::int32_t> contacts;
  for (std::int32_t v : expected)
    if (v >= 25300) contacts.push_back(v);
  EXPECT_EQ(contacts, (std::vector<std::int32_t>{26000, 25400, 25320, 25304, 25300}));
  EXPECT_EQ(lastLine(1), " ");
  settle();
  const Bytes all = sim.received();
  ASSERT_GE(all.size(), kEndOfJob.size());
  EXPECT_EQ(Bytes(all.end() - static_cast<long>(kEndOfJob.size()), all.end()), kEndOfJob);
}

TEST_F(McgProbeTest, NoContactWithinTheTravelGivesBackTheStart) {
  // The machine ends 10 mm beyond the start: the probing must not go further.
  sim.setLimits({0, 0, 0}, {30000, 300000, 60000});
  EXPECT_EQ(McgProbe(false, 0, m, 20, 10, 1, 0, 10, x, y, z), McgProbeOutcome::kTravelExceeded);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(lastLine(1),
            "Me\xDF"
            "weg wurde \xFC"
            "berschritten!");
  settle();
  const auto track = sim.track();
  ASSERT_GE(track.size(), 2u);
  // From Z 0 down to the start, 1 mm steps up to 10 mm and never beyond,
  // then back up.
  EXPECT_EQ(track.front(), (test::McgSimulator::Position{20000, 10000, 0}));
  std::vector<std::int32_t> xs = trackX();
  EXPECT_EQ(xs, (std::vector<std::int32_t>{20000, 20000, 21000, 22000, 23000, 24000, 25000, 26000,
                                           27000, 28000, 29000, 30000, 20000, 20000}));
  EXPECT_EQ(track.back(), (test::McgSimulator::Position{20000, 10000, 0}));
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
}

TEST_F(McgProbeTest, VerticalProbingAndEsc) {
  sim.setProbeSurface(2, 3500);  // 2.5 mm below the start
  McgProbe(true, 2, m, 20, 10, 1, 0, 10, x, y, z);
  EXPECT_NEAR(z, 3.5f, 1e-4);
  EXPECT_EQ(x, 20);

  sim.setProbeSurface(-1, 0);
  sim.queueEscOn(142, 3);
  EXPECT_EQ(McgProbe(false, 2, m, 20, 10, 1, 90, 10, x, y, z), McgProbeOutcome::kEscaped);
  EXPECT_EQ(lastLine(1), "Abbruch mit <Es>!");
  EXPECT_EQ(y, 10);
}

// The probe over the workpiece, with steps of 0.001 mm in a machine of
// 480 x 300 x 50 mm whose limits the simulator keeps.
class McgWorkpieceTest : public McgTest {
 protected:
  void SetUp() override {
    McgTest::SetUp();
    m.StepX = m.StepY = m.StepZ = 0.001f;
    m.WorkAreaX = 480;
    m.WorkAreaY = 300;
    m.WorkAreaZ = 50;
    sim.setLimits({0, 0, 0}, {480000, 300000, 50000});
    sim.setSurfaceDepth(piece.depth(0.001));
  }
  // The contact of a horizontal probe from (x, y, z) along the angle.
  std::pair<float, float> edge(float x0, float y0, float z0, float angle, float travel = 20) {
    float x = 0, y = 0, z = 0;
    EXPECT_EQ(McgProbe(false, 0, m, x0, y0, z0, angle, travel, x, y, z), McgProbeOutcome::kContact)
        << x0 << " " << y0 << " " << angle;
    return {x, y};
  }
  void expectNoHarm() {
    settle();
    EXPECT_EQ(sim.rapidsIntoMaterial(), 0) << sim.deepestRapidIntoMaterial() << " steps deep";
    EXPECT_EQ(sim.movesBeyondLimits(), 0);
  }
  test::McgWorkpiece piece;
};

TEST_F(McgWorkpieceTest, EdgesGiveTheCentresOfTheBlocksAndTheBore) {
  // The rectangular block (X 200 to 260, Y 50 to 90) from all four sides,
  // 2 mm below its top.
  const auto [left, y1] = edge(190, 70, 22, 0);
  const auto [right, y2] = edge(270, 70, 22, 180);
  const auto [x3, bottom] = edge(230, 40, 22, 90);
  const auto [x4, top] = edge(230, 100, 22, -90);
  EXPECT_NEAR((left + right) / 2, 230, 1e-3);
  EXPECT_NEAR((bottom + top) / 2, 70, 1e-3);
  EXPECT_NEAR(left, 200, 1e-3);
  EXPECT_NEAR(top, 90, 1e-3);

  // The round block (centre 300, 150, radius 25) from outside and the bore
  // (centre 200, 200, radius 10) from inside, three points each.
  struct Circle {
    float cx, cy, radius, start, z;
    bool bore;
  };
  for (const Circle& c : {Circle{300, 150, 25, 35, 21, false}, Circle{200, 200, 10, 0, 28, true}}) {
    float px[3], py[3];
    for (int i = 0; i < 3; ++i) {
      const float a = 30.0f + 120.0f * static_cast<float>(i);
      const float r = a * std::numbers::pi_v<float> / 180;
      const float sx = c.cx + c.start * std::cos(r), sy = c.cy + c.start * std::sin(r);
      std::tie(px[i], py[i]) = edge(sx, sy, c.z, c.bore ? a : a + 180);
    }
    float cx = 0, cy = 0, radius = 0;
    ASSERT_TRUE(ProbeCircleCentre(px, py, 0, c.bore, cx, cy, radius));
    EXPECT_NEAR(cx, c.cx, 3e-3) << c.bore;
    EXPECT_NEAR(cy, c.cy, 3e-3) << c.bore;
    EXPECT_NEAR(radius, c.radius, 3e-3) << c.bore;
  }
  expectNoHarm();
}

// A start taught inside the work is met by the stylus on the way down to
// it: a collision, reported as one, and nothing is measured; the probe
// never goes there at rapid.
TEST_F(McgWorkpieceTest, AProbeThatMeetsTheWorkOnItsWayToTheStartMeasuresNothing) {
  const std::string collision =
      "Taster hat au\xDF"
      "erhalb einer Messung Kontakt!";
  // Horizontally: started on the block's edge, below its top.
  float x = 0, y = 0, z = 0;
  EXPECT_EQ(McgProbe(false, 0, m, 200, 70, 22, 0, 10, x, y, z), McgProbeOutcome::kCollision);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(lastLine(1), collision);
  // Vertically: started 1 mm into the plate (its surface at Z 27 here).
  EXPECT_EQ(McgProbe(true, 0, m, 150, 150, 28, 0, 10, x, y, z), McgProbeOutcome::kCollision);
  EXPECT_EQ(z, 28);
  EXPECT_EQ(lastLine(1), collision);
  // The sensor reaching up to Z 0 is met at once.
  piece.sensorTop = 0;
  sim.setSurfaceDepth(piece.depth(0.001));
  EXPECT_EQ(McgProbe(true, 0, m, 430, 30, 2, 0, 10, x, y, z), McgProbeOutcome::kCollision);
  EXPECT_EQ(z, 2);
  // A start outside the machine moves nothing.
  settle();
  const std::size_t moves = sim.track().size();
  EXPECT_EQ(McgProbe(false, 0, m, 490, 70, 22, 180, 10, x, y, z), McgProbeOutcome::kOutsideTravel);
  EXPECT_EQ(lastLine(1),
            "Startpunkt au\xDF"
            "erhalb des Arbeitsbereichs!");
  settle();
  EXPECT_EQ(sim.track().size(), moves);
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
}

TEST_F(McgWorkpieceTest, TheToolSensorGivesTheZWhereTheToolTouched) {
  m.MeasuringPointX = 430;
  m.MeasuringPointY = 30;
  begin();
  struct Case {
    float startZ;
    float touched;
  };
  // From above the sensor; from below its top (the tool meets the sensor
  // on its way down: a collision, no length); from above it with the
  // sensor gone (the end of Z: no sensor).
  for (const Case& c : {Case{5, 12.345f}, Case{15, -1}, Case{5, -1}}) {
    SCOPED_TRACE(c.startZ);
    if (c.startZ == 5 && c.touched < 0) {
      piece.sensorTop = 1e6;
      sim.setSurfaceDepth(piece.depth(0.001));
    }
    m.MeasuringPointZ = c.startZ;
    EXPECT_NEAR(MachineMeasuringRun(m), c.touched, 1e-3);
    EXPECT_EQ(MachineJobState, c.startZ == 15 ? kMachineCollision : 0);
    MachineJobState = 0;
  }
  expectNoHarm();
  // A measuring point outside the machine: nothing moves.
  settle();
  const std::size_t moves = sim.track().size();
  m.MeasuringPointX = 500;
  EXPECT_EQ(MachineMeasuringRun(m), -1.0f);
  EXPECT_EQ(MachineJobState, (4 << 8) | 4);
  settle();
  EXPECT_EQ(sim.track().size(), moves);
  MachineJobState = 0;
  MachineEndJob(m);
}

TEST(McgInputTestText, ShowsTheBitsAndTheProbe) {
  EXPECT_EQ(McgInputTestText(255), "(11111111)B kein Kontakt");
  EXPECT_EQ(McgInputTestText(223), "(11011111)B Kontakt     ");
  // The input test names closed inputs; the probe's switch opens on a touch.
  EXPECT_FALSE(McgProbeTouches(223));
  EXPECT_TRUE(McgProbeTouches(255));
  EXPECT_TRUE(McgProbeTouches(0x20));
}

// The pixels of a run of text cells.
std::vector<ColorRef> Cells(test::HeadlessScreen& s, int col, int row, int count) {
  std::vector<ColorRef> px;
  for (int y = 16 * row + 4; y <= 16 * row + 15; ++y)
    for (int x = 8 * col; x < 8 * (col + count); ++x) px.push_back(s.pixel(x, y));
  return px;
}

// The pixels the text would show in those colours, drawn at the same place.
std::vector<ColorRef> Rendered(test::HeadlessScreen& s, int col, int row, const std::string& text,
                               ColorCode back, ColorCode fore) {
  ScreenBitmap saved = nullptr;
  SaveScreenArea(8 * col, 16 * row, 8 * (col + static_cast<int>(text.size())), 16 * row + 16,
                 saved);
  TextCellWrite(col, row, text, back, fore);
  auto px = Cells(s, col, row, static_cast<int>(text.size()));
  RestoreScreenArea(8 * col, 16 * row, saved);
  return px;
}

TEST_F(McgTest, InputTestShowsTheInputsUntilEsc) {
  sim.scriptInputs({255, 223, 223});
  sim.queueEscOn(142, 3);
  McgInputTest(m);
  ASSERT_FALSE(gShown.empty());
  EXPECT_EQ(gShown.front().line, 0);
  EXPECT_EQ(gShown.front().text, "Teste MCG-Schalteing\xE4nge E7..E0 - Abbrechen mit <Esc>");
  const std::string last = "(11011111)B Kontakt     ";
  auto shown = Cells(screen, 1, 2, static_cast<int>(last.size()));
  EXPECT_EQ(shown, Rendered(screen, 1, 2, last, kColorWhite, 12));
  EXPECT_NE(shown, Rendered(screen, 1, 2, "(11111111)B kein Kontakt", kColorWhite, 12));
  EXPECT_EQ(SerialPortOpen, 0);
  settle();
  const Bytes b = sim.received();
  ASSERT_GE(b.size(), 17u);
  EXPECT_EQ(b[15], 108);
  EXPECT_EQ(b[16], 142);
}

TEST_F(McgTest, HandControlAndThePositionRead) {
  m.StepY = 0.005f;
  begin();
  McgMove(m, true, 12.34f, 5, 0);
  sent();
  MachineHandControlOn(m);
  EXPECT_EQ(sent(), (Bytes{85, 97, 1, 98, 6, 96, 127, 102, 49, 116, 100, 116, 255, 108, 68, 53}));
  EXPECT_TRUE(MachineDriverContext.get<McgContext>().Outputs & kMcgHandControl);
  float x = -1, y = -1;
  std::int16_t failures = 2;
  EXPECT_TRUE(MachineReadPosition(m, x, y, failures));
  EXPECT_FLOAT_EQ(x, 12.34f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(sent(), Bytes{53});

  sim.setSilent(true);
  EXPECT_FALSE(MachineReadPosition(m, x, y, failures));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(SerialStatus, 5);
  EXPECT_EQ(MachineJobState, 0);
  // The controller answers again: the next read succeeds.
  sim.setSilent(false);
  sent();
  EXPECT_TRUE(MachineReadPosition(m, x, y, failures));
  EXPECT_FLOAT_EQ(x, 12.34f);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(MachineJobState, 0);
}

TEST_F(McgTest, HandControlOffClearsItsRow) {
  begin();
  sim.scriptReady(0, ' ');
  McgHandControlOn(m);
  sent();
  McgHandControlOff(m);
  EXPECT_EQ(sent(), Bytes{69});
  EXPECT_FALSE(MachineDriverContext.get<McgContext>().Outputs & kMcgHandControl);
}

TEST_F(McgTest, StatusWindowShowsTheStateAndRedrawsOnlyChangedRows) {
  std::vector<ColorRef> before;
  for (int y = 0; y <= ScreenMaxY; ++y)
    for (int x = 0; x <= ScreenMaxX; ++x) before.push_back(screen.pixel(x, y));
  begin();
  const McgContext& c = MachineDriverContext.get<McgContext>();
  ASSERT_TRUE(c.StatusOpen);
  EXPECT_EQ(c.StatusX, ScreenMaxX - 176);
  const int col = c.StatusX / 8 + 4, row = c.StatusY / 16 + 2;
  auto shows = [&](int r, const std::string& text) {
    return Cells(screen, col, row + r, static_cast<int>(text.size())) ==
           Rendered(screen, col, row + r, text, kColorFace, kColorBlack);
  };
  EXPECT_TRUE(shows(0,
                    "\xDC"
                    "bertrag. ein"));
  EXPECT_TRUE(shows(1, "Spindel aus"));
  EXPECT_TRUE(shows(5,
                    "Spr\xFC"
                    "hen aus"));
  EXPECT_TRUE(shows(8, "MCG bereit   "));
  EXPECT_TRUE(shows(9, "Poti A "));
  EXPECT_FALSE(shows(1, "Spindel ein"));
  // The lamps differ between on and off.
  EXPECT_NE(screen.pixel(c.StatusX + 17, row * 16 + 9),
            screen.pixel(c.StatusX + 17, (row + 1) * 16 + 9));

  // Cover two rows; only the row whose bit changes is drawn again.
  FillBoxRGB(8 * col, 16 * row, 8 * (col + 13), 16 * row + 31, MakeRgb(255, 0, 255));
  MachineSpindleOn(m);
  EXPECT_TRUE(shows(1, "Spindel ein"));
  EXPECT_EQ(screen.pixel(8 * col + 2, 16 * row + 8), MakeRgb(255, 0, 255));
  MachineSetSpeedZ(m, 10);
  EXPECT_TRUE(shows(9, "Poti Z "));

  // Program end: the window goes, the screen under it comes back.
  CloseMcgTransfer();
  EXPECT_EQ(MachineDriverContext.find<McgContext>(), nullptr);
  std::vector<ColorRef> after;
  for (int y = 0; y <= ScreenMaxY; ++y)
    for (int x = 0; x <= ScreenMaxX; ++x) after.push_back(screen.pixel(x, y));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace pelo
