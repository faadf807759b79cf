#include "relief/ui/relief_filter_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/relief_backup.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "relief/relief_correction_settings.h"
#include "relief/relief_display.h"
#include "relief/relief_io.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_view_state.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::Rows16;

// An 8 x 8 relief at raw 500 with one spike of 4.5 mm.
Rows16 SpikyRows() {
  Rows16 rows(8, std::vector<std::int16_t>(8, 500));
  rows[4][4] = 5000;
  return rows;
}

struct GrowCall {
  int sweepType = -1;
  float radius = 0;
};
GrowCall lastGrow;

struct CorrectionCall {
  int sweepType = -1, shape = -1;
  float radius = 0;
};
CorrectionCall lastCorrection;
bool correctionFails = false;

class ReliefFilterMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    ParReliefCorrection defaults{};
    ReliefCorrectionDefaults(defaults);
    ParPutRecord(kParReliefCorrectionSection, defaults);
    keepView_ = ViewRect;
    keepHooks_ = ReliefViewHooks;
    ViewRect = {1, 20, 40, 464, 479};
    CrossX = 200;
    CrossY = 200;
    ErrorState = 0;
    lastGrow = {};
    lastCorrection = {};
    correctionFails = false;
    ReliefFilterServices.growByBall = [](std::uint8_t sweep, float r) { lastGrow = {sweep, r}; };
    ReliefFilterServices.correctionRun = [](std::uint8_t sweep, std::uint8_t shape, bool, float r) {
      lastCorrection = {sweep, shape, r};
      if (correctionFails) {
        test::writeFileBytes("RELAR0.TMR", "broken");
        ErrorState = 10;
      }
    };
  }
  void TearDown() override {
    ReliefFilterServices = {};
    ReliefViewHooks = keepHooks_;
    ViewRect = keepView_;
    ErrorState = 0;
    ParImageFree();
  }
  static std::pair<int, int> Entry(int n) {
    SelectionList list;
    SelectionSideTexts texts;
    BuildReliefFilterList(list, texts);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  static ReliefHeader Header(const std::string& name) {
    ReliefHeader h{};
    ReadReliefFileHeader(name, h);
    return h;
  }

  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
  ReliefViewHookSlots keepHooks_;
};

TEST_F(ReliefFilterMenuTest, SpikeThresholdOutsideItsLimitsDoesNothing) {
  struct Case {
    const char* typed;
    bool runs;
  };
  for (const Case& c :
       {Case{"0.005", false}, Case{"11", false}, Case{"0.01", true}, Case{"10", true}}) {
    SCOPED_TRACE(c.typed);
    test::WriteRelief("RELAR0.TMR", SpikyRows());
    ReliefDeleteIfExists("RELAR0.BAK");
    const std::string before = test::readFileBytes("RELAR0.TMR");
    test::InputScript script(screen_);
    auto [x, y] = Entry(1);
    script.click(x, y).text(c.typed).keys({test::kEnter});
    ReliefFilterMenu();
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(ReliefFileExists("RELAR0.BAK"), c.runs);
    EXPECT_EQ(test::ReadRows("RELAR0.TMR")[4][4], c.typed == std::string("0.01") ? 500 : 5000);
    if (!c.runs) {
      EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
    }
  }
}

TEST_F(ReliefFilterMenuTest, FailedFilterPutsTheReliefBackAndSaysSo) {
  // Spike removal needs more than four rows, the ball filter more than two.
  struct Case {
    int entry;
    std::size_t rows;
    bool withValue;
  };
  for (const Case& c : {Case{1, 4, true}, Case{6, 2, false}}) {
    SCOPED_TRACE(c.entry);
    test::ServiceRecorder::messages.clear();
    test::WriteRelief("RELAR0.TMR", Rows16(c.rows, std::vector<std::int16_t>(6, 300)));
    const std::string before = test::readFileBytes("RELAR0.TMR");
    test::InputScript script(screen_);
    auto [x, y] = Entry(c.entry);
    script.click(x, y);
    if (c.withValue) script.text("0.5");
    script.keys({test::kEnter});
    ReliefFilterMenu();
    EXPECT_EQ(script.overruns, 0);
    EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
    EXPECT_FALSE(ReliefFileExists("RELAR0.BAK"));
    EXPECT_EQ(test::ServiceRecorder::messages, std::vector<std::string>{"M2463"});
    // The backup generation was kept before the filter ran.
    EXPECT_EQ(test::readFileBytes(ReliefBackupName(0)), before);
  }
}

TEST_F(ReliefFilterMenuTest, RefiningStoppedByEscPutsTheReliefBack) {
  test::WriteRelief("RELAR0.TMR", SpikyRows());
  const std::string before = test::readFileBytes("RELAR0.TMR");
  test::ServiceRecorder::escAfterCalls = 0;
  test::InputScript script(screen_);
  auto [x, y] = Entry(5);
  script.click(x, y);
  ReliefFilterMenu();
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  EXPECT_EQ(test::ServiceRecorder::messages, std::vector<std::string>{"M2463"});
}

TEST_F(ReliefFilterMenuTest, RefiningDoublesTheCellsAndHalvesTheSteps) {
  test::WriteRelief("RELAR0.TMR", SpikyRows(), 0.2f);
  test::InputScript script(screen_);
  auto [x, y] = Entry(5);
  script.click(x, y);
  ReliefFilterMenu();
  const ReliefHeader h = Header("RELAR0.TMR");
  EXPECT_EQ(h.rows, 16);
  EXPECT_EQ(h.columns, 16);
  EXPECT_FLOAT_EQ(h.xStep, 0.1f);
  EXPECT_FLOAT_EQ(h.yStep, 0.1f);
}

TEST_F(ReliefFilterMenuTest, PercentagesBecomeBallSizesInXSteps) {
  EXPECT_FLOAT_EQ(ReliefBallFilterParameter(25, 0.2f), 126 * 0.2f);
  EXPECT_FLOAT_EQ(ReliefGrowRadius(10, 0.2f), 6 * 0.2f);
  // Growing takes the stepper's start value of 10 %.
  test::WriteRelief("RELAR0.TMR", SpikyRows(), 0.2f);
  test::InputScript script(screen_);
  auto [x, y] = Entry(7);
  script.click(x, y).keys({test::kEnter});
  ReliefFilterMenu();
  EXPECT_EQ(lastGrow.sweepType, 2);
  EXPECT_FLOAT_EQ(lastGrow.radius, 6 * 0.2f);
}

TEST_F(ReliefFilterMenuTest, SweepTypeShowsAsChoiceTwoOnlyForThree) {
  struct Case {
    std::int16_t stored;
    float shown;
    std::int16_t saved;
  };
  for (const Case& c : {Case{3, 2, 3}, Case{2, 1, 2}, Case{0, 1, 2}, Case{7, 1, 2}}) {
    SCOPED_TRACE(c.stored);
    InputFormItems items;
    ReliefCorrectionFormItems(0.1f, c.stored, 1, items);
    EXPECT_EQ(items[2].value, c.shown);
    EXPECT_EQ(items[1].value, 2);
    float r = 0;
    std::int16_t sweep = 0;
    std::uint8_t shape = 9;
    ReliefCorrectionTakeForm(items, r, sweep, shape);
    EXPECT_EQ(sweep, c.saved);
    EXPECT_EQ(shape, 1);
    for (InputFormItem& item : items) FreeChoiceList(item.choices);
  }
}

TEST_F(ReliefFilterMenuTest, CorrectionStoresItsSettingsAndRestoresAFailedRun) {
  test::WriteRelief("RELAR0.TMR", SpikyRows());
  ParReliefCorrection s = ParGetRecord<ParReliefCorrection>(kParReliefCorrectionSection);
  s.sweepType = 7;
  ParPutRecord(kParReliefCorrectionSection, s);
  {
    test::InputScript script(screen_);
    script.keys({test::kEnter, test::kEnter, test::kEnter});
    ReliefCorrectionFilter();
  }
  EXPECT_EQ(lastCorrection.sweepType, 2);
  EXPECT_EQ(lastCorrection.shape, 0);
  EXPECT_FLOAT_EQ(lastCorrection.radius, 0.1f);
  EXPECT_EQ(ParGetRecord<ParReliefCorrection>(kParReliefCorrectionSection).sweepType, 2);

  // A run that fails leaves the backup copied over the working relief.
  correctionFails = true;
  test::writeFileBytes("RELAR0.BAK", test::readFileBytes("RELAR0.TMR"));
  const std::string before = test::readFileBytes("RELAR0.TMR");
  {
    test::InputScript script(screen_);
    script.keys({test::kEnter, test::kEnter, test::kEnter});
    ReliefCorrectionFilter();
  }
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);

  // Cancel stores nothing and runs nothing.
  lastCorrection = {};
  s.radius = 0.5f;
  ParPutRecord(kParReliefCorrectionSection, s);
  {
    test::InputScript script(screen_);
    script.keys({test::kEsc});
    ReliefCorrectionFilter();
  }
  EXPECT_EQ(lastCorrection.sweepType, -1);
  EXPECT_EQ(ParGetRecord<ParReliefCorrection>(kParReliefCorrectionSection).sweepType, 7);
}

TEST_F(ReliefFilterMenuTest, WithoutAReliefTheMenuOnlyTellsSo) {
  ReliefFilterMenu();
  EXPECT_EQ(test::ServiceRecorder::messages, std::vector<std::string>{"M3178"});
  EXPECT_FALSE(ReliefFileExists(ReliefBackupName(0)));
}

// The filter step of the relief workflow: a click on the smoothing entry,
// the view redrawn from the smoothed relief, then the undo of the relief
// brings back the relief as it was.
Rows16 drawnRows;
TEST_F(ReliefFilterMenuTest, WorkflowFilterStepSmoothsAndUndoRestores) {
  test::WriteRelief("RELAR0.TMR", SpikyRows());
  const std::string before = test::readFileBytes("RELAR0.TMR");
  drawnRows.clear();
  ReliefViewHooks.redrawRelief = [] {
    drawnRows = test::ReadRows("RELAR0.TMR");
    RedrawRelief();
  };
  test::InputScript script(screen_);
  auto [x, y] = Entry(3);
  script.click(x, y);
  ReliefFilterMenu();
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(drawnRows.size(), 8u);
  EXPECT_LT(drawnRows[4][4], 5000);
  EXPECT_GT(drawnRows[4][4], 500);
  EXPECT_GT(drawnRows[3][4], 500);  // the spike spread to its neighbours
  EXPECT_GT(LastReliefPaint.linesDrawn, 0);

  ReliefUndoCommand();
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  EXPECT_EQ(test::readFileBytes(ReliefBackupName(0)), before);
}

}  // namespace
}  // namespace pelo
