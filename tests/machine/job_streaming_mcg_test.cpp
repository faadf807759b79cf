// One job copy end to end: the streaming through the LANG MCG driver and
// the serial line to the simulated controller on a pseudo-terminal, whose
// track (its position after every move, in motor steps) must follow the
// moves the streaming gives the dispatcher, inside the work area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/job_run_state.h"
#include "machine/job_streaming.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/serial_port.h"
#include "machine/ui/mcg_status_panel.h"
#include "platform/bitmap_library.h"
#include "platform/cancel.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/machine/quiet_line.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::JobFile;
using Position = test::McgSimulator::Position;
constexpr std::uint8_t kPort = 6;

// The positions in steps of 0.01 mm that the recorded moves reach, with a
// position that repeats the one before left out.
std::vector<Position> StepsOf(const std::vector<std::string>& moves) {
  std::vector<Position> out;
  for (const std::string& mv : moves) {
    std::istringstream in(mv.substr(mv.find(' ') + 1));
    double x, y, z;
    in >> x >> y >> z;
    const Position p{static_cast<std::int32_t>(std::lround(x / 0.01)),
                     static_cast<std::int32_t>(std::lround(y / 0.01)),
                     static_cast<std::int32_t>(std::lround(z / 0.01))};
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  return out;
}

std::vector<Position> WithoutRepeats(const std::vector<Position>& track) {
  std::vector<Position> out;
  for (const Position& p : track)
    if (out.empty() || out.back() != p) out.push_back(p);
  return out;
}

class JobStreamingMcgTest : public test::JobRunTest {
 protected:
  void SetUp() override {
    JobRunTest::SetUp();
    ASSERT_TRUE(sim.ok());
    ASSERT_TRUE(test::LoadProgramBitmapLibrary());
    SerialSetDevicePath(kPort, sim.devicePath());
    SerialSetDeviceOpener(sim.opener());
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    m.SpindleRunUp = 0;
    m.ClampReleaseWaitMs = 0;
    m.InitAtJobStart = 'N';
    m.ParkAfterJob = 'J';
    m.ClampDevices[0].OriginX = 50;
    m.ClampDevices[0].OriginY = 40;
    m.ClampDevices[0].OriginZ = 10;
    m.Stations[0].ToolLength = 4;
    if (const McgContext* c = MachineDriverContext.find<McgContext>()) savedContext = *c;
    MachineDriverContext.release<McgContext>();
    InstallMcgStatusPanel();
  }
  void TearDown() override {
    McgFreeContext();
    if (savedContext) MachineDriverContext.get<McgContext>() = *savedContext;
    SerialClose();
    SerialSetDevicePath(kPort, "");
    McgStatusWindow = savedWindowSlots;
    SerialStatus = savedSerialStatus;
    FreeBitmapLibrary();
    JobRunTest::TearDown();
  }

  test::HeadlessScreen screen;
  test::McgSimulator sim;
  ScopedEscAbortCheck esc{[] { return false; }};
  std::optional<McgContext> savedContext;
  McgStatusWindowSlots savedWindowSlots = McgStatusWindow;
  std::int16_t savedSerialStatus = SerialStatus;
};

TEST_F(JobStreamingMcgTest, TheControllerFollowsTheStreamedMovesOfATwoPassJob) {
  JobFile f;
  ToolRecord& t = f.tool(1, 2, 1);  // 2 deep in passes of 1, 1 above the work
  const float steps[5] = {1, 2, 2, 2, 2};
  std::copy(steps, steps + 5, t.PassDepths);
  f.records({{kPathMove, 0, 0, 0},
             {kPathDraw, 30, 0, 0},
             {kPathDraw, 30, 20, 0},
             {kPathMove, 40, 25, 0},
             {kPathDraw3D, 45, 25, 1.5f},
             {kPathDraw3D, 50, 30, 0.5f}});
  MachineJob job = f.finish();

  // The moves as the dispatcher is given them.
  stream(job, true);
  ASSERT_EQ(MachineJobState, 0);
  const std::vector<Position> expected = StepsOf(rec.moves());

  // The same copy through the LANG MCG driver.
  MachineUnregisterDrivers();
  McgRegisterDriver();
  sim.setLimits({0, 0, 0}, {48000, 30000, 6000});
  m.LastPositionX = 0;
  m.LastPositionY = 0;
  RunStateBegin(m, job, true);
  MachineBeginJob(m, &job);
  ASSERT_EQ(MachineJobState, 0);
  test::SettleLine(sim);
  sim.clearReceived();
  StreamJobCopy(true, true, 0, 0);
  ASSERT_EQ(MachineJobState, 0);
  MachineEndJob(m);
  test::SettleLine(sim);

  EXPECT_EQ(WithoutRepeats(sim.track()), expected);
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
  // The first draw of each pass ends at the clamping origin plus its point,
  // at the pass's cut Z plus the origin's Z less the tool length.
  const Position firstCut1{5000 + 3000, 4000, 1000 + 200 - 400};
  const Position firstCut2{5000 + 3000, 4000, 1000 + 300 - 400};
  const auto track = sim.track();
  EXPECT_NE(std::find(track.begin(), track.end(), firstCut1), track.end());
  EXPECT_NE(std::find(track.begin(), track.end(), firstCut2), track.end());
  EXPECT_EQ(sim.position(), (Position{40000, 25000, 0}));  // parked at Z 0
}

}  // namespace
}  // namespace pelo
