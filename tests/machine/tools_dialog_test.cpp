// The tools dialog on the headless host, driven by queued keys and clicks:
// the refused machine types, the tool table's paging while editing, the
// changer page, teaching the reference height on a simulated machine, and
// the tab frame.
#include <gtest/gtest.h>

#include "dialogs/buttons.h"
#include "machine/machine_job.h"
#include "machine/ui/tools_dialog.h"
#include "tests/machine/machine_dialog_fixture.h"

namespace pelo {
namespace {

using test::kEnter, test::kEsc, test::kScanDown, test::SeenJog;

class ToolsDialogTest : public test::MachineDialogTest {
 protected:
  std::string lines(std::initializer_list<int> numbers) {
    std::string text;
    bool first = true;
    for (int n : numbers) {
      if (!first) text += "\r\n";
      text += GetMessageText(n, -39);
      first = false;
    }
    return text;
  }
  MachineJob job;
};

TEST_F(ToolsDialogTest, TypesWithoutToolHandlingAndNoZGuardShowNoPage) {
  test::DialogScript::PaintPattern();
  const test::DialogScript shots{screen};
  const auto before = shots.Snapshot();
  for (std::uint8_t type : {4, 8, 9, 10}) {
    m.MachineType = type;
    m.ZGuard = 5;
    ToolsDialog(m, type, job);
    ASSERT_EQ(boxes.texts().size(), 1u) << int(type);
    EXPECT_EQ(boxes.texts()[0], lines({2443, 1605}));
    boxes.boxes.clear();
  }
  m.MachineType = kMachineMimaki;
  m.ZGuard = 0;
  ToolsDialog(m, kMachineMimaki, job);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{lines({1995, 1996, 1997})});
  EXPECT_EQ(script.overruns, 0);  // no page waited for input
  EXPECT_FALSE(TabDialogIsOpen());
  EXPECT_EQ(test::DiffCount(before, shots.Snapshot()), 0);
}

TEST_F(ToolsDialogTest, DinIsoMachineOpensTheFrameButItsPagesDoNothing) {
  m.MachineType = kMachineDinIso;
  m.ZGuard = 5;
  const ParMachine start = stored();
  const auto [x1, y1] = tab(1);
  const auto [x2, y2] = tab(2);
  script.click(x1, y1).click(x2, y2).keys({kEsc});
  ToolsDialog(m, kMachineDinIso, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(boxes.texts().empty());
  EXPECT_TRUE(sameBytes(stored(), start));
}

TEST_F(ToolsDialogTest, TabsSwitchPagesAndANegativeTabClosesTheFrame) {
  m.ZGuard = 5;
  m.Stations[0].ToolLength = 3;  // not stored yet: the table stores on closing
  test::DialogScript::PaintPattern();
  const test::DialogScript shots{screen};
  const auto before = shots.Snapshot();
  const auto place = ToolTablePlace();
  const auto [x1, y1] = tab(1);
  const auto [x2, y2] = tab(2);
  script.keys({kEsc});  // the measuring form
  script.click(x1, y1).click(place.x + 100, place.y + 100, 4);
  script.click(x2, y2).click(place.x + 100, place.y + 100, 4);
  script.keys({kEsc});
  ToolsDialog(m, kMachineMimaki, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_FALSE(TabDialogIsOpen());
  EXPECT_EQ(test::DiffCount(before, shots.Snapshot()), 0);
  EXPECT_EQ(+stored().Stations[0].ToolLength, 3.0f);
}

// Enter on the last row at first tool 20 moves the page to tools 21 to 28,
// and the up button back to 20 to 27: the edited values land on the tools
// those rows show.
TEST_F(ToolsDialogTest, ToolTablePagesWhileEditingAndStoresOnClosing) {
  const auto [x, y] = ToolTablePlace();
  const int by1 = y + 32, by2 = y + 172, right = x + 348;
  const int firstRow = by1 / 16 + 1;
  const int sx = right - 8;
  const int pageDownY = by2 - 17 - 8, downY = by2 - 8, upY = by1 + 8;
  const int row8Y = 16 * (firstRow + 7) + 8, rowX = x + 8 * 34;
  script.click(sx, pageDownY).click(sx, pageDownY);           // 1, 9, 17
  script.click(sx, downY).click(sx, downY).click(sx, downY);  // 20
  script.click(rowX, row8Y);                                  // tool 27
  script.keys({kEnter});  // the page shows 21 to 28, row 8 is tool 28
  script.text("5");
  script.click(sx, upY);                               // ends the editing, the page shows 20 to 27
  script.click(rowX, row8Y).text("7").keys({kEnter});  // tool 27, then 21 to 28
  script.click(rowX, row8Y, 4).click(rowX, row8Y, 4);  // ends the editing, then the page
  ToolTableEditor(m);
  EXPECT_EQ(script.overruns, 0);
  for (int tool = 1; tool <= 99; ++tool) {
    const float expected = tool == 27 ? 7.0f : tool == 28 ? 5.0f : 1.0f;
    ASSERT_EQ(+m.Stations[tool - 1].ToolLength, expected) << tool;
  }
  EXPECT_TRUE(sameBytes(stored(), m));
}

TEST_F(ToolsDialogTest, ChangerTakesYAsYesAndStoresJ) {
  const auto [x, y] = ToolChangePlace();
  const int upperRow = (y + 32) / 16 + 1;
  script.click(x + 8 * 33, 16 * upperRow + 8).text("Y").keys({kEnter}).text("25").keys({kEsc});
  script.click(x + 100, y + 100, 4);
  ToolChangeSettingsPage(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(stored().AutomaticToolChanger, 'J');
  EXPECT_EQ(+stored().ChangerSafeHeight, 25.0f);
}

// The middle button on a pocket row teaches the pocket, on an approach row
// the approach, of the station the page shows.
TEST_F(ToolsDialogTest, ChangerPocketsAreTaughtByJogging) {
  useMimaki();
  ParPutRecord(kMachineSection, m);
  test::ReachedJog = {11, 22, 33, 0};
  const auto [x, y] = ToolChangePlace();
  const int lowerRow = (y + 96) / 16 + 1, ly2 = y + 204;
  script.click(x + 340, ly2 - 25);                                   // double down: station 6
  script.click(x + 8 * 33, 16 * (lowerRow + 1) + 8).click(x, y, 1);  // pocket X
  for (int i = 0; i < 3; ++i) script.extended(kScanDown);
  script.click(x, y, 1).keys({kEsc});  // approach X
  script.click(x + 100, y + 100, 4);
  ToolChangeSettingsPage(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(SeenJog.calls, 2);
  EXPECT_EQ(SeenJog.mask, kJogAxisX | kJogAxisY | kJogAxisValid);
  EXPECT_EQ(SeenJog.title, GetMessageText(1609, -39));
  const MachineToolStation s = stored().Stations[5];
  EXPECT_EQ(+s.PocketX, 11.0f);
  EXPECT_EQ(+s.PocketY, 22.0f);
  EXPECT_EQ(+s.PocketZ, 33.0f);
  EXPECT_EQ(+s.ApproachX, 11.0f);
  EXPECT_EQ(+s.ApproachY, 22.0f);
  EXPECT_EQ(+stored().Stations[0].PocketX, 0.0f);
}

TEST_F(ToolsDialogTest, MeasuringPointIsTaughtByJogging) {
  useMimaki();
  m.ZGuard = 5;
  ParPutRecord(kMachineSection, m);
  test::ReachedJog = {40, 50, 8, 0};
  const auto [x, y] = formLine(942, ToolMeasuringRows(), ToolMeasuringMask(0), 5);
  for (int i = 0; i < 4; ++i) script.extended(kScanDown);
  script.click(x, y, 1);
  ToolMeasuringPage(m, kMachineMimaki, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(SeenJog.mask,
            kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisValid | kJogNeedReferenceTool);
  const ParMachine s = stored();
  EXPECT_EQ(+s.MeasuringPointX, 40.0f);
  EXPECT_EQ(+s.MeasuringPointY, 50.0f);
  EXPECT_EQ(+s.MeasuringPointZ, 8.0f);
}

// The middle button on the reference height row jogs Z down to the probe;
// the height is the reached Z plus the reference tool's length, and a tool
// without a length is asked about first.
TEST_F(ToolsDialogTest, TaughtReferenceHeightIsReachedZPlusTheToolLength) {
  struct Case {
    float length;
    bool asked, yes;
    float height;
  };
  const Case cases[] = {
      {3, false, false, 15.5f},
      {0, true, true, 12.5f},
      {0, true, false, 2.0f},
  };
  useMimaki();
  test::ReachedJog = {0, 0, 12.5f, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    SeenJog = {};
    boxes.boxes.clear();
    boxes.answers.clear();
    if (c.asked) boxes.answers.push_back(c.yes);
    boxes.answers.push_back(false);  // the park question
    m.ZGuard = 5;
    m.ReferenceHeight = 2;
    m.Stations[0].ToolLength = c.length;
    ParPutRecord(kMachineSection, m);
    // Type 0 shows eight rows, the reference height last.
    const auto [x, y] = formLine(942, ToolMeasuringRows(), ToolMeasuringMask(0), 8);
    for (int i = 0; i < 7; ++i) script.extended(kScanDown);
    script.click(x, y, 1);
    ToolMeasuringPage(m, kMachineMimaki, job);
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(+m.ReferenceHeight, c.height);
    EXPECT_EQ(+stored().ReferenceHeight, c.height);
    const std::string question = lines({1238, 1239, 15});
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts()[0] == question, c.asked);
    EXPECT_EQ(SeenJog.calls, c.asked && !c.yes ? 0 : 1);
    if (SeenJog.calls == 1) {
      EXPECT_EQ(SeenJog.mask, kJogAxisZ | kJogAxisValid | kJogNeedReferenceTool);
      EXPECT_EQ(SeenJog.title, GetMessageText(932, -39));
    }
  }
}

}  // namespace
}  // namespace pelo
