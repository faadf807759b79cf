// The milling run on the recording driver: repetitions, the grid of copies,
// the preview that sends nothing, the checks before a run, the store of the
// machine record, the report at the end, and one tool object milled alone
// in all its depth passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "machine/job_start.h"
#include "machine/job_state_report.h"
#include "machine/milling_run.h"
#include "machine/serial_state.h"
#include "machine/ui/milling_run_command.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/slot_state.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Calls;
using test::JobFile;

// The passes the run window was told, in order, repeats dropped.
std::vector<std::pair<int, int>>* ShownPasses = nullptr;
// Points at a counter local to the work-area test while that test runs and is null otherwise. The
// hook that writes through it is a plain function pointer without captures, so it can only reach
// the counter through a global.
int* PlacementDrawnAtBox = nullptr;

// Drives whole jobs through the base fixture's recording driver, whose calls end up as text lines
// in rec.calls, while message boxes are answered and kept by boxes. Hooks and settings are
// process-wide globals, so whatever a test changes there has to be put back in TearDown.
class MillingRunTest : public test::JobRunTest {
 protected:
  // The parameter image must exist before ParDefaults fills it and before StoreOther or a run can
  // store a machine record in it.
  void SetUp() override {
    JobRunTest::SetUp();
    ParImageAllocate();
    ParDefaults();
    ShownPasses = &passes;
    // The run window is replaced by a recorder. It notes a pass only when the pair of pass and
    // pass count changes, so many updates within one pass leave one entry. With StopAtUpdate set
    // it also plays the operator pressing stop at the first update.
    RunDisplay.update = [](RunWindowState& s, bool) {
      const std::pair<int, int> p{s.Pass, s.PassCount};
      if (ShownPasses->empty() || ShownPasses->back() != p) ShownPasses->push_back(p);
      if (StopAtUpdate) s.StopRequested = true;
    };
    RunDisplay.open = nullptr;
    RunDisplay.close = nullptr;
  }
  // ShownPasses points into this object, so it is cleared before the object goes away.
  // StopAtUpdate is static and would otherwise carry a stop into the next test.
  void TearDown() override {
    ShownPasses = nullptr;
    StopAtUpdate = false;
    MessageAreaServices = savedArea;
    SerialPortOpen = savedSerialOpen;
    ParImageFree();
    JobRunTest::TearDown();
  }

  // One contour at (10, 10) to (20, 10), 1 deep, in one block of tool 1;
  // the block's end record makes 16 records, so that the run window is
  // updated at the last one.
  MachineJob OneContour() {
    JobFile f;
    f.tool(1, 1, 0);
    f.records({{kPathMove, 10, 10, 0}, {kPathDraw, 20, 10, 0}, {kPathBlockEnd, 0, 0, 0}});
    return f.finish();
  }
  // A record stored in section 22 that differs from the one in use.
  void StoreOther() {
    // Copies the record in use and changes only the current tool to 77, a value these jobs do not
    // set. If 77 is still stored after a run, the run has not stored its own record; a real run of
    // tool 1 replaces it with 1.
    ParMachine other = m;
    other.CurrentTool = 77;
    ParPut(kMachineSection, &other, sizeof other);
  }
  std::uint16_t storedTool() {
    ParMachine stored{};
    ParGet(kMachineSection, &stored, sizeof stored);
    return stored.CurrentTool;
  }
  static std::string Report(std::uint16_t state) {
    std::string text;
    JobStateReport(state, text);
    return text;
  }
  bool shown(const std::string& text) {
    for (const std::string& t : boxes.texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  // Static so that the captureless update hook can read it.
  static inline bool StopAtUpdate = false;
  test::HeadlessScreen screen{800, 600};
  std::vector<std::pair<int, int>> passes;
  // Both copies are taken while the fixture is constructed, before SetUp or a test body can change
  // the globals, and TearDown writes them back.
  MessageAreaSlots savedArea = MessageAreaServices;
  std::uint8_t savedSerialOpen = SerialPortOpen;
};

TEST_F(MillingRunTest, AJobWithoutValidTablesSendsNothingAndReportsMessage42) {
  MachineJob job = OneContour();
  job.Status = -2;
  DriveMachineJob(job, true, m);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(MachineJobState, 0);  // reported and cleared
  EXPECT_TRUE(shown(Report(2)));
  EXPECT_TRUE(shown(Msg(42).substr(0, 20)));
}

// Each case spoils one precondition by changing the record or the job before the job is finished.
// The run must then end with exactly the listed message, no driver call and the stored record
// untouched.
TEST_F(MillingRunTest, AFailedCheckBeforeTheRunSendsAndStoresNothing) {
  struct Case {
    const char* what;
    void (*set)(ParMachine&, JobFile&);
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"tool-change shift, three tools",
       [](ParMachine& m, JobFile& f) {
         // Together with the tool 1 that the loop adds first, these two make the three tools of
         // the case.
         m.ToolChangeShiftX = 200;
         f.tool(2, 1, 0);
         f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 5, 0, 0}});
         f.tool(3, 1, 0);
         f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 5, 0, 0}});
       },
       {Msg(609) + "\r\n" + Msg(2325)}},
      {"reference height not above the reference tool",
       [](ParMachine& m, JobFile&) {
         // Height and tool length are both 50: equality already counts as not above.
         m.ToolMeasuringMode = 1;
         m.ReferenceTool = 1;
         m.Stations[0].ToolLength = 50;
         m.ReferenceHeight = 50;
       },
       {Msg(609) + "\r\n" + Msg(1240) + "\r\n" + Msg(1241) + "\r\n" + Msg(1593) + "\r\n" +
        Msg(1594) + "\r\n" + Msg(1595) + "\r\n" + Msg(1596)}},
      {"clamping Z and depth beyond the work area",
       [](ParMachine& m, JobFile&) { m.ClampDevices[0].OriginZ = 59.5f; },
       {Report((6 << 8) | 4)}},
  };
  for (const Case& c : cases) {
    // Calls the base version on purpose: this fixture's own SetUp would allocate the parameter
    // image again.
    JobRunTest::SetUp();
    rec.calls.clear();
    JobFile f;
    f.tool(1, 1, 0);
    f.records({{kPathMove, 10, 10, 0}, {kPathDraw, 20, 10, 0}});
    c.set(m, f);
    MachineJob job = f.finish();
    // Comes after the case's change, so the stored copy differs from the record in use by the tool
    // number alone.
    StoreOther();
    RunMachineJob(m, job, 1);
    EXPECT_TRUE(rec.calls.empty()) << c.what;
    EXPECT_EQ(boxes.texts(), c.texts) << c.what;
    EXPECT_EQ(storedTool(), 77) << c.what;
    EXPECT_EQ(MachineJobState, 0) << c.what;
    // The texts are compared as a whole list, so a message left over from one case would fail the
    // next.
    boxes.boxes.clear();
  }
}

// Two repetitions mean three passes in all: the first from the chosen start record, the further
// ones over the whole job. The grid is switched on as well, yet no copies are cut, and the record
// ends with the grid off.
TEST_F(MillingRunTest, RepetitionsRunFromTheFirstRecordAndAskBeforeEachFurtherPass) {
  JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 10, 10, 0},
             {kPathDraw, 20, 10, 0},
             {kPathMove, 30, 10, 0},
             {kPathDraw, 40, 10, 0}});
  MachineJob job = f.finish();
  // The first contour occupies records 13 and 14, so 15 is the move to (30, 10).
  job.StartRecord = 15;  // the second contour
  m.Repetitions = 2;
  m.StepAndRepeat = 'J';
  m.PauseForOperator = 'J';
  boxes.answers = {true, true};
  DriveMachineJob(job, true, m);
  EXPECT_EQ(MachineJobState, 0);
  // The first contour is cut only by the two later passes.
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "feed 20 10 1"), 2);
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "feed 40 10 1"), 3);
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "repeatPause"), 2);
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{Msg(1104) + "\r\n" + Msg(15), Msg(1104) + "\r\n" + Msg(15)}));
  EXPECT_EQ(passes.front(), (std::pair<int, int>{1, 3}));
  EXPECT_EQ(passes.back(), (std::pair<int, int>{3, 3}));
  EXPECT_EQ(m.StepAndRepeat, 'N');
}

// The question comes before the pause is sent, so a No leaves one pass cut and no repeatPause. The
// machine is still released, and the job state ends at 0, so no stop message follows.
TEST_F(MillingRunTest, NoBeforeTheSecondRepetitionStopsWithoutAMessage) {
  MachineJob job = OneContour();
  m.Repetitions = 2;
  m.PauseForOperator = 'J';
  boxes.answers = {false};
  DriveMachineJob(job, true, m);
  EXPECT_EQ(boxes.boxes.size(), 1u);  // the question only
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "feed 20 10 1"), 1);
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "repeatPause"), 0);
  EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "release"), rec.calls.end());
  EXPECT_EQ(MachineJobState, 0);
}

// The first move of each copy: a first piece starts where the machine
// stands (machine coordinates), any other copy from the last job point
// through the clamping origin at X 30.
TEST_F(MillingRunTest, AGridStartedInsideRunsTheRestWithOneParkAndNoFirstPiece) {
  // Copies are numbered along X first: column 2 of row 1 is pass 2 of 6, and five remain. Each
  // copy is shifted by the origin plus its spacing, so (2, 1) starts at 10 + 30 + 100 = 140, and
  // (1, 2) at X 10 + 30 = 40 and Y 10 + 50 = 60.
  MachineJob job = OneContour();
  m.StepAndRepeat = 'J';
  m.CopiesX = 3;
  m.CopiesY = 2;
  m.SpacingX = 100;
  m.SpacingY = 50;
  m.ParkAfterJob = 'J';
  m.ClampDevices[0].OriginX = 30;
  job.StartCopyColumn = 2;
  job.StartCopyRow = 1;
  DriveMachineJob(job, true, m);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(passes, (std::vector<std::pair<int, int>>{{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
  EXPECT_EQ(rec.feeds(), (Calls{"feed 140 10 1", "feed 150 10 1", "feed 240 10 1", "feed 250 10 1",
                                "feed 40 60 1", "feed 50 60 1", "feed 140 60 1", "feed 150 60 1",
                                "feed 240 60 1", "feed 250 60 1"}));
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "rapid 400 250 0"), 1);
  EXPECT_EQ(rec.calls.back(), "finish");
  EXPECT_EQ(rec.calls[rec.calls.size() - 2], "rapid 400 250 0");
  // (2, 1) is no first piece: its first move comes from the job point.
  ASSERT_GE(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[0], "begin");
  EXPECT_EQ(rec.calls[1], "rapid 130 0 0");
  // The run puts the start column back to the first copy, so the next run of the same job covers
  // the full grid.
  EXPECT_EQ(job.StartCopyColumn, 1);
}

TEST_F(MillingRunTest, AOneByOneGridParksItsOnlyCopyAndIsNoFirstPiece) {
  MachineJob job = OneContour();
  m.StepAndRepeat = 'J';
  m.CopiesX = m.CopiesY = 1;
  m.SpacingX = m.SpacingY = 100;
  m.ParkAfterJob = 'J';
  m.ClampDevices[0].OriginX = 30;
  DriveMachineJob(job, true, m);
  ASSERT_GE(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[1], "rapid 30 0 0");  // not the machine's own "rapid 0 0 0"
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "rapid 400 250 0"), 1);
  EXPECT_EQ(passes, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(MillingRunTest, APreviewSendsAndStoresNothingAndKeepsTheJobStart) {
  MachineJob job = OneContour();
  job.StartRecord = 13;
  job.StartTool = 1;
  job.StartDepthPass = 2;
  job.StartCopyColumn = 2;
  job.EndRecord = 14;
  // Taken after the start fields got unusual values, so that a preview resetting one of them to
  // its default shows up as a difference.
  const MachineJob before = job;
  m.Repetitions = 2;
  m.LastPositionX = 0;
  StoreOther();
  // The third argument selects the kind of run: 3 previews, 1 mills, and 5 makes a manual tool
  // change.
  RunMachineJob(m, job, 3);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(storedTool(), 77);
  EXPECT_EQ(job.StartRecord, before.StartRecord);
  EXPECT_EQ(job.StartDepthPass, before.StartDepthPass);
  EXPECT_EQ(job.StartCopyColumn, before.StartCopyColumn);
  EXPECT_EQ(job.EndRecord, before.EndRecord);
  EXPECT_EQ(m.PreviewDuringRun, 'N');
  // Drawn once, although the job repeats twice on the machine.
  EXPECT_EQ(passes, (std::vector<std::pair<int, int>>{{1, 1}}));
  // The preview moved the in-memory position to where it ended.
  EXPECT_EQ(m.LastPositionX, 20);
}

// The whole record is compared byte by byte, so a run has to store it after its last change to it,
// whether it finishes or is stopped. The stop relies on OneContour being long enough to update the
// run window once.
TEST_F(MillingRunTest, ARealRunStoresTheMachineRecordAlsoAfterAStop) {
  for (bool stop : {false, true}) {
    JobRunTest::SetUp();
    rec.calls.clear();
    MachineJob job = OneContour();
    StoreOther();
    StopAtUpdate = stop;
    RunMachineJob(m, job, 1);
    ParMachine stored{};
    ParGet(kMachineSection, &stored, sizeof stored);
    EXPECT_EQ(std::memcmp(&stored, &m, sizeof m), 0) << stop;
    EXPECT_EQ(+stored.CurrentTool, 1) << stop;
    if (stop) {
      EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "release"), rec.calls.end());
    }
  }
}

TEST_F(MillingRunTest, AManualToolChangeOnAPlotterTypeDoesNothing) {
  MachineJob job = OneContour();
  for (std::uint8_t type : {std::uint8_t{1}, std::uint8_t{3}}) {
    m.MachineType = type;
    StoreOther();
    RunMachineJob(m, job, 5);
    EXPECT_EQ(storedTool(), 77);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(MillingRunTest, AWorkAreaErrorDrawsThePlacementBeforeItsMessage) {
  MachineJob job = OneContour();
  m.WorkAreaCheck = 'J';
  m.ClampDevices[0].OriginX = 470;  // x 10..20 + 470 > 480
  // Starts at -1 for "never drawn". The hook stores the number of boxes shown at its first call
  // only, so 0 proves that the drawing came before the message.
  int boxesAtPlacement = -1;
  PlacementDrawnAtBox = &boxesAtPlacement;
  static test::MessageBoxCapture* capture = nullptr;
  capture = &boxes;
  MessageAreaServices.clear = [] {
    if (*PlacementDrawnAtBox < 0) *PlacementDrawnAtBox = static_cast<int>(capture->boxes.size());
  };
  // Pretends an open port that is not to be kept, to show that a run refused by the check closes
  // it too.
  SerialPortOpen = 1;
  m.KeepSerialConnection = 'N';
  DriveMachineJob(job, true, m);
  PlacementDrawnAtBox = nullptr;
  EXPECT_EQ(boxesAtPlacement, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Report((4 << 8) | 4));
  EXPECT_EQ(SerialPortOpen, 0);
  EXPECT_EQ(MachineJobState, 0);
}

TEST_F(MillingRunTest, TheToolCountOfAJobCountsChangesOfTheMachineTool) {
  JobFile f;
  for (std::uint16_t station : {3, 3, 5, 0}) {
    f.tool(station, 1, 0);
    f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 5, 0, 0}});
  }
  MachineJob job = f.finish();
  EXPECT_EQ(CountJobMachineTools(job), 3);  // 0 -> 3, 3 -> 5, 5 -> 0
  job.StartTool = 3;
  EXPECT_EQ(CountJobMachineTools(job), 2);
  job.StartTool = 1;
  // The same end that StartAtToolObject sets for a tool object with another block after it.
  job.EndRecord = job.Blocks[1].HeaderRecord - 5;  // the first block alone
  EXPECT_EQ(CountJobMachineTools(job), 1);
  EXPECT_FLOAT_EQ(GetZOffset(m), 0);
  m.ZOffsetOn = 'J';
  m.ZOffset = 2.5f;
  EXPECT_FLOAT_EQ(GetZOffset(m), 2.5f);
}

// A tool object of an earlier block: all three depth passes, and nothing
// of the block after it.
TEST_F(MillingRunTest, AToolObjectIsMilledInAllItsPassesAndAlone) {
  JobFile f;
  ToolRecord& t = f.tool(1, 3, 0);
  // The pass count is 3, so only the first three depths are milled; they return as the last number
  // of the feeds below.
  const float steps[5] = {1, 2, 3, 3, 3};
  std::copy(steps, steps + 5, t.PassDepths);
  f.raw().pop_back();  // the first path record follows the 157 record
  f.records({{kPathMove, 10, 10, 0}, {kPathDraw, 20, 10, 0}, {kPathBlockEnd, 0, 0, 0}});
  f.tool(1, 1, 0);
  f.raw().pop_back();
  f.records({{kPathMove, 50, 50, 0}, {kPathDraw, 60, 50, 0}, {kPathBlockEnd, 0, 0, 0}});
  MachineJob job = f.finish();
  StartAtToolObject(job, 0);
  EXPECT_EQ(job.StartTool, 1);
  EXPECT_EQ(job.StartRecord, job.Blocks[0].HeaderRecord + 8);
  EXPECT_EQ(job.EndRecord, job.Blocks[1].HeaderRecord - 5);
  DriveMachineJob(job, true, m);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(rec.feeds(), (Calls{"feed 10 10 1", "feed 20 10 1", "feed 10 10 2", "feed 20 10 2",
                                "feed 10 10 3", "feed 20 10 3"}));
  // The last tool object has no following block to stop before, so it runs to the end of the job.
  StartAtToolObject(job, 1);
  EXPECT_EQ(job.EndRecord, kJobNoEndRecord);
}

}  // namespace
}  // namespace pelo
