// Choosing the start of a resumed job: the moves of the start record by
// records, contours and distances, the nearest path record to a point, the
// path length, the contour count, and the start-point panel driven by keys
// on the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/job_start.h"
#include "machine/job_table_state.h"
#include "machine/ui/milling_run_command.h"
#include "machine/ui/start_point_dialog.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/world_view.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/help_window_capture.h"
#include "toolpath/tool_table.h"

namespace pelo {
namespace {

using test::JobFile;

// Two tool blocks in the layout of a real path file (the first path record
// follows the 157 record):
//   12 move (0, 0), 13 draw (5, 0), 14 draw (10, 0), 15 draw (15, 0),
//   16 move (0, 10), 17 draw (20, 10); block 2 from 18 (header record 22),
//   30 move (50, 50), 31 draw (60, 50).
MachineJob TwoBlocks() {
  JobFile f;
  f.tool(1, 1, 0);
  f.raw().pop_back();
  f.records({{kPathMove, 0, 0, 0},
             {kPathDraw, 5, 0, 0},
             {kPathDraw, 10, 0, 0},
             {kPathDraw, 15, 0, 0},
             {kPathMove, 0, 10, 0},
             {kPathDraw, 20, 10, 0}});
  f.tool(2, 1, 0);
  f.raw().pop_back();
  f.records({{kPathMove, 50, 50, 0}, {kPathDraw, 60, 50, 0}});
  MachineJob job = f.finish();
  job.StoredStartRecord = job.StartRecord = 12;
  return job;
}

class JobStartTest : public test::JobRunTest {};

TEST_F(JobStartTest, StepsByRecordContourAndDistance) {
  struct Case {
    std::int32_t from;
    JobStartStep step;
    double distance;
    std::int32_t to;
  };
  const Case cases[] = {
      {13, JobStartStep::RecordForward, 0, 14},
      {17, JobStartStep::RecordForward, 0, 17},  // a tool header (type 1) follows
      {13, JobStartStep::RecordBack, 0, 12},
      {13, JobStartStep::ContourForward, 0, 16},  // from inside to the next move
      {17, JobStartStep::ContourForward, 0, 17},  // another type comes first
      {17, JobStartStep::ContourBack, 0, 16},
      {14, JobStartStep::ContourBack, 0, 12},
      {12, JobStartStep::DistanceForward, 10, 14},    // 5 + 5 reaches 10
      {14, JobStartStep::DistanceForward, 10, 17},    // the move is passed over
      {14, JobStartStep::DistanceForward, 1000, 14},  // the header ends the search
      {15, JobStartStep::DistanceBack, 6, 13},        // 5 + 5 exceeds 6
      {15, JobStartStep::DistanceBack, 10, 12},       // 10 does not exceed 10: the header ends it
      {13, JobStartStep::DistanceBack, 100, 12},      // into the header: the tool's start
  };
  MachineJob job = TwoBlocks();
  for (const Case& c : cases) {
    job.StartRecord = c.from;
    StepJobStart(job, c.step, c.distance);
    EXPECT_EQ(job.StartRecord, c.to) << c.from << " " << static_cast<int>(c.step);
  }
}

TEST_F(JobStartTest, ContoursPickedPointsAndPathLengths) {
  MachineJob job = TwoBlocks();
  job.StartRecord = 17;
  CountContoursToStart(job);
  EXPECT_EQ(job.StartContour, 2);
  job.StartRecord = 14;
  CountContoursToStart(job);
  EXPECT_EQ(job.StartContour, 1);

  FindNearestPathRecord(job, 12, 1, false);  // 1 mm beside the draw to (15, 0)
  EXPECT_EQ(job.StartRecord, 15);
  EXPECT_EQ(job.StartContour, 1);
  FindNearestPathRecord(job, 12, 1, true);
  EXPECT_EQ(job.StartRecord, 12);

  // The length counts the depth of every plunge after a move: 1 + 5 at 13,
  // 11 at 14, 16 at 15, 37 at 17, 48 at 31.
  struct Case {
    double length;
    std::int32_t record;
    std::int16_t tool;
  };
  const Case cases[] = {{10, 14, 1}, {16, 15, 1}, {30, 17, 1}, {40, 31, 2}, {1e6, 31, 2}};
  for (const Case& c : cases) {
    job.StartTool = 1;
    StartFromPathLength(job, c.length);
    EXPECT_EQ(job.StartRecord, c.record) << c.length;
    EXPECT_EQ(job.StartTool, c.tool) << c.length;
  }

  job.PathFileName = "MISSING.TMP";
  job.StartTool = 2;
  FindNearestPathRecord(job, 0, 0, false);
  EXPECT_EQ(job.StartRecord, job.Blocks[1].HeaderRecord + 8);
  EXPECT_EQ(job.StartContour, 0);
}

TEST_F(JobStartTest, DepthPassesOfATool) {
  JobFile f;
  ToolRecord& t = f.tool(1, 3, 0);
  const float steps[5] = {1, 2, 3, 3, 3};
  std::copy(steps, steps + 5, t.PassDepths);
  f.records({{kPathMove, 0, 0, 0}, {kPathDraw, 5, 0, 0}});
  MachineJob job = f.finish();
  EXPECT_EQ(CountDepthPasses(job, 1), 3);
}

class StartPanelTest : public test::JobRunTest {
 protected:
  void SetUp() override {
    JobRunTest::SetUp();
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override {
    ParImageFree();
    JobRunTest::TearDown();
  }
  // The second entry of the start choice list, which opens at (300, 300).
  void clickSecondStartChoice() {
    SelectionList list;
    SelectionSideTexts side;
    FillStartChoiceList(list, side, 300, 300);
    const SelectionListLayout layout = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& second = layout.entryAreas[1];
    screen.window().QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(300, 300));
    script.click((second.x1 + second.x2) / 2, (second.y1 + second.y2) / 2);
  }
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
};

TEST_F(StartPanelTest, OpensAtTheStoredStartWithTenMillimetreSteps) {
  MachineJob job = TwoBlocks();
  job.StartRecord = 17;  // a start chosen before, not the stored one
  job.EndRecord = 20;
  script.keys({'+'}).keys({'E'});
  EXPECT_TRUE(StartPointDialog(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, 14);
  EXPECT_EQ(job.EndRecord, kJobNoEndRecord);
}

TEST_F(StartPanelTest, KeysChooseRowsAndRunTheirMoves) {
  MachineJob job = TwoBlocks();
  // P +: one record; Tab to the contour row, +: the next move; S +: steps
  // of 20 mm; M -: back 20 mm over 18 + 5 mm; B -: back to the move at 12.
  script.keys({'P'}).keys({'+'}).keys({kTab}).keys({'+'});
  script.then([&] { EXPECT_EQ(job.StartRecord, 16); });
  script.keys({'S'}).keys({'+'}).keys({'M'}).keys({'-'});
  script.then([&] { EXPECT_EQ(job.StartRecord, 14); });
  script.keys({'B'}).keys({'-'});
  script.then([&] { EXPECT_EQ(job.StartRecord, 12); });
  script.keys({'+'}).keys({'E'});
  EXPECT_TRUE(StartPointDialog(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, 16);
  EXPECT_EQ(job.StartContour, 2);
}

TEST_F(StartPanelTest, CancelConfirmedReturnsToTheStoredStart) {
  MachineJob job = TwoBlocks();
  boxes.answers = {true};
  script.keys({'+'}).keys({kEsc});
  EXPECT_FALSE(StartPointDialog(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, 12);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Msg(29));
}

TEST_F(StartPanelTest, APathLengthBeyondTheFileStartsAtItsLastDraw) {
  MachineJob job = TwoBlocks();
  script.keys({'X'}).text("999+1").keys({kEnter}).keys({'E'});
  EXPECT_TRUE(StartPointDialog(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, 31);
  EXPECT_EQ(job.StartTool, 2);
}

TEST_F(StartPanelTest, TheCurrentToolAndPassOnceMoreGoBackToTheToolStart) {
  MachineJob job = TwoBlocks();
  // + moves 10 mm to 14; W opens the tool form with tool 1 and pass 1,
  // F1 takes them.
  script.keys({'+'}).keys({'W'}).extended(kScanF1).keys({'E'});
  EXPECT_TRUE(StartPointDialog(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, job.Blocks[0].HeaderRecord + 8);
  EXPECT_EQ(job.StartTool, 1);
}

TEST_F(StartPanelTest, TheCopyFormSetsColumnAndRow) {
  MachineJob job = TwoBlocks();
  m.StepAndRepeat = 'J';
  m.CopiesX = 3;
  m.CopiesY = 2;
  script.keys({'F'}).text("3").keys({kEnter}).text("2").extended(kScanF1).keys({'E'});
  EXPECT_TRUE(StartPointDialog(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartCopyColumn, 3);
  EXPECT_EQ(job.StartCopyRow, 2);
}

// A left click in the view at a world point, queued while the pick waits.
void ClickAtWorld(test::HeadlessScreen& screen, float x, float y) {
  std::int16_t sx = 0, sy = 0;
  WorldToScreen(x, y, sx, sy);
  const auto at = MakeLParam(sx, sy);
  screen.window().QueueMessage(WM_MOUSEMOVE, 0, at);
  screen.window().QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  screen.window().QueueMessageAt(screen.clock().NowMs() + 30, WM_LBUTTONUP, 0, at);
}

TEST_F(StartPanelTest, APickedPositionOrContourTakesTheNearestPathRecord) {
  for (const auto& [key, record] : {std::pair<int, int>{'V', 15}, std::pair<int, int>{'K', 12}}) {
    MachineJob job = TwoBlocks();
    job.Blocks[0].ContourCount = 2;
    script.keys({key}).then([&] { ClickAtWorld(screen, 12, 1); }).idle().keys({'E'});
    EXPECT_TRUE(StartPointDialog(m, job));
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(job.StartRecord, record) << static_cast<char>(key);
  }
}

// Resume on the machine: the record is stored after the run; a preview
// from a chosen start keeps the start and stores nothing.
TEST_F(StartPanelTest, AResumeStoresTheRecordAndAPreviewFromAStartDoesNot) {
  MachineJob job = TwoBlocks();
  m.MachineType = 10;
  ParMachine other = m;
  other.CurrentTool = 77;
  ParPut(kMachineSection, &other, sizeof other);
  script.keys({'+'}).keys({'E'});
  RunMachineJob(m, job, 4);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, 14);
  ParMachine stored{};
  ParGet(kMachineSection, &stored, sizeof stored);
  EXPECT_EQ(+stored.CurrentTool, 77);
  script.keys({'E'});
  RunMachineJob(m, job, 2);
  EXPECT_EQ(script.overruns, 0);
  ParGet(kMachineSection, &stored, sizeof stored);
  EXPECT_EQ(+stored.CurrentTool, +m.CurrentTool);
  EXPECT_EQ(stored.LastPositionX, m.LastPositionX);
}

// The list at the mouse position, the second entry clicked: the tool
// chooser's answer picks the block, a deeper cut deepens the block and the
// changed tool is pointed out.
TEST_F(StartPanelTest, AToolObjectChosenInTheListIsMilledAlone) {
  struct Case {
    std::int16_t index;
    std::int32_t end;
  };
  static std::int16_t Chosen = 0;
  const JobToolChooser saved = JobSelectToolDialog;
  JobSelectToolDialog = [](const std::string&, ToolTable& tools, std::int16_t& index, int, int) {
    index = Chosen;
    tools.tools[Chosen].PlungeDepth = 4;
    return true;
  };
  for (const Case& c : {Case{0, 22 - 5}, Case{1, kJobNoEndRecord}}) {
    MachineJob job = TwoBlocks();
    test::HelpWindowCapture help;
    Chosen = c.index;
    clickSecondStartChoice();
    EXPECT_TRUE(ChooseJobStart(m, job));
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(job.StartTool, c.index + 1);
    EXPECT_EQ(job.StartRecord, job.Blocks[c.index].HeaderRecord + 8);
    EXPECT_EQ(job.EndRecord, c.end);
    EXPECT_EQ(job.Blocks[c.index].MaximumDepth, 4);
    EXPECT_EQ(help.shown.size(), 1u);
  }
  JobSelectToolDialog = saved;
}

TEST_F(StartPanelTest, AJobWithoutValidTablesOffersNoToolObject) {
  MachineJob job = TwoBlocks();
  job.Status = -2;
  clickSecondStartChoice();
  EXPECT_FALSE(ChooseJobStart(m, job));
  EXPECT_EQ(job.StartRecord, 12);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(42));
}

TEST_F(StartPanelTest, TheLastMachineTypeGoesStraightToThePanel) {
  MachineJob job = TwoBlocks();
  m.MachineType = 10;
  job.EndRecord = 20;
  script.keys({'E'});
  EXPECT_TRUE(ChooseJobStart(m, job));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(job.StartRecord, 12);
  EXPECT_EQ(job.EndRecord, kJobNoEndRecord);
}

}  // namespace
}  // namespace pelo
