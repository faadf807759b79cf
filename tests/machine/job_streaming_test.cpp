// One copy of a machine job streamed to the recording driver: the moves at
// the three Z levels, speeds, depth passes, the coordinate chain from path
// to machine, the work-area check, tool life, outputs, cut marks and the
// stop from the run window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "machine/job_run_state.h"
#include "machine/job_state_report.h"
#include "machine/job_streaming.h"
#include "platform/settings_image.h"
#include "tests/machine/job_run_fixture.h"

namespace pelo {
namespace {

using test::Calls;
using test::From;
using test::JobFile;
using test::JobRunTest;

TEST_F(JobRunTest, ATwoDContourOnALiftedPenPlungesAtTheMoveAndCutsAtTheFeed) {
  JobFile f;
  f.tool(1, 1, 2);  // depth 1, fly height 2: approach Z 2, cut Z 3
  f.records({{kPathMove, 10, 10, 0},
             {kPathDraw, 20, 10, 0},
             {kPathDraw, 20, 20, 0},
             {kPathMove, 30, 30, 0},
             {kPathDraw, 40, 30, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(MachineJobState, 0);
  const Calls expected = {"rapid 0 0 0",  // the first piece starts where the machine stands
                          "rapid 10 10 0", "rapid 10 10 0",  // the move after the load: Z 0, safe Z
                          "contour", "rapid 10 10 2", "speedZ 10", "feed 10 10 3", "speedXY 20",
                          "feed 20 10 3", "feed 20 20 3",
                          // The next move lifts at the last point first.
                          "speedXY 100", "speedZ 100", "rapid 20 20 0", "rapid 30 30 0", "contour",
                          "rapid 30 30 2", "speedZ 10", "feed 30 30 3", "speedXY 20",
                          "feed 40 30 3",
                          // End of the copy: up at the last point.
                          "speedXY 100", "speedZ 100", "rapid 40 30 0"};
  EXPECT_EQ(rec.calls, expected);
}

TEST_F(JobRunTest, TheFirstDrawAfterALoadStartsAtMachineZeroAboveItsOwnPoint) {
  m.ZOffsetOn = 'J';
  m.ZOffset = 5;  // safe Z -5, approach 0, cut = depth
  m.ClampDevices[0].OriginZ = 10;
  JobFile f;
  f.tool(1, 1, 2);
  f.records({{kPathDraw, 5, 5, 0}, {kPathDraw, 6, 5, 0}});
  MachineJob job = f.finish();
  stream(job);
  const Calls expected = {"rapid 0 0 0",  "contour",     "rapid 5 5 0", "rapid 5 5 5",
                          "rapid 5 5 10", "speedZ 10",   "feed 5 5 11", "speedXY 20",
                          "feed 6 5 11",  "speedXY 100", "speedZ 100",  "rapid 6 5 5"};
  EXPECT_EQ(rec.calls, expected);
}

TEST_F(JobRunTest, SpeedsReachTheDriverInMillimetresPerSecond) {
  // Feed 9 m/min is held to the maximum of 6 m/min (100 mm/s), the plunge
  // 0.9 m/min is 15 mm/s; a 156 record in the block sets 7.2 m/min
  // (120 mm/s), beyond the maximum.
  JobFile f;
  f.tool(1, 1, 0, 9, 0.9f);
  f.records({{kPathMove, 0, 0, 0},
             {kPathDraw, 10, 0, 0},
             {kPathTool156, 7.2f, 0, 0},
             {kPathDraw, 20, 0, 0}});
  MachineJob job = f.finish();
  stream(job);
  Calls speeds;
  for (const std::string& c : rec.calls)
    if (c.rfind("speed", 0) == 0) speeds.push_back(c);
  EXPECT_EQ(speeds,
            (Calls{"speedZ 15", "speedXY 100", "speedXY 120", "speedXY 100", "speedZ 100"}));
  EXPECT_FLOAT_EQ(RunState.Status.FeedXY, 7.2f);
}

// The cut Z of the feeds to the contour's end point, pass by pass.
std::vector<double> CutDepths(const Calls& feeds, const std::string& prefix) {
  std::vector<double> z;
  for (const std::string& f : feeds)
    if (f.rfind(prefix, 0) == 0) z.push_back(std::stod(f.substr(prefix.size())));
  return z;
}

TEST_F(JobRunTest, DepthStepsMillTheBlockOncePerPass) {
  struct Case {
    std::vector<float> steps;
    float depth;
    std::vector<double> passes;
  };
  const Case cases[] = {
      {{1, 2, 3, 3.5f, 3.5f}, 3.5f, {1, 2, 3, 3.5}},
      {{3.5f, 3.5f, 3.5f, 3.5f, 3.5f}, 3.5f, {3.5}},
      // 1.0005 lies within 0.001 of the pass depth 1 and is skipped.
      {{1, 1.0005f, 2, 2, 2}, 2, {1, 2}},
      // A last step short of the maximum depth still ends at it.
      {{1, 2, 2, 2, 2}, 3, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    JobFile f;
    ToolRecord& t = f.tool(1, c.depth, 0);
    std::copy(c.steps.begin(), c.steps.end(), t.PassDepths);
    f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
    MachineJob job = f.finish();
    rec.calls.clear();
    stream(job);
    EXPECT_EQ(MachineJobState, 0);
    EXPECT_EQ(CutDepths(rec.feeds(), "feed 10 0 "), c.passes) << c.steps[1];
  }
}

TEST_F(JobRunTest, AFlatStepCutsDeeperPointsAtItAndEntersWhereTheContourCrossesIt) {
  JobFile f;
  ToolRecord& t = f.tool(1, 1, 0);
  const float steps[5] = {1, 2, 2, 2, 2};
  std::copy(steps, steps + 5, t.PassDepths);
  t.PassFlags = 1;  // the first step is flat
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw3D, 10, 0, 2}, {kPathDraw3D, 20, 0, 0.5f}});
  MachineJob job = f.finish();
  stream(job);
  // Pass 1 enters at x 5, where the segment down to depth 2 crosses depth 1,
  // and cuts at most 1 deep; pass 2 (not flat) cuts the contour as it is.
  EXPECT_EQ(From(rec.calls, "contour"),
            (Calls{"contour", "rapid 5 0 0", "rapid 5 0 0", "speedXY 20", "feed 10 0 1",
                   "feed 20 0 0.5", "speedXY 100", "speedZ 100", "rapid 20 0 0", "rapid 0 0 0",
                   "contour", "rapid 0 0 0", "rapid 0 0 0", "speedXY 20", "feed 10 0 2",
                   "feed 20 0 0.5", "speedXY 100", "speedZ 100", "rapid 20 0 0"}));
}

TEST_F(JobRunTest, TheAxisAssignmentTurnsPathIntoMachineCoordinatesBeforeTheOrigin) {
  m.AxisX = 'x';
  m.AxisY = 'Y';
  m.AxisZ = 'z';
  float x, y, z;
  AssignMachineAxes(m, 1, 2, 3, x, y, z);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, -3);
  m.AxisZ = 'A';  // no path axis: the machine axis keeps its own
  AssignMachineAxes(m, 1, 2, 3, x, y, z);
  EXPECT_EQ(z, 3);

  m.AxisZ = 'z';
  m.ClampDevices[0] = {100, 50, 20, 'N', 'N', {}};
  m.Stations[0].ToolLength = 5;
  JobFile f;
  f.tool(1, 1, 0);
  MachineJob job = f.finish();
  RunStateBegin(m, job, true);
  RunState.ClampOriginX = 100;
  RunSendPoint(false, false, 1, 2, 3);
  EXPECT_EQ(rec.calls, (Calls{"feed 99 52 12"}));  // (-1, 2, -3) + origin - length
}

TEST_F(JobRunTest, CentringPutsTheJobMiddleOnTheClampingOrigin) {
  m.ClampDevices[0].OriginX = 100;
  m.ClampDevices[0].CentreX = 'J';
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 10, 0, 0}, {kPathDraw, 30, 0, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(rec.feeds(), (Calls{"feed 90 0 1", "feed 110 0 1"}));
}

TEST_F(JobRunTest, TheWorkAreaCheckStopsTheCopyBeforeAnyOutput) {
  struct Case {
    float dx, dy, dz;  // shift of the clamping origin
    float offsetX;
    std::uint16_t state;
  };
  // The job covers x 0..20, y 0..10, z 0..1; the work area 480 x 300 x 60.
  const Case cases[] = {
      {0, 0, 0, -1, (1 << 8) | 4},
      {0, -5, 0, 0, (2 << 8) | 4},
      {0, 0, -1, 0, (3 << 8) | 4},
      {0, 0, 0, 470, (4 << 8) | 4},
      {0, 295, 0, 0, (5 << 8) | 4},
      {0, 0, 60, 0, (6 << 8) | 4},
      {-1, 295, 0, 0, (5 << 8) | 4},  // the later failure wins
      {0, 0, 0, 460, 0},
  };
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 20, 10, 0}});
  MachineJob job = f.finish();
  m.WorkAreaCheck = 'J';
  for (const Case& c : cases) {
    m.ClampDevices[0].OriginX = c.dx;
    m.ClampDevices[0].OriginY = c.dy;
    m.ClampDevices[0].OriginZ = c.dz;
    rec.calls.clear();
    MachineJobState = 0;
    RunStateBegin(m, job, true);
    StreamJobCopy(false, true, c.offsetX, 0);
    EXPECT_EQ(MachineJobState, c.state) << c.dx << " " << c.dy << " " << c.offsetX;
    if (c.state != 0) {
      EXPECT_TRUE(rec.calls.empty());
    }
  }
  EXPECT_EQ(RunState.CopyMin[0], 460);
  EXPECT_EQ(RunState.CopyMax[0], 480);
}

TEST_F(JobRunTest, AMachineZBelowZeroWithTheGuardOnIsNotSent) {
  m.ZGuard = 1;
  m.Stations[0].ToolLength = 5;  // safe Z 0 becomes machine Z -5
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 10, 0, 0}, {kPathDraw, 30, 0, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(MachineJobState, 10);
  EXPECT_EQ(rec.calls, (Calls{"rapid 0 0 0", "rapid 10 0 0", "release"}));
}

TEST_F(JobRunTest, AUsedUpToolIsReplacedAndTheCutGoesOnWhereItStopped) {
  m.ToolLifeStep = 10;
  m.CurrentTool = 3;
  m.Stations[12].ToolLength = 1;  // tool 13
  JobFile f;
  ToolRecord& t = f.tool(3, 1, 2);
  t.ToolLife = 500;
  f.records({{kPathMove, 0, 0, 0},
             {kPathDraw, 300, 0, 0},
             {kPathDraw, 300, 300, 0},
             {kPathDraw, 0, 300, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(MachineJobState, 0);
  // 1 mm down and 600 mm along: the limit is passed at (300, 300).
  EXPECT_EQ(From(rec.calls, "feed 300 300 3"),
            (Calls{"feed 300 300 3", "speedXY 100", "speedZ 100", "rapid 300 300 0", "pause",
                   "rapid 300 300 0", "rapid 300 300 0", "rapid 300 300 0", "resume",
                   // back at the interrupted point, with the new tool's length
                   "rapid 300 300 1", "speedZ 10", "feed 300 300 2", "speedXY 20", "feed 0 300 2",
                   "speedXY 100", "speedZ 100", "rapid 0 300 -1"}));
  EXPECT_EQ(+m.CurrentTool, 13);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(Msg(822) + "13"), std::string::npos);
  // Counted afresh with tool 13: the plunge back in and the last draw.
  EXPECT_EQ(RunState.Status.LengthDone, 301);
}

TEST_F(JobRunTest, AnOutputRecordSwitchesOnlyWhenSending) {
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {133, 1, 3, 0}, {kPathDraw, 10, 0, 0}});
  MachineJob job = f.finish();
  stream(job, false, false);
  EXPECT_TRUE(rec.calls.empty());
  stream(job);
  EXPECT_EQ(rec.calls[3], "output 1 3");
}

TEST_F(JobRunTest, TheVhfControllerWithoutZGuardNeverChangesTools) {
  test::RecordingDriver vhf(kMachineVhf);
  m.MachineType = kMachineVhf;
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
  f.tool(2, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(vhf.feeds().size(), 4u);
  for (const std::string& c : vhf.calls) EXPECT_NE(c.rfind("tool", 0), 0u) << c;
  EXPECT_EQ(+m.CurrentTool, 1);
}

TEST_F(JobRunTest, ATwoToolJobShiftedInXAsksNoChange) {
  m.ToolChangeShiftX = 200;
  m.Stations[1].ToolLength = 0;
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
  f.tool(2, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(rec.feeds(), (Calls{"feed 0 0 1", "feed 10 0 1", "feed 200 0 1", "feed 210 0 1"}));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(+m.CurrentTool, 2);
}

// The job is a path file whatever its name ends in: it is counted through
// its open slot, not by its extension.
TEST_F(JobRunTest, APathFileWithAnotherExtensionIsMilledWhole) {
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
  MachineJob job = f.finish("job.path");
  stream(job);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(rec.feeds(), (Calls{"feed 0 0 1", "feed 10 0 1"}));
  EXPECT_TRUE(boxes.boxes.empty()) << "no unknown extension";
}

// After every tool change, whatever the machine, the spindle is switched on
// and runs at the new tool's speed before the tool's first cut: a driver's
// pause or change may have stopped it.
TEST_F(JobRunTest, EveryToolCutsWithTheSpindleOnAtItsOwnSpeed) {
  m.SpindleSpeedControl = 'J';
  m.Stations[1].ToolLength = 0;
  for (const std::uint8_t type :
       {kMachineMimaki, kMachineLangMcg, kMachineDinIso, kMachineVhf, kMachineKuhlmann,
        kMachinePcNc, kMachineIselCpm, kMachineGravograph, kMachineRoland3D, kMachineRoland2D}) {
    // The second tool at the first one's speed, and at a speed of its own.
    for (const float second : {10000.0f, 20000.0f}) {
      SCOPED_TRACE(std::to_string(type) + " at " + test::Num(second));
      test::RecordingDriver driver(type);
      m.MachineType = type;
      m.ZGuard = type == kMachineVhf ? 1 : 0;
      m.CurrentTool = 1;
      JobFile f;
      f.tool(1, 1, 0).SpindleSpeed = 10000;
      f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
      f.tool(2, 1, 0).SpindleSpeed = second;
      f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}});
      MachineJob job = f.finish();
      stream(job);
      EXPECT_EQ(MachineJobState, 0);
      // A pause or a change may stop the spindle; only a switch-on starts it.
      bool on = false;
      std::string speed;
      int feeds = 0;
      for (const std::string& call : driver.calls) {
        if (call == "pause" || call.rfind("tool ", 0) == 0 || call == "spindleOff") on = false;
        if (call == "spindleOn") on = true;
        if (call.rfind("spindle ", 0) == 0) speed = call.substr(8);
        if (call.rfind("feed ", 0) != 0) continue;
        EXPECT_TRUE(on) << "feed " << feeds << " with the spindle off";
        EXPECT_EQ(speed, test::Num(feeds < 2 ? 10000 : second)) << "feed " << feeds;
        ++feeds;
      }
      EXPECT_EQ(feeds, 4);
    }
  }
}

TEST_F(JobRunTest, CutMarksFollowEveryCopyOfAStepAndRepeatRun) {
  const bool imageLoaded = ParImageLoaded();
  if (!imageLoaded) ParImageAllocate();
  ToolTable saved;
  ToolTableGet(saved);
  ToolTable table = saved;
  ToolRecord& mark = table.tools[5];
  InitToolRecord(mark, 5);
  mark.PlungeDepth = 0.5f;
  mark.FlyHeight = 1;
  mark.FeedXY = 1.2f;
  mark.PlungeFeed = 0.6f;
  mark.ChangeStation = 1;
  ToolTablePut(table);
  m.StepAndRepeat = 'J';
  m.CutMarkTool = 5;
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 20, 10, 0}});
  MachineJob job = f.finish();
  struct Case {
    std::uint8_t type;
    Calls marks;  // the feeds after the job's own
  };
  const Case cases[] = {
      {0, {}},
      {1, {"feed 0 0 1.5", "feed 20 0 1.5", "feed 20 10 1.5", "feed 0 10 1.5", "feed 0 0 1.5"}},
      {2,
       {"feed 5 0 1.5", "feed 0 0 1.5", "feed 0 5 1.5", "feed 15 0 1.5", "feed 20 0 1.5",
        "feed 20 5 1.5", "feed 15 10 1.5", "feed 20 10 1.5", "feed 20 5 1.5", "feed 5 10 1.5",
        "feed 0 10 1.5", "feed 0 5 1.5"}},
      {3, {"feed 0 0 1.5", "feed 20 0 1.5", "feed 20 10 1.5", "feed 0 10 1.5"}},
  };
  for (const Case& c : cases) {
    m.CutMarkType = c.type;
    rec.calls.clear();
    stream(job);
    EXPECT_EQ(MachineJobState, 0);
    Calls feeds = rec.feeds();
    feeds.erase(feeds.begin(), feeds.begin() + 2);
    EXPECT_EQ(feeds, c.marks) << int(c.type);
  }
  // A single job has no marks.
  m.StepAndRepeat = 'N';
  rec.calls.clear();
  stream(job);
  EXPECT_EQ(rec.feeds().size(), 2u);
  ToolTablePut(saved);
  if (!imageLoaded) ParImageFree();
}

TEST_F(JobRunTest, AStopFromTheRunWindowLiftsParksAndStopsTheSpindle) {
  m.SpindleSpeedControl = 'J';
  RunDisplay.update = [](RunWindowState& s, bool) { s.StopRequested = true; };
  JobFile f;
  f.tool(1, 1, 2);
  f.records({{kPathMove, 0, 0, 0},
             {kPathDraw, 10, 0, 0},
             {kPathDraw, 10, 10, 0},
             {kPathDraw, 0, 10, 0},
             {kPathDraw, 0, 0, 0}});
  MachineJob job = f.finish();
  stream(job);
  EXPECT_EQ(MachineJobState, 5);
  // The window is asked when the record index reaches 16, after the draw to
  // (10, 10); the stop is answered with the lift there and the park move.
  const Calls calls = rec.calls;
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
            (Calls{"rapid 10 10 0", "rapid 400 250 0", "spindleOff", "release"}));
  std::string text;
  EXPECT_EQ(JobStateReport(MachineJobState, text), JobStateBox::None);
}

TEST_F(JobRunTest, AnInterfaceErrorEndsTheCopyWithoutAnotherCommand) {
  JobFile f;
  f.tool(1, 1, 2);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}, {kPathDraw, 10, 10, 0}});
  MachineJob job = f.finish();
  rec.onCall = [](const std::string& call) {
    if (call == "contour") MachineJobState = MachineJobStateForSerial(5);
  };
  stream(job);
  EXPECT_EQ(MachineJobState, (5 << 8) | 3);
  EXPECT_EQ(From(rec.calls, "contour"), (Calls{"contour", "release"}));
}

TEST_F(JobRunTest, AReadErrorLiftsAndParksBeforeItIsReported) {
  // The file loses its end while the run is in it.
  JobFile f;
  f.tool(1, 1, 2);
  f.add(kPathMove, 0, 0);
  for (int i = 0; i < 2000; ++i) f.add(kPathDraw, static_cast<float>(i % 50), 0);
  MachineJob job = f.finish();
  rec.onCall = [](const std::string& call) {
    if (call == "contour") std::filesystem::resize_file(test::kJobFile, 13 * 100);
  };
  stream(job);
  EXPECT_EQ(MachineJobState, 1);
  const Calls calls = rec.calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.back(), "rapid 400 250 0");
  const std::string lift = calls[calls.size() - 2];
  EXPECT_EQ(lift.substr(0, 6), "rapid ");
  EXPECT_EQ(lift.substr(lift.size() - 4), " 0 0");  // up where it stood
}

}  // namespace
}  // namespace pelo
