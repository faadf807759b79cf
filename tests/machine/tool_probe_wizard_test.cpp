// The tool-probe set-up wizard on the headless host: its step boxes
// answered with F1 (next), the middle button (back) and the right button
// (cancel), its forms, the Z travel question and the positionings.
#include <gtest/gtest.h>

#include <vector>

#include "machine/ui/tool_probe_wizard.h"
#include "tests/machine/machine_dialog_fixture.h"

namespace pelo {
namespace {

using test::kEnter, test::kEsc, test::kScanF1;

std::vector<std::uint8_t> JogMasks;

class ToolProbeWizardTest : public test::MachineDialogTest {
 protected:
  void SetUp() override {
    MachineDialogTest::SetUp();
    m.MachineType = kMachineMimaki;
    m.WorkAreaZ = 200;
    m.ToolMeasuringMode = 1;
    ParPutRecord(kMachineSection, m);
    JogMasks.clear();
    test::ReachedJog = {0, 0, 10, 0};
    JogWindowPanel = [](const std::string&, const std::string&, JogValues& v, const ParMachine&,
                        std::uint8_t, std::uint8_t mask) {
      JogMasks.push_back(mask);
      if (mask & kJogAxisZ) v.z = test::ReachedJog.z;
    };
  }
  void next() { script.extended(kScanF1); }
  void back() { script.click(400, 300, 1); }
  void cancel() { script.click(400, 300, 4); }
  // Steps 1 and 2 with reference tool 1 of the given length.
  void referenceTool(const char* length) {
    next();
    next();
    script.keys({kEnter}).text(length);
    next();
  }
  std::string lines(std::initializer_list<int> numbers) {
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : "\r\n") + GetMessageText(n, -39);
    return text;
  }
};

TEST_F(ToolProbeWizardTest, OtherMachineTypesAreRefusedAndNothingIsStored) {
  m.MachineType = kMachineVhf;
  m.ParkX = 12;
  ToolProbeWizard(m);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{lines({1604, 1605})});
  EXPECT_EQ(+stored().ParkX, 0.0f);
}

TEST_F(ToolProbeWizardTest, BackOnTheFirstStepEndsAndStillStores) {
  m.ParkX = 12;
  back();
  ToolProbeWizard(m);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(+stored().ParkX, 12.0f);
  EXPECT_TRUE(boxes.texts().empty());
}

// A length of 0 shows the message and the step-2 box again; its form then
// left with Esc goes back to step 1, which is cancelled.
TEST_F(ToolProbeWizardTest, ZeroReferenceLengthRepeatsStepTwo) {
  referenceTool("0");
  next();
  script.keys({kEsc});
  cancel();
  ToolProbeWizard(m);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{lines({1238, 1573})});
}

// Mode 3 skips the probe position and asks the reference height by number;
// step 6 teaches clamping device 1 although device 5 is active; step 7
// ends the wizard.
TEST_F(ToolProbeWizardTest, TableModeAsksTheHeightAndStepSixTeachesDeviceOne) {
  m.ToolMeasuringMode = 3;
  m.ActiveClampDevice = 5;
  const float otherZ = m.ClampDevices[4].OriginZ;
  referenceTool("4");
  next();
  next();  // the mode form keeps 3
  next();  // step 5's box
  script.text("44");
  next();
  next();  // step 6
  ToolProbeWizard(m);
  EXPECT_EQ(script.overruns, 0);
  const ParMachine s = stored();
  EXPECT_EQ(s.ToolMeasuringMode, 3);
  EXPECT_EQ(+s.ReferenceHeight, 44.0f);
  EXPECT_EQ(+s.Stations[0].ToolLength, 4.0f);
  EXPECT_EQ(JogMasks, std::vector<std::uint8_t>{119});
  EXPECT_EQ(+s.ClampDevices[0].OriginZ, 14.0f);
  EXPECT_EQ(+s.ClampDevices[4].OriginZ, otherZ);
  ASSERT_FALSE(boxes.texts().empty());
  EXPECT_EQ(boxes.texts().back(), lines({1601, 1602, 1603}));
}

// Steps 4 and 5 with the probe: the Z travel question only below 150 mm,
// and after yes not again, with the park bit on both positionings.
TEST_F(ToolProbeWizardTest, ZTravelQuestionSetsTheParkBitOnce) {
  struct Case {
    float workAreaZ;
    bool asked;
    std::vector<std::uint8_t> masks;
  };
  const Case cases[] = {{100, true, {247, 244}}, {150, false, {119, 116}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workAreaZ);
    JogMasks.clear();
    m.WorkAreaZ = c.workAreaZ;
    m.ToolMeasuringMode = 1;
    m.Stations[0].ToolLength = 0;
    referenceTool("5");
    next();
    next();               // the mode form keeps 1
    next();               // step 4's box
    if (c.asked) next();  // yes
    next();               // step 5's box
    cancel();             // the result box
    ToolProbeWizard(m);
    EXPECT_EQ(script.overruns, 0);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(JogMasks, c.masks);
    EXPECT_EQ(+stored().ReferenceHeight, 15.0f);
  }
}

TEST_F(ToolProbeWizardTest, InterfaceFailureStoresAndShowsMessage38) {
  m.ToolMeasuringMode = 3;
  // The machine does not answer when the positioning begins its job.
  MachineDriver failing;
  failing.beginJob = [](const ParMachine&, const MachineJob*) { MachineJobState = 3; };
  MachineRegisterDriver(kMachineMimaki, failing);
  referenceTool("4");
  next();
  next();
  next();
  script.text("44");
  next();
  next();  // step 6: the positioning fails
  ToolProbeWizard(m);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(JogMasks.empty());
  EXPECT_EQ(+stored().ReferenceHeight, 44.0f);
  ASSERT_FALSE(boxes.texts().empty());
  EXPECT_EQ(boxes.texts().back(), GetMessageText(38, -39));
}

}  // namespace
}  // namespace pelo
