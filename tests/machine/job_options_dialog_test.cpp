// The job options on the headless host: the rows of the three option pages
// per machine type, repetitions against step-and-repeat, the view
// orientation of the preview page, the tab frame and the teach-in of
// points into a layer file.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "machine/machine_job.h"
#include "machine/ui/job_options_dialog.h"
#include "platform/file_state.h"
#include "platform/layer_files.h"
#include "tests/machine/machine_dialog_fixture.h"
#include "tests/support/path_record_files.h"

namespace pelo {
namespace {

using test::kEnter, test::kEsc, test::kScanF1;

std::vector<int> Labels(std::span<const MachineFormRow> rows, std::uint16_t mask) {
  std::vector<int> labels;
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (mask & (1u << k)) labels.push_back(rows[k].label);
  return labels;
}

class JobOptionsTest : public test::MachineDialogTest {
 protected:
  void ok() { script.extended(kScanF1); }
  void down(int n) {
    for (int i = 0; i < n; ++i) script.keys({kEnter});
  }
  MachineJob job;
};

TEST_F(JobOptionsTest, RowsShownPerMachineType) {
  for (std::uint8_t type = 0; type <= 10; ++type) {
    const bool unused911 = RunOptionsMask(type) & 0x80;
    EXPECT_EQ(unused911, type == 6 || type == 7 || type == 8) << int(type);
  }
  EXPECT_EQ(Labels(ControllerOptionsRows(), ControllerOptionsMask(kMachineLangMcg)),
            (std::vector<int>{921, 922, 923, 972, 2301, 924, 925, 2324}));
  EXPECT_EQ(Labels(PreviewOptionsRows(), kPreviewOptionsMask), (std::vector<int>{916, 917, 919}));
}

TEST_F(JobOptionsTest, RepetitionsSwitchStepAndRepeatOff) {
  m.MachineType = kMachineMimaki;
  m.StepAndRepeat = 'J';
  m.Repetitions = 0;
  ParPutRecord(kMachineSection, m);
  // Type 0 shows rows 904 to 910 and the repetitions on line 8.
  down(7);
  script.text("3");
  ok();
  RunOptionsPage(m, kMachineMimaki);
  EXPECT_EQ(script.overruns, 0);
  const ParMachine s = stored();
  EXPECT_EQ(+s.Repetitions, 3);
  EXPECT_EQ(s.StepAndRepeat, 'N');
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{GetMessageText(914, -39) + "\r\n" + GetMessageText(915, -39)});
}

// Yes on the last row opens the view dialog; Esc there stores nothing,
// although the form changed.
TEST_F(JobOptionsTest, CancelledViewDialogStoresNothing) {
  m.PreviewDuringRun = 'N';
  ParPutRecord(kMachineSection, m);
  const ParMachine start = stored();
  script.text("J");
  down(2);
  script.text("J");
  ok();
  script.keys({kEsc});  // the view orientation dialog
  PreviewOptionsPage(m, kMachineMimaki);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(sameBytes(stored(), start));
}

TEST_F(JobOptionsTest, PreviewPageWithoutTheViewDialogStores) {
  m.PreviewDuringRun = 'N';
  ParPutRecord(kMachineSection, m);
  script.text("J");
  ok();
  PreviewOptionsPage(m, kMachineMimaki);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(stored().PreviewDuringRun, 'J');
}

// On LANG MCG the fifth tab opens the teach-in (its form left with Esc);
// F1 leaves the clamping devices of the first tab.
TEST_F(JobOptionsTest, LangMcgHasTheTeachInTab) {
  m.MachineType = kMachineLangMcg;
  const auto [x, y] = tab(4);
  ok();
  script.click(x, y).keys({kEsc}).keys({kEsc});
  ClampingAndOptionsDialog(m, kMachineLangMcg, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(TabDialogIsOpen());
}

class TeachInTest : public JobOptionsTest {
 protected:
  void SetUp() override {
    JobOptionsTest::SetUp();
    m.MachineType = kMachineLangMcg;
    m.ActiveClampDevice = 2;
    m.ClampDevices[1].OriginX = 100;
    m.ClampDevices[1].OriginY = 50;
    m.ClampDevices[1].OriginZ = 10;
    m.AxisX = 'X';
    m.AxisY = 'y';
    m.AxisZ = 'Z';
    m.ParkX = 5;
    m.ParkY = 6;
    m.LastPositionX = m.LastPositionY = 0;
    ParPutRecord(kMachineSection, m);
    Accepted.clear();
    FailAfter = -1;
    JogCalls = 0;
    JogWindowPanel = [](const std::string&, const std::string&, JogValues& v, const ParMachine&,
                        std::uint8_t, std::uint8_t) {
      if (JogCalls++ == FailAfter) {
        MachineJobState = 3;
        ErrorState = 1;
        return;
      }
      if (Accepted.empty()) {
        ErrorState = 1;  // Esc
        return;
      }
      ErrorState = 0;
      v = Accepted.front();
      Accepted.pop_front();
    };
    savedCount = LayerRecordCount[3];
  }
  void TearDown() override {
    LayerRecordCount[3] = savedCount;
    JobOptionsTest::TearDown();
  }
  // The form: layer 3, with Z.
  void layerThreeWithZ() {
    script.text("3");
    down(1);
    script.text("J");
    ok();
  }
  static inline std::deque<JogValues> Accepted;
  static inline int FailAfter = -1, JogCalls = 0;
  std::int32_t savedCount = 0;
};

TEST_F(TeachInTest, RefusedForMachinesThatCannotBeTaught) {
  for (std::uint8_t type : {0, 1, 3, 4, 8, 9}) {
    m.MachineType = type;
    boxes.boxes.clear();
    TeachInPoints(m, job);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Error MaschTyp!"}) << int(type);
  }
  EXPECT_EQ(script.overruns, 0);
}

// Two records per new point after what the layer held, relative to the
// device with Y negated; the same point twice is written once. Yes to the
// park question leaves the last position at the park position.
TEST_F(TeachInTest, AcceptedPointsAreAppendedRelativeToTheDevice) {
  const std::string file = LayerFileName(3);
  test::WritePathRecords(file, {PathRecord{kPathMove, 1, 1, 0}});
  Accepted = {{120, 70, 5, 0}, {120, 70, 5, 0}, {130, 40, 12, 0}};
  layerThreeWithZ();
  boxes.answers = {true};
  TeachInPoints(m, job);
  EXPECT_EQ(script.overruns, 0);
  const std::vector<PathRecord> r = test::ReadPathRecords(file);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(test::PathTypes(r), "11 11 12 11 12 ");
  EXPECT_EQ(+r[1].x, 20.0f);
  EXPECT_EQ(+r[1].y, -20.0f);
  EXPECT_EQ(+r[1].z, 0.0f);
  EXPECT_EQ(+r[2].x, 20.0f);
  EXPECT_EQ(+r[2].y, -20.0f);
  EXPECT_EQ(+r[2].z, -5.0f);
  EXPECT_EQ(+r[4].x, 30.0f);
  EXPECT_EQ(+r[4].y, 10.0f);
  EXPECT_EQ(+r[4].z, 2.0f);
  EXPECT_EQ(LayerRecordCount[3], 5);
  ASSERT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(1209, -39)});
  EXPECT_EQ(+stored().LastPositionX, 5.0f);
  EXPECT_EQ(+stored().LastPositionY, 6.0f);
}

TEST_F(TeachInTest, WithoutZTheDrawStaysAtZeroAndNoKeepsTheJogPosition) {
  const std::string file = LayerFileName(3);
  Accepted = {{120, 70, 5, 0}};
  script.text("3");
  ok();
  boxes.answers = {false};
  TeachInPoints(m, job);
  EXPECT_EQ(script.overruns, 0);
  const std::vector<PathRecord> r = test::ReadPathRecords(file);
  EXPECT_EQ(test::PathTypes(r), "11 10 ");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(+r[1].z, 0.0f);
  EXPECT_EQ(+stored().LastPositionX, 120.0f);
  EXPECT_EQ(+stored().LastPositionY, 70.0f);
}

// A failure of the interface after one point: no park question, nothing
// stored, the point kept and counted.
TEST_F(TeachInTest, InterfaceErrorEndsWithoutParkOrStore) {
  const std::string file = LayerFileName(3);
  Accepted = {{120, 70, 5, 0}};
  FailAfter = 1;
  layerThreeWithZ();
  const ParMachine start = stored();
  TeachInPoints(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(boxes.texts().empty());
  EXPECT_TRUE(sameBytes(stored(), start));
  EXPECT_EQ(test::ReadPathRecords(file).size(), 2u);
  EXPECT_EQ(LayerRecordCount[3], 2);
}

}  // namespace
}  // namespace pelo
