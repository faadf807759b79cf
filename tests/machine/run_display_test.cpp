// The run display of machine jobs on the headless host: the jog steps and
// their gauge, the run window driven by a manual clock and scripted mouse,
// the job summary, the placement view and the report of the job state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/job_state_report.h"
#include "machine/job_summary.h"
#include "machine/jog_steps.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/run_display.h"
#include "machine/run_display_state.h"
#include "machine/ui/progress_gauge.h"
#include "machine/ui/run_window.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/world_view.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::DialogScript;
using test::HeadlessScreen;
using test::MessageBoxCapture;

// The program folder with the message texts and the bitmap library, and
// the run display slots filled as the ui module fills them.
class RunDisplayTest : public ::testing::Test {
 protected:
  // An ASSERT that fails here returns from SetUp, and googletest then skips the test body but
  // still runs TearDown. The message file is closed after the copy so that no file opened earlier
  // stays in use for the texts the tests compare.
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    CloseMessageTextFile();
    ASSERT_TRUE(test::LoadProgramBitmapLibrary());
    InstallRunDisplay();
    test::UseStandardPalette();
  }
  // Puts back the process-wide state these tests change, so that a test that ends with ErrorState
  // or MachineJobState set does not affect the next one.
  void TearDown() override {
    FreeBitmapLibrary();
    CloseMessageTextFile();
    RunDisplay = savedSlots;
    MachineJobState = savedJobState;
    ErrorState = savedErrorState;
    ViewState = savedViewState;
  }

  test::TempProgramFolder folder;
  // These initialisers run when the fixture is constructed, which is before SetUp calls
  // InstallRunDisplay, so they hold the values from before the test.
  RunDisplaySlots savedSlots = RunDisplay;
  std::uint16_t savedJobState = MachineJobState;
  std::int32_t savedErrorState = ErrorState;
  std::uint8_t savedViewState = ViewState;
};

// The colour a colour code is drawn in on this screen.
ColorRef Drawn(ColorCode code) {
  // Takes the code through the same steps as drawing does, to RGB, to the pixel the device
  // resolves it to and back, so that the result can be compared with a pixel read from the screen.
  // It needs a DrawDC, so a HeadlessScreen must exist first.
  return PixelToColorRef(DrawDC->Resolve(ColorCodeToRGB(code)));
}

// Both corners are included, and the pixels come row by row from the top left.
// RunWindowTest::Shows relies on that order when it puts pixels back.
std::vector<ColorRef> Area(HeadlessScreen& s, int x1, int y1, int x2, int y2) {
  std::vector<ColorRef> px;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) px.push_back(s.pixel(x, y));
  return px;
}

TEST(JogSteps, TableEndsAtAThousand) {
  EXPECT_FLOAT_EQ(JogStepSize(0), 0.01f);
  EXPECT_FLOAT_EQ(JogStepSize(2), 0.05f);
  EXPECT_EQ(JogStepSize(7), 2);
  EXPECT_EQ(JogStepSize(13), 200);
  EXPECT_EQ(JogStepSize(14), 500);
  EXPECT_EQ(JogStepSize(15), 1000);
  // An index past the last entry, 15, gives the last step instead of reading beyond the table.
  EXPECT_EQ(JogStepSize(255), 1000);
}

TEST(ProgressGauge, FillsWhiteUpToTheValueAndShowsTwoDecimals) {
  HeadlessScreen screen;
  test::UseStandardPalette();
  const ClickArea area{1, 100, 100, 300, 120};
  const ColorRef white = Drawn(15), grey = Drawn(kColorFace);
  auto count = [&](ColorRef c) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. The area counted leaves out the outermost
    // column on each side and the two outermost rows at top and bottom.
    for (ColorRef p : Area(screen, 101, 102, 299, 118)) n += p == c;
    return n;
  };
  DrawProgressBar(area, 200, 0);
  EXPECT_EQ(count(white), 0);
  EXPECT_EQ(screen.pixel(101, 102), grey);
  EXPECT_EQ(screen.pixel(299, 118), grey);
  DrawProgressBar(area, 200, 200);
  EXPECT_EQ(count(grey), 0);
  EXPECT_EQ(screen.pixel(101, 102), white);
  EXPECT_EQ(screen.pixel(299, 118), white);
  // Half: the left half white, the right half grey.
  DrawProgressBar(area, 200, 100);
  // The gauge runs from x = 100 to 300, so half of it ends near x = 200. The probes stay ten
  // pixels to either side, which leaves the exact edge column open.
  EXPECT_EQ(screen.pixel(190, 103), white);
  EXPECT_EQ(screen.pixel(210, 103), grey);

  // The text has two decimals: 2.004 shows as 2.00, 2.01 does not.
  DrawProgressBar(area, 200, 2);
  // A value of 2 out of 200 fills about two of the 200 pixels, and 2.004 or 2.01 fills practically
  // the same. What separates these pictures is therefore the text, and comparing the whole area
  // shows whether it changed.
  const auto two = Area(screen, 100, 100, 300, 120);
  EXPECT_GT(count(Drawn(kColorBlack)), 0);
  DrawProgressBar(area, 200, 2.004f);
  EXPECT_EQ(Area(screen, 100, 100, 300, 120), two);
  DrawProgressBar(area, 200, 2.01f);
  EXPECT_NE(Area(screen, 100, 100, 300, 120), two);

  // A value beyond the maximum, or no maximum, stays inside the gauge.
  FillBoxRGB(0, 0, 400, 200, MakeRgb(255, 0, 255));
  // The magenta background makes a stray pixel visible. 5000 of 200 would be 25 times the width of
  // the gauge, and a maximum of 0 gives no usable share. Columns 100 and 300 and row 101 must keep
  // the background, since the gauge draws strictly inside its click area.
  DrawProgressBar(area, 200, 5000);
  DrawProgressBar(area, 0, 5);
  EXPECT_EQ(screen.pixel(100, 110), MakeRgb(255, 0, 255));
  EXPECT_EQ(screen.pixel(300, 110), MakeRgb(255, 0, 255));
  EXPECT_EQ(screen.pixel(200, 101), MakeRgb(255, 0, 255));
}

// The state carries its kind in the low byte and a detail in the high byte: (5 << 8) + 3 is kind 3
// with detail 5, which ends up as the "5" after message 835. For kind 4 the detail selects which
// axis limit is named in the second line.
TEST_F(RunDisplayTest, JobStateReportShowsOneBoxAndClearsTheState) {
  ASSERT_FALSE(GetMessageText(836, -39).empty());
  const std::string error = "Error", message = kProductName;
  // The limit line is cut to 20 characters. "YMax > " and "!" take 8 of them, so a message text
  // longer than 12 characters loses its end and the exclamation mark with it.
  const std::string over = ("YMax > " + GetMessageText(877, -29) + "!").substr(0, 20);
  struct Case {
    std::uint16_t state;
    std::string caption;  // empty: no box
    std::string text;
  };
  // Besides the plain states the table covers details that silence a box (9 and 104 with kind 3),
  // a limit number without a name (7 with kind 4), a detail with kind 0, and kinds without a text
  // of their own, which fall back to message 58.
  const std::vector<Case> cases = {
      {0, "", ""},
      {1, error, GetMessageText(28, 39)},
      {2, error, GetMessageText(42, 39)},
      {(5 << 8) + 3, error, GetMessageText(835, -39) + "5"},
      {(104 << 8) + 3, "", ""},  // Esc in a wait (status 1000)
      {(9 << 8) + 3, "", ""},    // Esc in a read
      {(8 << 8) + 3, error, GetMessageText(835, -39) + "8"},
      {(12 << 8) + 3, error, GetMessageText(835, -39) + "12"},
      {(5 << 8) + 4, message, GetMessageText(836, 39) + "\r\n" + over},
      {(1 << 8) + 4, message, GetMessageText(836, 39) + "\r\nXMin < 0!"},
      {(3 << 8) + 4, message, GetMessageText(836, 39) + "\r\nZMin < 0!"},
      {(7 << 8) + 4, message, GetMessageText(836, 39)},
      {5, "", ""},
      {11, "", ""},
      {6, error, GetMessageText(837, 39)},
      {7, error, GetMessageText(838, 39)},
      {8, error, GetMessageText(839, 39)},
      {9, error, GetMessageText(157, 39)},
      {10, error, GetMessageText(1102, -39)},
      {(2 << 8) + 0, error, GetMessageText(58, 39)},
      {12, error, "Taster hat vor der Messung Kontakt!"},
      {13, error,
       "Keine Oberfl\xE4"
       "che im Z-Verfahrweg gefunden!"},
      {14, error,
       "Taster hat au\xDF"
       "erhalb einer Messung Kontakt!"},
      {15, error, GetMessageText(58, 39)},
      {20, error, GetMessageText(58, 39)},
  };
  EXPECT_EQ(over.size(), std::min<std::size_t>(20, 8 + GetMessageText(877, -29).size()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A new capture for each case starts with an empty list, so the count below belongs to this
    // state alone.
    MessageBoxCapture boxes;
    MachineJobState = c.state;
    CheckJobTravelLimits();
    // The state is cleared for the silent cases too; otherwise a driver that checks
    // MachineJobState would go on refusing to send.
    EXPECT_EQ(MachineJobState, 0);
    if (c.caption.empty()) {
      EXPECT_TRUE(boxes.boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, c.caption);
    EXPECT_EQ(boxes.boxes[0].text, c.text);
  }
}

// The type is set after the defaults so that they cannot overwrite it.
ParMachine Machine(std::uint8_t type) {
  ParMachine m{};
  MachineRecordDefaults(m);
  m.MachineType = type;
  return m;
}

// The numbers are chosen to be told apart in the summary: the path lengths add up to 150.75, and
// the larger third value of the two blocks is 2.75.
MachineJob TwoToolJob() {
  MachineJob job;
  job.ToolCount = 2;
  job.Items.resize(2);
  job.Items[0].JobPathLength = 100.25f;
  job.Items[1].JobPathLength = 50.5f;
  job.Blocks = {{12, 3, 1.5f}, {40, 2, 2.75f}};
  return job;
}

// For three machine types there is no summary and the function returns false. For the others the
// pairs are a label and a value, and the test walks through the fields that decide them: tool
// changer, measuring mode, SecondCount, path lengths and blocks.
TEST_F(RunDisplayTest, SummaryPairsFollowTheMachineAndTheJob) {
  JobSummaryPairs pairs;
  MachineJob job = TwoToolJob();
  for (std::uint8_t type : {kMachineVhf, kMachineGravograph, kMachineRoland3D})
    EXPECT_FALSE(MachineJobSummaryPairs(Machine(type), job, pairs)) << int(type);

  ParMachine m = Machine(kMachineRoland2D);
  m.CurrentTool = 7;
  m.AutomaticToolChanger = 'J';
  m.ToolMeasuringMode = 2;
  // SecondCount is still 0 here, which is why pair 4 has neither label nor value.
  ASSERT_TRUE(MachineJobSummaryPairs(m, job, pairs));
  EXPECT_EQ(pairs[0], std::make_pair(GetMessageText(2468, -39), std::string("7")));
  EXPECT_EQ(pairs[1], std::make_pair(GetMessageText(2466, -39), std::string("2")));
  EXPECT_EQ(pairs[2].second, GetMessageText(100, 5));
  EXPECT_EQ(pairs[3].first, GetMessageText(2470, -39));
  EXPECT_EQ(pairs[3].second, GetMessageText(1580, -8));
  EXPECT_TRUE(pairs[4].first.empty() && pairs[4].second.empty());
  EXPECT_EQ(pairs[5], std::make_pair(GetMessageText(2721, -39), std::string("150.750")));
  EXPECT_EQ(pairs[6], std::make_pair(GetMessageText(2722, -39), std::string("2.750")));

  for (std::uint8_t mode : {1, 3}) {
    m.ToolMeasuringMode = mode;
    ASSERT_TRUE(MachineJobSummaryPairs(m, job, pairs));
    // The mode texts follow one another from 1579 for mode 1 to 1581 for mode 3, in line with 1580
    // for mode 2 above.
    EXPECT_EQ(pairs[3].second, GetMessageText(1578 + mode, -8));
    EXPECT_FALSE(pairs[3].second.empty());
  }
  // A mode outside 1 to 3 keeps its label but gets an empty value, so a damaged setting does not
  // pick an unrelated message.
  for (std::uint8_t mode : {0, 4, 255}) {
    m.ToolMeasuringMode = mode;
    ASSERT_TRUE(MachineJobSummaryPairs(m, job, pairs));
    EXPECT_EQ(pairs[3].first, GetMessageText(2470, -39));
    EXPECT_EQ(pairs[3].second, "");
  }
  m.AutomaticToolChanger = 'N';
  job.SecondCount = 3;
  // With both block values negative the result is 0.000 and not -0.500, because the maximum is
  // never taken below 0. A job without items or blocks gives zeros in the same way.
  job.Blocks = {{12, 3, -1.5f}, {40, 2, -0.5f}};
  ASSERT_TRUE(MachineJobSummaryPairs(m, job, pairs));
  EXPECT_EQ(pairs[2].second, GetMessageText(101, 5));
  EXPECT_EQ(pairs[4], std::make_pair(GetMessageText(2467, -39), std::string("3")));
  EXPECT_EQ(pairs[6].second, "0.000");
  ASSERT_TRUE(MachineJobSummaryPairs(m, MachineJob{}, pairs));
  EXPECT_EQ(pairs[5].second, "0.000");
  EXPECT_EQ(pairs[6].second, "0.000");
}

TEST_F(RunDisplayTest, SummaryPanelIsDrawnForAllButTypesFourEightAndNine) {
  HeadlessScreen screen;
  test::UseStandardPalette();
  DialogScript script(screen);
  DialogScript::PaintPattern();
  // The pattern lies under the panel area so that drawing there shows up as a difference. The
  // refused types must leave every pixel as it was, and the last type must change more than a
  // thousand.
  const auto before = script.Snapshot();
  for (std::uint8_t type : {kMachineVhf, kMachineGravograph, kMachineRoland3D}) {
    ShowMachineJobSummary(Machine(type), TwoToolJob());
    EXPECT_EQ(test::DiffCount(script.Snapshot(), before), 0) << int(type);
  }
  ShowMachineJobSummary(Machine(kMachineRoland2D), TwoToolJob());
  EXPECT_GT(test::DiffCount(script.Snapshot(), before), 1000);
}

// The run window on a patterned screen, its clock well past 0.
class RunWindowTest : public RunDisplayTest {
 protected:
  // The screen is a member and so exists before the base SetUp sets the palette on it. A length of
  // 3 makes thirds, which show how the percentage is rounded, and no length can reach the infinite
  // limit. The window itself is opened by each test, so that a test can change these values first.
  void SetUp() override {
    RunDisplayTest::SetUp();
    DialogScript::PaintPattern();
    screen.clock().Advance(100000);
    s.LengthTotal = 3;
    s.LengthLimit = INFINITY;
    s.FeedXY = 1.5f;
    s.FeedZ = 0.25f;
    s.Tool = 4;
  }

  // Whether the value box of a row shows the text: the box drawn again
  // with the text must leave the screen as it is.
  bool Shows(int row, const std::string& text) {
    // OpenRunWindow must have run, as it sets Top, ValueLeft and ValueRight. The box is saved,
    // cleared to the window's face colour and drawn with the expected text, then both pictures are
    // compared. Since the whole box counts, remains of an earlier, longer text make the result
    // false.
    const int y = s.Top + row;
    const auto shown = Area(screen, s.ValueLeft, y, s.ValueRight, y + 10);
    FillBoxRGB(s.ValueLeft, y, s.ValueRight, y + 10, MakeRgb(192, 192, 200));
    SetColor(1);
    SetTextJustify(2, 2);
    TextOutSmall(s.ValueRight, y, text);
    SetTextJustify(0, 2);
    const auto expected = Area(screen, s.ValueLeft, y, s.ValueRight, y + 10);
    // Puts the saved pixels back in the order Area read them, so that asking about a text does not
    // change the screen for later checks or snapshots.
    int i = 0;
    for (int yy = y; yy <= y + 10; ++yy)
      for (int x = s.ValueLeft; x <= s.ValueRight; ++x) DrawDC->SetPixel(x, yy, shown[i++]);
    return shown == expected;
  }
  void Update(bool force) { UpdateRunWindow(s, force); }

  // The order of these members matters: the script is constructed from the screen.
  HeadlessScreen screen{800, 600};
  DialogScript script{screen};
  RunWindowState s;
};

TEST_F(RunWindowTest, OpensAtTheRightEdgeAndCloseRestoresTheScreen) {
  const auto before = script.Snapshot();
  OpenRunWindow(s);
  // On this 800 pixel wide screen ScreenMaxX is 799, so the window starts at x = 624 and its value
  // boxes reach from 652 to 787.
  const int left = ScreenMaxX - 175;
  EXPECT_EQ(s.Top, 52);
  EXPECT_EQ(s.ValueLeft, left + 28);
  EXPECT_EQ(s.ValueRight, ScreenMaxX - 12);
  const auto now = script.Snapshot();
  auto changed = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y * (ScreenMaxX + 1) + x);
    return now[i] != before[i];
  };
  // The probes bracket the window: row 492 still belongs to it and row 512 no longer does, and the
  // column left of it and the row above it stay untouched.
  EXPECT_TRUE(changed(left, 52));
  EXPECT_TRUE(changed(ScreenMaxX - 1, 52 + 440));
  EXPECT_FALSE(changed(left - 1, 100));
  EXPECT_FALSE(changed(left + 10, 51));
  EXPECT_FALSE(changed(left + 10, 52 + 460));
  EXPECT_TRUE(Shows(56, "1"));
  EXPECT_TRUE(Shows(152, "0"));
  EXPECT_TRUE(Shows(184, "3"));
  EXPECT_TRUE(Shows(312, "  1.500"));
  EXPECT_TRUE(Shows(376, "4"));
  // A counter-check that Shows can tell two digits apart.
  EXPECT_FALSE(Shows(376, "5"));
  // The row labels are the named pictures.
  for (const char* name :
       {"Prozent", "Millimeter", "Summe", "ZeitVerstrichen", "ZeitBenoetigt", "Werkzeug"}) {
    // This proves only that the library holds the pictures. That labels are drawn is checked by
    // the two pixels below, taken at the same spot in two rows.
    std::unique_ptr<HostBitmap> picture(LoadBitmapByName(name));
    ASSERT_NE(picture, nullptr) << name;
  }
  EXPECT_EQ(screen.pixel(left + 13, 52 + 152 - 4 + 2), MakeRgb(0x20, 0x20, 0x20));
  EXPECT_EQ(screen.pixel(left + 13, 52 + 168 - 4 + 2), MakeRgb(0xC0, 0xC0, 0xC8));

  // Closing lets at least half a second pass on the manual clock, then the saved background must
  // be back exactly.
  const std::uint64_t t = screen.clock().NowMs();
  CloseRunWindow(s);
  EXPECT_GE(screen.clock().NowMs(), t + 500);
  EXPECT_EQ(test::DiffCount(script.Snapshot(), before), 0);
}

// The limit lies between these heights and the 600 rows of the other tests, where the window
// starts at 52: a height of 551 makes 550 the last row. The test has no fixture, so it saves and
// restores the slots itself.
TEST(RunWindowPlace, AScreenOf550RowsOrLessStartsAtFour) {
  for (int height : {480, 551}) {
    HeadlessScreen screen(640, height);
    RunDisplaySlots saved = RunDisplay;
    InstallRunDisplay();
    RunWindowState s;
    s.LengthTotal = 1;
    OpenRunWindow(s);
    EXPECT_EQ(s.Top, 4) << height;
    EXPECT_EQ(s.Left, ScreenMaxX - 175);
    CloseRunWindow(s);
    RunDisplay = saved;
  }
}

// One third shows as 33 and two thirds as 67, so the percentage is rounded and not cut off.
TEST_F(RunWindowTest, PercentLengthsAndOneRedrawPerTwoSecondSlot) {
  OpenRunWindow(s);
  s.LengthDone = 1;
  s.Tool = 5;
  Update(false);  // the first update finds a new slot
  EXPECT_TRUE(Shows(152, " 33"));
  EXPECT_TRUE(Shows(168, "1"));
  EXPECT_TRUE(Shows(184, "3"));
  EXPECT_TRUE(Shows(376, "5"));

  // Within the same two-second slot nothing more is drawn...
  screen.clock().Advance(500);
  s.LengthDone = 2;
  s.Pass = 2;
  Update(false);
  EXPECT_TRUE(Shows(168, "1"));
  EXPECT_TRUE(Shows(56, "1"));
  // ...until the next slot, or at once when forced.
  screen.clock().Advance(2000);
  // 2000 ms is a whole slot, so this step lands in a later one wherever the clock stood within the
  // last.
  Update(false);
  EXPECT_TRUE(Shows(168, "2"));
  EXPECT_TRUE(Shows(152, " 67"));
  EXPECT_TRUE(Shows(56, "2"));
  s.ContourCount = 9;
  Update(true);
  EXPECT_TRUE(Shows(104, "9"));
}

TEST_F(RunWindowTest, TimeEstimateRaisesTheEarlyShare) {
  s.LengthTotal = 1000;
  OpenRunWindow(s);
  struct Step {
    float done;
    int advanceMs;
    const char *elapsed, *remaining, *total;
  };
  // 0.1 counts as 0.1 * (1 + (0.45 / 0.55)^2) = 0.1669: 59.9 s in all
  // after 10 s; 0.6 counts as it is; 1.0 after 3725 s shows the hours.
  const Step steps[] = {
      {100, 10000, "00:00:10", "00:00:49", "00:00:59"},
      {600, 20000, "00:00:30", "00:00:20", "00:00:50"},
      {1000, 3695000, "01:02:05", "00:00:00", "01:02:05"},
  };
  // The clock adds up over the steps, to 10, 30 and 3725 seconds since the window opened. At 30
  // seconds and 0.6 the total is 30 / 0.6 = 50 and 20 remain. Fractions of a second are cut off:
  // 59.9 shows as 59 and the 49.9 remaining as 49.
  for (const Step& st : steps) {
    SCOPED_TRACE(st.done);
    s.LengthDone = st.done;
    screen.clock().Advance(static_cast<std::uint64_t>(st.advanceMs));
    // Forced, so that the result does not depend on the two-second slots.
    Update(true);
    EXPECT_TRUE(Shows(232, st.elapsed));
    EXPECT_TRUE(Shows(248, st.remaining));
    EXPECT_TRUE(Shows(264, st.total));
  }
}

TEST_F(RunWindowTest, TheEstimateOfALongJobDoesNotWrap) {
  s.LengthTotal = 10000;
  OpenRunWindow(s);
  s.LengthDone = 11;  // 0.0011 of the job after two hours
  screen.clock().Advance(7200000);
  Update(true);
  // The same weighting as for the early share above: k is 0.998, so 0.0011 counts as about 0.0022
  // and the total comes to about 3.28 million seconds.
  const float k = (0.55f - 0.0011f) / 0.55f;
  const double totalSeconds = 7200.0 / (0.0011 * (1 + k * k));
  ASSERT_GT(totalSeconds, 3e6);  // beyond 2^31 milliseconds
  // Within a second of the estimate (the rounding of single precision).
  auto near = [&](int row, double seconds) {
    for (int d = -1; d <= 1; ++d) {
      std::string text;
      FormatSecondsHMS(static_cast<std::int32_t>(seconds) + d, text);
      if (Shows(row, text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(Shows(232, "02:00:00"));
  EXPECT_TRUE(near(264, totalSeconds));
  EXPECT_TRUE(near(248, totalSeconds - 7200));
}

// At a share of exactly 0.001 no times are worked out. Even the elapsed time keeps the "0" from
// opening although a minute has passed, while the length row is still brought up to date. The
// 0.0011 of the long job is just enough for an estimate.
TEST_F(RunWindowTest, AtATenthOfAPerMilleTheTimesStay) {
  s.LengthTotal = 1000;
  OpenRunWindow(s);
  s.LengthDone = 1;  // f = 0.001
  screen.clock().Advance(60000);
  Update(true);
  EXPECT_TRUE(Shows(168, "1"));
  EXPECT_TRUE(Shows(232, "0"));
  EXPECT_TRUE(Shows(264, "0"));
}

TEST_F(RunWindowTest, ARightClickAnywhereAsksWhetherToStop) {
  OpenRunWindow(s);
  MessageBoxCapture boxes;
  // The first question is answered No and the second Yes. After No the job goes on and ViewState
  // is set back to 0.
  boxes.answers = {false, true};
  ViewState = 2;
  script.RightClick(script.now(), 10, 300);
  Update(false);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(29, -39));
  EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_FALSE(s.StopRequested);
  EXPECT_EQ(ViewState, 0);

  // A left click outside the window asks nothing, one inside does.
  screen.clock().Advance(100);
  script.Click(script.now(), 10, 300);
  screen.clock().Advance(20);
  Update(false);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  screen.clock().Advance(100);
  // x = 624 is the window's leftmost column, so its edge already counts as inside.
  script.Click(script.now(), ScreenMaxX - 175, 52 + 200);
  screen.clock().Advance(20);
  Update(false);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_TRUE(s.StopRequested);

  // Yes to a right click stops as well; the view state is left alone then.
  s.StopRequested = false;
  boxes.answers = {true};
  ViewState = 2;
  screen.clock().Advance(100);
  script.RightClick(script.now(), 10, 300);
  Update(false);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_TRUE(s.StopRequested);
  EXPECT_EQ(ViewState, 2);
}

// Esc asks as a click does: the footer names both, and the machine's waits
// stop only on Esc.
TEST_F(RunWindowTest, EscAsksWhetherToStopAndTheFooterSaysSo) {
  OpenRunWindow(s);
  MessageBoxCapture boxes;
  boxes.answers = {false, true};
  // One Esc leads to one question. The first is answered No, so a second key is needed before
  // StopRequested is set.
  KeyBufferPut(kEsc);
  Update(false);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(29, -39));
  EXPECT_FALSE(s.StopRequested);
  KeyBufferPut(kEsc);
  Update(false);
  EXPECT_TRUE(s.StopRequested);
  // Checks the message text itself, not the pixels of the footer.
  EXPECT_NE(GetMessageText(371, 17).find("Esc"), std::string::npos);
}

TEST_F(RunWindowTest, WithoutATotalLengthAnUpdateDoesNothing) {
  OpenRunWindow(s);
  const auto opened = script.Snapshot();
  MessageBoxCapture boxes;
  // Set only after opening, so the window is there but no share can be formed. The update returns
  // before it draws or looks at the mouse: the click leads to no question, and even force does not
  // bring tool 9 to the screen.
  s.LengthTotal = 0;
  s.LengthDone = 2;
  s.Tool = 9;
  screen.clock().Advance(5000);
  script.RightClick(script.now(), 10, 300);
  Update(true);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(test::DiffCount(script.Snapshot(), opened), 0);
}

// The placement view: a work area of 100 x 50 mm and a 40 x 20 mm job on
// clamping position 2 at (100, 25).
class PlacementTest : public RunDisplayTest {
 protected:
  // ActiveClampDevice counts from 1, so position 2 is ClampDevices[1]. In the bounds the second
  // and third numbers are x and y, here 0 to 40 and 0 to 20.
  void SetUp() override {
    RunDisplayTest::SetUp();
    m = Machine(kMachineRoland2D);
    m.WorkAreaX = 100;
    m.WorkAreaY = 50;
    m.ActiveClampDevice = 2;
    m.ClampDevices[1].OriginX = 100;
    m.ClampDevices[1].OriginY = 25;
    m.ClampDevices[1].CentreX = 'J';
    m.ClampDevices[1].CentreY = 'J';
    job.BoundsMin = {1, 0, 0, 0};
    job.BoundsMax = {5, 40, 20, 0};
    job.PathFileName = "JOB.TMP";
    // A diagonal across the job, and a move at the end that draws nothing.
    test::WritePathRecords(job.PathFileName,
                           {{kPathMove, 0, 0, 0}, {kPathDraw, 40, 20, 0}, {kPathMove, 5, 15, 0}});
    // With the message area slots empty, nothing another module put there takes part in the
    // drawing; TearDown puts them back.
    MessageAreaServices = {};
    test::UseViewLayout();
  }
  void TearDown() override {
    MessageAreaServices = savedArea;
    RunDisplayTest::TearDown();
  }
  // Uses the world view in force at the time, so it gives the right pixel only after
  // ShowJobPlacement has set up its view.
  ColorRef At(float x, float y) {
    std::int16_t sx, sy;
    WorldToScreen(x, y, sx, sy);
    return screen.pixel(sx, sy);
  }
  // Whether the path passes through the world point (within a pixel).
  bool OnPath(float x, float y) {
    std::int16_t sx, sy;
    WorldToScreen(x, y, sx, sy);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (screen.pixel(sx + dx, sy + dy) == Drawn(kColorBlack)) return true;
    return false;
  }
  // Drawing again what must be there changes nothing.
  void ExpectDrawn(const std::function<void()>& draw) {
    // If the item were missing, in another colour or somewhere else, drawing it here would change
    // pixels. The check therefore needs no knowledge of the font's shapes.
    const auto before = script.Snapshot();
    draw();
    EXPECT_EQ(test::DiffCount(script.Snapshot(), before), 0);
  }
  // Takes the job's corners. For 80, 15 to 120, 35 the probes are (118, 17), beyond the 100 mm
  // work area, (82, 25) in the part of the job that fits, and (50, 45) in the work area beside the
  // job. The legend texts use the same two colours, 10 and 12.
  void ExpectFrame(float x1, float y1, float x2, float y2) {
    EXPECT_EQ(At(x2 - 2, y1 + 2), Drawn(12));  // outside the work area
    EXPECT_EQ(At(x1 + 2, 25), Drawn(10));
    EXPECT_EQ(At(50, 45), Drawn(10));
    ExpectDrawn([] { TextCellWrite(1, 2, "   OK   ", 10, kColorBlack); });
    ExpectDrawn([] { TextCellWrite(10, 2, " Error! ", 12, kColorBlack); });
    auto label = [](float x, float y) { return RealToStr(3, 3, x) + " / " + RealToStr(3, 3, y); };
    ExpectDrawn([&] { DrawWorldLabel(label(x1, y1), kColorBlack, x1, y1); });
    ExpectDrawn([&] { DrawWorldLabel(label(x2, y2), kColorBlack, x2, y2); });
  }

  MessageAreaSlots savedArea = MessageAreaServices;
  HeadlessScreen screen{800, 600};
  DialogScript script{screen};
  ParMachine m{};
  MachineJob job;
};

TEST_F(PlacementTest, CentredJobOverTheWorkAreaWithItsPaths) {
  ShowJobPlacement(job, m);
  // Centred on (100, 25): x 80..120, y 15..35.
  ExpectFrame(80, 15, 120, 35);
  // Both points avoid the diagonal, which passes (110, 30) and (90, 20), so they show the fill
  // colour and not the path.
  EXPECT_EQ(At(110, 20), Drawn(12));
  EXPECT_EQ(At(90, 30), Drawn(10));
  // The diagonal from (80, 15) to (120, 35), in black.
  for (float x : {90.0f, 100.0f, 110.0f}) EXPECT_TRUE(OnPath(x, 15 + (x - 80) / 2)) << x;
  EXPECT_FALSE(OnPath(100, 30));
}

TEST_F(PlacementTest, WithoutCentringTheJobStartsAtThePosition) {
  m.ClampDevices[1].CentreX = 'N';
  m.ClampDevices[1].CentreY = 'N';
  ShowJobPlacement(job, m);
  // The job now covers x 100 to 140 and y 25 to 45, all of it beyond the work area. Its diagonal
  // passes (120, 35), while (100, 35) lies on the left edge, 10 mm from where the path starts.
  EXPECT_EQ(At(130, 30), Drawn(12));
  EXPECT_TRUE(OnPath(120, 35));
  EXPECT_FALSE(OnPath(100, 25 + 10));
}

TEST_F(PlacementTest, AMissingPathFileStillGetsFrameLegendAndLabels) {
  job.PathFileName = "NONE.TMP";
  ShowJobPlacement(job, m);
  // The failed read is reported through ErrorState, yet the view is still drawn in full. The base
  // TearDown resets the error.
  EXPECT_NE(ErrorState, 0);
  ExpectFrame(80, 15, 120, 35);
  // With the path file present the diagonal runs through this point, as the first placement test
  // shows.
  EXPECT_EQ(At(110, 30), Drawn(12));  // no path over it
  EXPECT_FALSE(OnPath(100, 25));
}

}  // namespace
}  // namespace pelo
