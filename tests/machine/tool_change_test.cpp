// Tool changes inside a run and as the set-up screen's command: the
// changer's pocket visits, the operator's change, the tool-length
// measuring by jogging and the checks of the probing menu's change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/job_run_state.h"
#include "machine/job_streaming.h"
#include "machine/jog_state.h"
#include "machine/tool_change.h"
#include "machine/tool_change_state.h"
#include "machine/ui/tool_change_panel.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Calls;
using test::JobFile;
using test::JobRunTest;

// What the jog window was opened with, and the Z it leaves.
struct JogScript {
  float z = 0;
  bool moveZ = false;
  std::vector<std::string> titles;
  std::vector<std::uint8_t> options;
};
JogScript* Jog = nullptr;

class ToolChangeTest : public JobRunTest {
 protected:
  void SetUp() override {
    JobRunTest::SetUp();
    Jog = &jog;
    JogWindowPanel = [](const std::string& title, const std::string&, JogValues& v,
                        const ParMachine&, std::uint8_t option, std::uint8_t) {
      Jog->titles.push_back(title);
      Jog->options.push_back(option);
      if (Jog->moveZ) v.z = Jog->z;
    };
    ToolChangeDialogs.askToolNumber = [](const std::string&, const std::string&, std::int16_t& tool,
                                         std::int16_t) -> std::uint8_t {
      tool = AskedTool;
      return 2;
    };
    m.MeasuringPointX = 10;
    m.MeasuringPointY = 20;
    m.MeasuringPointZ = 30;
    m.ReferenceHeight = 50;
    m.LastPositionX = 7;
    m.LastPositionY = 8;
  }
  void TearDown() override {
    Jog = nullptr;
    JobRunTest::TearDown();
  }
  // A run state inside a job of one tool, as a run has it before a change.
  void inRun(std::int16_t spindle, std::int16_t next) {
    JobFile f;
    f.tool(static_cast<std::uint16_t>(next), 1, 0);
    job = f.finish();
    RunStateBegin(m, job, true);
    RunState.SpindleTool = spindle;
    RunState.NextTool = next;
    RunState.TraverseSpeed = 100;
  }

  static inline std::int16_t AskedTool = 4;
  JogScript jog;
  MachineJob job;
};

TEST_F(ToolChangeTest, JoggingOntoTheSetterStoresTheLengthAndAStillZKeepsTheStoredOne) {
  m.ToolMeasuringMode = 2;
  struct Case {
    bool moveZ;
    float z, stored;
  };
  for (const Case c : {Case{true, 12.5f, 37.5f}, Case{false, 0, 20}}) {
    m.CurrentTool = 1;
    m.Stations[3].ToolLength = 20;
    m.LastPositionX = 7;
    m.LastPositionY = 8;
    jog.moveZ = c.moveZ;
    jog.z = c.z;
    rec.calls.clear();
    boxes.boxes.clear();
    ChangeToolAndMeasure(job, m, true, false);
    EXPECT_EQ(+m.Stations[3].ToolLength, +c.stored);
    EXPECT_EQ(+m.CurrentTool, 4);
    EXPECT_EQ(rec.calls, (Calls{"begin", "speedXY 100", "pause", "rapid 7 8 0", "rapid 10 20 0",
                                "resume", "finish"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);  // the operator's change of tool 4
    EXPECT_NE(boxes.boxes[0].text.find(Msg(822) + "4"), std::string::npos);
  }
  EXPECT_EQ(jog.titles.back(), Msg(824) + "4 " + Msg(825));
  EXPECT_EQ(jog.options.back(), 2);  // LANG MCG offers its measuring move
  EXPECT_EQ(m.LastPositionX, 10);
  EXPECT_EQ(m.LastPositionY, 20);
}

TEST_F(ToolChangeTest, TheToolAlreadyInTheSpindleFromTheTableOnlyTellsSo) {
  m.ToolMeasuringMode = 3;
  m.CurrentTool = 4;
  ChangeToolAndMeasure(job, m, true, true);
  EXPECT_TRUE(rec.calls.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Msg(1785) + "\r\n" + Msg(1786));
  EXPECT_TRUE(jog.titles.empty());
}

TEST_F(ToolChangeTest, AToolAbove99IsChangedByHandAndItsLengthIsNotStored) {
  m.ToolMeasuringMode = 2;
  m.AutomaticToolChanger = 'J';
  m.CurrentTool = 1;
  jog.moveZ = true;
  jog.z = 12.5f;
  inRun(1, 120);
  boxes.answers = {true};
  RunToolChange();
  EXPECT_EQ(MachineJobState, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text.rfind(Msg(1103) + "120\r\n" + Msg(15), 0), 0u);
  EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
  // No pocket visit: the measured length serves the run and is kept nowhere.
  EXPECT_EQ(rec.calls, (Calls{"pause", "rapid 10 20 0", "rapid 7 8 0", "resume"}));
  EXPECT_EQ(RunState.SpindleToolLength, 37.5f);
  for (const MachineToolStation& st : m.Stations) EXPECT_EQ(+st.ToolLength, 0);
  EXPECT_EQ(+m.CurrentTool, 120);

  // Declined, the run stops without a message, as a stop does: it rises
  // where it stands, parks and lets the driver go.
  rec.calls.clear();
  inRun(1, 120);
  boxes.answers = {false};
  RunToolChange();
  EXPECT_EQ(MachineJobState, 5);
  EXPECT_EQ(rec.calls, (Calls{"pause", "rapid 7 8 0", "rapid 400 250 0", "release"}));
}

// The operator's change left with Esc or "Abbrechen": the tool is not in
// the spindle, so the run stops as a stop does, and nothing of the next
// tool (its spindle, its moves) goes out.
TEST_F(ToolChangeTest, LeavingTheOperatorsChangeStopsTheRun) {
  m.ToolMeasuringMode = 3;
  m.AutomaticToolChanger = 'N';
  m.ToolChangeShiftX = 0;
  m.ParkAfterJob = 'N';
  m.SpindleSpeedControl = 'J';
  m.CurrentTool = 1;
  inRun(1, 4);
  boxes.answers = {false};
  RunToolChange();
  EXPECT_EQ(MachineJobState, 5);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::OkCancel);
  EXPECT_EQ(rec.calls, (Calls{"pause", "speedXY 100", "speedZ 100", "rapid 7 8 0", "rapid 7 8 0",
                              "rapid 400 250 0", "spindleOff", "release"}));
  EXPECT_EQ(+m.CurrentTool, 1);
}

TEST_F(ToolChangeTest, TheChangerFetchesIntoAnEmptySpindleInMachineCoordinates) {
  m.ToolMeasuringMode = 3;
  m.AutomaticToolChanger = 'J';
  m.ChangerSafeHeight = 5;
  m.ClampDevices[0] = {100, 50, 20, 'N', 'N', {}};  // not applied to pocket moves
  m.Stations[0] = {30, 60, 40, 30, 80, 11};
  m.Stations[1] = {50, 60, 40, 50, 80, 33};
  const Calls fetch2 = {"rapid 50 80 5", "rapid 50 60 5", "rapid 50 60 40", "auxOff",
                        "rapid 50 60 5", "rapid 50 80 5", "rapid 50 80 0"};
  m.CurrentTool = 0;
  inRun(0, 2);
  RunToolChange();
  Calls expected = {"pause", "speedXY 100", "speedZ 100", "rapid 7 8 0"};
  expected.insert(expected.end(), fetch2.begin(), fetch2.end());
  expected.insert(expected.end(), {"rapid 7 8 0", "resume"});
  EXPECT_EQ(rec.calls, expected);
  EXPECT_EQ(RunState.SpindleToolLength, 33);
  EXPECT_EQ(+m.CurrentTool, 2);
  EXPECT_TRUE(boxes.boxes.empty());

  // With tool 1 in the spindle it goes back into its pocket first.
  rec.calls.clear();
  inRun(1, 2);
  RunToolChange();
  expected = {"pause",         "speedXY 100",   "speedZ 100",    "rapid 7 8 0",
              "rapid 30 80 0", "rapid 30 80 5", "rapid 30 60 5", "rapid 30 60 40",
              "auxOn",         "rapid 30 60 5", "rapid 30 80 5"};
  expected.insert(expected.end(), fetch2.begin(), fetch2.end());
  expected.insert(expected.end(), {"rapid 7 8 0", "resume"});
  EXPECT_EQ(rec.calls, expected);
}

TEST_F(ToolChangeTest, TheMeasuringRunGivesTheLengthOrFailsTheRun) {
  m.ToolMeasuringMode = 1;  // LANG MCG offers the measuring move
  struct Case {
    float measured;
    std::uint16_t state;
    float length;
  };
  for (const Case c : {Case{12.5f, 0, 37.5f}, Case{-1, 8, 0}, Case{50, 8, 0}}) {
    m.Stations[3].ToolLength = 0;
    rec.calls.clear();
    MachineJobState = 0;
    rec.measured = c.measured;
    inRun(1, 4);
    RunToolChange();
    EXPECT_EQ(MachineJobState, c.state) << c.measured;
    EXPECT_EQ(+m.Stations[3].ToolLength, c.measured > 0 ? 50 - c.measured : 0) << c.measured;
    if (c.state == 0) {
      EXPECT_EQ(RunState.SpindleToolLength, c.length);
      // The operator's change at the machine's place, the measuring, back.
      EXPECT_EQ(rec.calls, (Calls{"pause", "speedXY 100", "speedZ 100", "rapid 7 8 0",
                                  "rapid 7 8 0", "measure", "rapid 7 8 0", "resume"}));
    }
  }
  EXPECT_TRUE(jog.titles.empty());
}

TEST_F(ToolChangeTest, TheCommandChangesThroughThePocketsOutsideARun) {
  m.ToolMeasuringMode = 3;
  m.AutomaticToolChanger = 'J';
  m.ChangerSafeHeight = 5;
  m.Stations[0] = {30, 60, 40, 30, 80, 11};
  m.Stations[3] = {50, 60, 40, 50, 80, 33};
  m.CurrentTool = 1;
  ChangeToolAndMeasure(job, m, true, false);
  EXPECT_EQ(rec.calls,
            (Calls{"begin", "speedXY 100", "pause", "rapid 30 80 0", "rapid 30 80 5",
                   "rapid 30 60 5", "rapid 30 60 40", "auxOn", "rapid 30 60 5", "rapid 30 80 5",
                   "rapid 50 80 5", "rapid 50 60 5", "rapid 50 60 40", "auxOff", "rapid 50 60 5",
                   "rapid 50 80 5", "rapid 50 80 0", "resume", "finish"}));
  EXPECT_EQ(+m.CurrentTool, 4);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(m.LastPositionX, 10);  // the measuring point
}

TEST_F(ToolChangeTest, TheVhfCommandChangesByTheControllersOwnCommandAndParks) {
  test::RecordingDriver vhf(kMachineVhf);
  m.MachineType = kMachineVhf;
  m.ParkAfterJob = 'J';
  m.Output1DuringJob = 'J';
  AskedTool = 0;  // the vhf controller also takes tool 0
  ChangeToolVhf(job, m, true);
  AskedTool = 4;
  EXPECT_EQ(vhf.calls, (Calls{"begin", "speedXY 100", "pause", "spindle 0", "tool 0",
                              "rapid 400 250 0", "resume", "finish 0"}));
  EXPECT_EQ(+m.CurrentTool, 0);
  EXPECT_EQ(m.LastPositionX, 400);
  EXPECT_EQ(m.Output1DuringJob, 'J');  // off only while the change ran
}

TEST_F(ToolChangeTest, ProbingMenuChangeNeedsAUsableReferenceTool) {
  m.ToolMeasuringMode = 2;
  m.ReferenceTool = 1;
  m.Stations[0].ToolLength = 60;  // not shorter than the reference height 50
  PromptToolChange(job, m, false);
  EXPECT_EQ(MachineJobState, 11);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Msg(1240) + "\r\n" + Msg(1241) + "\r\n" + Msg(1242));
  EXPECT_TRUE(rec.calls.empty());

  MachineJobState = 0;
  boxes.boxes.clear();
  m.ToolMeasuringMode = 3;
  PromptToolChange(job, m, false);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(MachineJobState, 0);
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// The tool number form of the machine ui, typed into on the headless
// screen.
class ToolNumberFormTest : public test::JobRunTest {
 protected:
  void SetUp() override {
    JobRunTest::SetUp();
    InstallToolChangeDialogs();
  }
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
};

TEST_F(ToolNumberFormTest, TheNumberEnteredBecomesTheToolInTheSpindle) {
  m.CurrentTool = 3;
  script.keys({test::kBackspace, test::kBackspace}).text("7").keys({test::kEnter});
  RecordToolNumber(m);
  EXPECT_EQ(+m.CurrentTool, 7);
  EXPECT_EQ(script.overruns, 0);
  // Esc leaves the tool as it was.
  script.keys({test::kEsc});
  RecordToolNumber(m);
  EXPECT_EQ(+m.CurrentTool, 7);
}

}  // namespace
}  // namespace pelo
