// The machine parameter dialog on the headless host, driven by queued keys
// and clicks: what each page stores into settings section 22, the step-size
// calculators, teaching the park position on a simulated machine, the axis
// and parity checks, and the tab frame.
#include <gtest/gtest.h>

#include "dialogs/selection_list.h"
#include "dialogs/tab_dialog.h"
#include "host/serial_device.h"
#include "machine/serial_device_map.h"
#include "machine/serial_port.h"
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/serial_device_choice.h"
#include "tests/machine/machine_dialog_fixture.h"

namespace pelo {
namespace {

using test::kBackspace, test::kEnter, test::kEsc, test::kScanF1, test::SeenJog;

class ParameterDialogTest : public test::MachineDialogTest {
 protected:
  // n Enter keys: from line 1 to line n + 1 of a form.
  void down(int n) {
    for (int i = 0; i < n; ++i) script.keys({kEnter});
  }
  void ok() { script.extended(kScanF1); }
};

// Each page's tab says what its form is titled; the first is the drive
// page, not the relief limits that message 959 names.
TEST_F(ParameterDialogTest, TheTabsNameTheirPages) {
  TabDialog dialog;
  BuildMachineParameterTabs(dialog);
  EXPECT_EQ(dialog.tabCaptions[0], GetMessageText(868, -10));
  EXPECT_NE(dialog.tabCaptions[0], GetMessageText(959, -10));
  for (const std::string& caption : dialog.tabCaptions) EXPECT_FALSE(caption.empty());
}

TEST_F(ParameterDialogTest, SwitchingTheZGuardOffResetsToolHandlingOnlyWhenItChanges) {
  struct Case {
    std::uint8_t before;
    bool resets;
  };
  for (const Case c : {Case{5, true}, Case{0, false}}) {
    SCOPED_TRACE(int(c.before));
    MachineRecordDefaults(m);
    m.MachineType = kMachineLangMcg;
    m.ZGuard = c.before;
    m.ToolMeasuringMode = 1;
    m.AutomaticToolChanger = 'J';
    // Type 2 shows 857 to 863, 865, 866, 867 and the Z guard on line 11.
    down(1);
    script.text("12");
    down(9);
    script.text("0");
    ok();
    DrivePage(m, kMachineLangMcg);
    EXPECT_EQ(script.overruns, 0);
    const ParMachine s = stored();
    EXPECT_EQ(+s.TraverseSpeed, 12.0f);
    EXPECT_EQ(s.ZGuard, 0);
    EXPECT_EQ(s.ToolMeasuringMode, c.resets ? 3 : 1);
    EXPECT_EQ(s.AutomaticToolChanger, c.resets ? 'N' : 'J');
    for (const MachineToolStation& st : s.Stations)
      ASSERT_EQ(+st.ToolLength, c.resets ? 0.0f : 1.0f);
    EXPECT_TRUE(sameBytes(s, m));
  }
}

TEST_F(ParameterDialogTest, CancellingTheDrivePageStoresNothing) {
  m.MachineType = kMachineLangMcg;
  const ParMachine before = stored();
  script.text("12");
  script.keys({kEsc});
  DrivePage(m, kMachineLangMcg);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(sameBytes(stored(), before));
  EXPECT_EQ(+m.TraverseSpeed, 10.0f);
}

TEST_F(ParameterDialogTest, RolandParkPageShowsXAndYAndStoresZAndAAsZero) {
  m.MachineType = kMachineRoland3D;
  m.ParkZ = 7;
  m.ParkA = 9;
  down(1);
  script.text("100");
  ok();
  ParkPositionPage(m, kMachineRoland3D);
  EXPECT_EQ(script.overruns, 0);
  const ParMachine s = stored();
  EXPECT_EQ(+s.ParkX, 100.0f);
  EXPECT_EQ(+s.ParkZ, 0.0f);
  EXPECT_EQ(+s.ParkA, 0.0f);
  EXPECT_EQ(SeenJog.calls, 0);
}

TEST_F(ParameterDialogTest, MiddleButtonOnAParkCoordinateJogsAndStoresTheReachedPosition) {
  useMimaki();
  ParPutRecord(kMachineSection, m);
  test::ReachedJog = {55, 66, 0, 0};
  const auto [x, y] = formLine(884, MachinePageRows(MachinePage::Park), 0x07, 2);
  down(1);
  script.click(x, y, 1);
  ParkPositionPage(m, kMachineMimaki);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(SeenJog.calls, 1);
  EXPECT_EQ(SeenJog.mask, kJogAxisX | kJogAxisY | kJogAxisValid | kJogNeedReferenceTool);
  EXPECT_EQ(SeenJog.option, 0);         // no probe input on a MIMAKI machine
  ASSERT_EQ(boxes.texts().size(), 1u);  // the park question, answered no
  EXPECT_EQ(boxes.texts()[0], GetMessageText(1209, -39));
  const ParMachine s = stored();
  EXPECT_EQ(+s.ParkX, 55.0f);
  EXPECT_EQ(+s.ParkY, 66.0f);
  EXPECT_EQ(MachineJobState, 0);
}

// The middle button on the step size X row opens the type's list; OK after
// the result stores it, Esc drops it with every other change of the page.
TEST_F(ParameterDialogTest, StepSizeCalculatorsAndWhatConfirmingDoes) {
  struct Case {
    std::uint8_t type;
    int entry;
    float step;
    bool confirm;
  };
  const Case cases[] = {
      {kMachineLangMcg, 4, 0.0025f, true},
      {kMachineKuhlmann, 3, 0.0048828125f, true},
      {kMachineLangMcg, 4, 0.0025f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.confirm);
    MachineRecordDefaults(m);
    m.MachineType = c.type;
    SelectionList list;
    FillStepSizeList(StepSizeSourceOf(c.type), list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& e = l.entryAreas[static_cast<std::size_t>(c.entry - 1)];
    const auto [x, y] = formLine(877, MachinePageRows(MachinePage::WorkArea), 0x0177, 4);
    script.text("400");  // work area X, before the calculator
    down(3);
    script.click(x, y, 1).click((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
    if (c.confirm)
      ok();
    else
      script.keys({kEsc});
    WorkAreaPage(m, c.type);
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(+m.StepX, c.confirm ? c.step : 0.01f);
    EXPECT_EQ(+m.WorkAreaX, c.confirm ? 400.0f : 480.0f);
    EXPECT_TRUE(sameBytes(stored(), m));
  }
}

TEST_F(ParameterDialogTest, MiddleButtonOnTheCheckRowEndsTheFormWithoutACalculator) {
  m.MachineType = kMachineLangMcg;
  const auto [x, y] = formLine(877, MachinePageRows(MachinePage::WorkArea), 0x0177, 7);
  script.text("400");
  down(6);
  script.click(x, y, 1);
  WorkAreaPage(m, kMachineLangMcg);
  EXPECT_EQ(script.overruns, 0);  // no list waited for an answer
  EXPECT_EQ(+m.StepX, 0.01f);
  EXPECT_EQ(+stored().WorkAreaX, 400.0f);
}

TEST_F(ParameterDialogTest, AxisTextsReopenTheFormUntilTheyAreValid) {
  m.MachineType = kMachineMimaki;
  // "x" alone is too short; "+z" is Z, which two rows may not take; then
  // "-y" and "+x" are taken as y and X.
  script.keys({kBackspace, kBackspace}).text("x");
  down(1);
  ok();
  script.keys({kBackspace}).text("+z");
  ok();
  script.keys({kBackspace, kBackspace}).text("-y");
  down(1);
  script.keys({kBackspace, kBackspace}).text("+x");
  ok();
  AxisAssignmentPage(m, kMachineMimaki);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(stored().AxisX, 'y');
  EXPECT_EQ(stored().AxisY, 'X');
  EXPECT_EQ(stored().AxisZ, 'Z');
}

TEST_F(ParameterDialogTest, MimakiSerialLineIsResetAndTakesOnlyEvenNoneOrOddParity) {
  m.MachineType = kMachineMimaki;
  m.Serial = SerialSettings{2, 19200, 'N', 2, 8, 3, 5};
  const ParMachine before = stored();
  script.keys({kEsc});
  SerialLinePage(m, kMachineMimaki);
  EXPECT_EQ(0,
            std::memcmp(&m.Serial, &(const SerialSettings&)SerialSettings{2, 9600, 'E', 1, 7, 1, 5},
                        sizeof m.Serial));
  EXPECT_TRUE(sameBytes(stored(), before));

  down(2);
  script.keys({kBackspace}).text("x");
  ok();
  down(2);
  script.keys({kBackspace}).text("o");
  ok();
  SerialLinePage(m, kMachineMimaki);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(stored().Serial.Parity, 'O');
  EXPECT_EQ(+stored().Serial.Baud, 9600);
}

TEST_F(ParameterDialogTest, PortZeroOnlyForTheCommandFileMachines) {
  struct Case {
    std::uint8_t type;
    std::uint8_t port;
  };
  for (const Case c : {Case{kMachineRoland3D, 0}, Case{kMachineLangMcg, 1}}) {
    SCOPED_TRACE(int(c.type));
    MachineRecordDefaults(m);
    m.MachineType = c.type;
    ParPutRecord(kMachineSection, m);
    script.text("0");
    ok();
    if (c.port != 0) script.keys({kEsc});  // the field refuses 0 until cancelled
    SerialLinePage(m, c.type);
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(stored().Serial.Port, c.port);
  }
}

// The middle button on the port's line chooses the device behind the COM
// number: a typed path goes into the map file, and the serial layer opens
// it for that port from then on.
TEST_F(ParameterDialogTest, TheMiddleButtonOnThePortChoosesItsDeviceByPath) {
  m.MachineType = kMachineLangMcg;
  m.Serial = SerialSettings{3, 115200, 'N', 1, 8, 255, 0};
  ParPutRecord(kMachineSection, m);
  SerialSetDevicePath(3, "");
  const auto [x, y] = formLine(891, MachinePageRows(MachinePage::Serial),
                               MachinePageMask(MachinePage::Serial, kMachineLangMcg), 1);
  SelectionList list;
  const std::vector<std::string> choices = SerialDeviceChoices(3, host::ListSerialDevices());
  FillSerialDeviceList(3, choices, SerialDevicePath(3), list);
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& typed = l.entryAreas[choices.size() - 1];
  script.click(x, y, 1).click((typed.x1 + typed.x2) / 2, (typed.y1 + typed.y2) / 2);
  script.text("/dev/ttyACM7").keys({'\r'});
  ok();
  SerialLinePage(m, kMachineLangMcg);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(MappedSerialDevice(3), "/dev/ttyACM7");
  EXPECT_EQ(SerialDevicePath(3), "/dev/ttyACM7");
  // The record keeps the COM number alone.
  EXPECT_EQ(stored().Serial.Port, 3);
}

TEST_F(ParameterDialogTest, TabsSwitchPagesAndANegativeTabClosesTheFrame) {
  m.MachineType = kMachineLangMcg;
  test::DialogScript::PaintPattern();
  const test::DialogScript shots{screen};
  const auto before = shots.Snapshot();
  const ParMachine start = stored();
  script.keys({kEsc});  // the drive page
  for (int t = 1; t <= 4; ++t) {
    const auto [x, y] = tab(t);
    script.click(x, y).keys({kEsc});
  }
  const auto [x5, y5] = tab(5);
  script.click(x5, y5).keys({kEsc}).keys({kEsc});
  MachineParameterDialog(m, kMachineLangMcg);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_FALSE(TabDialogIsOpen());
  EXPECT_EQ(test::DiffCount(before, shots.Snapshot()), 0);
  EXPECT_EQ(+m.StepX, +start.StepX);
  // The serial page set the fixed line of the type in the working copy.
  EXPECT_EQ(m.Serial.DataBits, 8);
}

}  // namespace
}  // namespace pelo
