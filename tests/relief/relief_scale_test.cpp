/*
 * Drives the scaling dialog, the scale command, terracing and doubling of the working relief
 * RELAR0.TMR. The input script is filled before the call, because the dialog or menu takes its
 * input from there until it ends. Tests of the commands work on real files: they set up a
 * temporary folder, write a relief, run the command and read header and cells back. Scaling
 * changes the steps and leaves the raw cells alone, whereas terracing changes the cells and leaves
 * the z step alone.
 */
#include "relief/ui/relief_scale.h"

#include <gtest/gtest.h>

#include <functional>

#include "relief/relief_header.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

// The panel of flag 0 lies at (0, 160) to (440, 265).
constexpr int kOkX = 440 - 48 + 11, kCancelX = 440 - 26 + 11, kButtonY = 160 + 15;

// Reads the header back from the current folder, so a temporary folder with a working relief must
// be in place before the call.
ReliefHeader WorkHeader() {
  ReliefHeader h{};
  ReadReliefFileHeader("RELAR0.TMR", h);
  return h;
}

TEST(ReliefScaleDialog, LockScalesTheOtherValuesAndFieldsKeepTheirLimits) {
  struct Case {
    const char* name;
    char mode;
    std::function<void(test::InputScript&)> input;
    std::uint8_t code;
    float x, y, z;
  };
  // Typing N first switches the lock off, so the value entered after the Tab no longer carries the
  // others along. The limits hold even when Esc ends the dialog: 0.01 comes back as 0.1 and 20000
  // as 10000, both with code 3. Code 8 is the OK button; Esc, Abbruch and the right button share
  // code 3.
  const Case cases[] = {
      {"locked", 'S',
       [](auto& s) { s.keys({test::kTab}).text("50").keys({test::kEnter}).click(kOkX, kButtonY); },
       8, 50, 50, 50},
      {"unlocked", 'S',
       [](auto& s) {
         s.text("N").keys({test::kTab}).text("50").keys({test::kEnter}).click(kOkX, kButtonY);
       },
       8, 50, 100, 100},
      {"z field, locked", 'S',
       [](auto& s) {
         // Three Tabs lead to the z field. With the lock on, 200 entered there also takes x and y
         // from 100 to 200.
         s.keys({test::kTab, test::kTab, test::kTab}).text("200").keys({test::kEnter});
         s.click(kOkX, kButtonY);
       },
       8, 200, 200, 200},
      {"below the mm limit", 'M',
       [](auto& s) { s.text("N").keys({test::kTab}).text("0.01").keys({test::kEsc}); }, 3, 0.1f,
       100, 100},
      {"above the limit", 'M',
       [](auto& s) { s.text("N").keys({test::kTab}).text("20000").keys({test::kEsc}); }, 3, 10000,
       100, 100},
      {"Abbruch", 'S', [](auto& s) { s.click(kCancelX, kButtonY); }, 3, 100, 100, 100},
      {"right button", 'S', [](auto& s) { s.click(200, 230, 4); }, 3, 100, 100, 100},
  };
  for (const Case& c : cases) {
    test::HeadlessScreen screen;
    test::InputScript script(screen);
    c.input(script);
    float x = 100, y = 100, z = 100;
    std::uint8_t code = 0;
    // The call takes z ahead of y, with the code between x and z. The last argument is the flag 0
    // for which kOkX, kCancelX and kButtonY are worked out; another flag may need other positions.
    ReliefScaleDialog("Titel", c.mode, x, code, z, y, 0);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_FLOAT_EQ(x, c.x) << c.name;
    EXPECT_FLOAT_EQ(y, c.y) << c.name;
    EXPECT_FLOAT_EQ(z, c.z) << c.name;
    EXPECT_EQ(script.overruns, 0) << c.name;
  }
}

TEST(ReliefScaleRun, ProposalsTakenUnchangedKeepTheHeaderAndAChangeScalesTheSteps) {
  struct Case {
    const char* name;
    char mode;
    test::Rows16 rows;
  };
  const Case cases[] = {
      {"percent", 'S', {{0, 10, 20}, {30, 40, 50}}},
      {"size", 'M', {{0, 10, 20}, {30, 40, 50}}},
      // A flat relief: its box is widened in z, the z step must stay.
      {"size of a flat relief", 'M', {{7, 7, 7}, {7, 7, 7}}},
  };
  for (const Case& c : cases) {
    test::TempProgramFolder folder;
    test::ServiceRecorder rec;
    test::WriteRelief("RELAR0.TMR", c.rows, 0.5f, 0.01f);
    const std::string before = test::readFileBytes("RELAR0.TMR");
    test::HeadlessScreen screen;
    {
      // The inner block ends this script before the next one is attached to the same screen.
      test::InputScript script(screen);
      script.click(kOkX, kButtonY);
      ReliefScaleRun(c.mode, 0);
      // OK without an edit must not change a byte, so rounding in the proposals may not leak into
      // the header, not even for the flat relief.
      EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before) << c.name;
    }
    test::InputScript script(screen);
    // N frees the lock, so that the new x value leaves y and z as they are. In mode S the entry is
    // a percentage, in mode M a length.
    script.text("N").keys({test::kTab}).text(c.mode == 'S' ? "50" : "4").keys({test::kEnter});
    script.click(kOkX, kButtonY);
    ReliefScaleRun(c.mode, 0);
    const ReliefHeader h = WorkHeader();
    // At 50 percent the step 0.5 becomes 0.25. In mode M the three columns span two gaps, 1 mm at
    // first; 4 mm over two gaps gives a step of 2.
    EXPECT_FLOAT_EQ(+h.xStep, c.mode == 'S' ? 0.25f : 2.0f) << c.name;
    EXPECT_FLOAT_EQ(+h.yStep, 0.5f) << c.name;
    EXPECT_FLOAT_EQ(+h.zStep, 0.01f) << c.name;
    EXPECT_EQ(test::ReadRows("RELAR0.TMR"), c.rows) << c.name;
  }
}

TEST(ReliefTerraces, LevelsKeepTheStepAndFlatOrMissingHeightsStay) {
  // Values from lo = 10 to hi = 20.
  EXPECT_EQ(ReliefTerraceValue(10, 10, 20, 2), 10);
  // The level is (v - lo) / (hi - lo) * (n - 1), rounded and added to lo. For 14 this is 0.4,
  // level 0, raw 10; for 16 it is 0.6, level 1, raw 11. The levels are thus one raw unit apart,
  // not spread over the old range.
  EXPECT_EQ(ReliefTerraceValue(14, 10, 20, 2), 10);
  EXPECT_EQ(ReliefTerraceValue(16, 10, 20, 2), 11);
  EXPECT_EQ(ReliefTerraceValue(20, 10, 20, 2), 11);
  EXPECT_EQ(ReliefTerraceValue(kReliefNoHeight, 10, 20, 2), kReliefNoHeight);
  // With lo equal to hi the span is 0 and there is nothing to divide by; the value comes back as
  // it is.
  EXPECT_EQ(ReliefTerraceValue(5, 5, 5, 3), 5);
}

TEST(ReliefTerraces, HalfwayValuesGoToTheEvenLevel) {
  // (v - lo) / d times (n - 1) is exactly 0.5 or 1.5: halves go to the
  // even neighbour, not away from zero.
  EXPECT_EQ(ReliefTerraceValue(5, 0, 10, 2), 0);
  EXPECT_EQ(ReliefTerraceValue(1, 0, 4, 3), 0);
  // Here 2 / 4 steps make 3 / 4 * 2 = 1.5, which goes up to 2, while the 0.5 above went down to 0.
  EXPECT_EQ(ReliefTerraceValue(3, 0, 4, 3), 2);
  // Levels count from lo also when it is negative: 5 / 10 * 1 = 0.5 gives level 0, which is raw
  // -10.
  EXPECT_EQ(ReliefTerraceValue(-5, -10, 0, 2), -10);
}

TEST(ReliefTerraces, LevelsOfAWholeRelief) {
  test::TempProgramFolder folder;
  test::ServiceRecorder rec;
  // Missing heights lie outside the raw range.
  const test::Rows16 rows = {{10, 13, 17}, {20, kReliefNoHeight, 15}};
  ReliefHeader header = test::HeaderFor(2, 3, 0.5f, 0.01f);
  header.rawMin = 10;
  header.rawMax = 20;
  test::writeFileBytes("RELAR0.TMR", test::FileBytesOf(header, rows));
  // Eleven levels over the range 10 to 20 give each raw value its own level, so the cells must
  // come back unchanged.
  ASSERT_TRUE(ReliefTerraces(11));
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), rows);
  ASSERT_TRUE(ReliefTerraces(2));
  // 15 lies half-way between the levels and goes to the even one.
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (test::Rows16{{10, 10, 11}, {11, kReliefNoHeight, 10}}));
  const ReliefHeader h = WorkHeader();
  // The header follows the cells: the highest level is 10 + (2 - 1) = 11. As the z step stays, the
  // relief becomes lower.
  EXPECT_EQ(+h.rawMax, 11);
  EXPECT_FLOAT_EQ(+h.zStep, 0.01f);

  test::WriteRelief("RELAR0.TMR", {{4, 4}, {4, 4}});
  const std::string flat = test::readFileBytes("RELAR0.TMR");
  // A flat relief has no range to divide into levels. The call reports false and leaves the file
  // byte for byte as it was.
  EXPECT_FALSE(ReliefTerraces(3));
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), flat);

  // A file with fewer rows than its header names comes back as it was.
  header = test::HeaderFor(3, 3, 0.5f, 0.01f);
  header.rawMin = 10;
  header.rawMax = 20;
  test::writeFileBytes("RELAR0.TMR", test::FileBytesOf(header, {{10, 13, 17}, {20, 11, 15}}));
  const std::string shortFile = test::readFileBytes("RELAR0.TMR");
  EXPECT_FALSE(ReliefTerraces(2));
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), shortFile);
}

TEST(ReliefDoubleWork, DoublesCellsAndHalvesTheSteps) {
  test::TempProgramFolder folder;
  test::ServiceRecorder rec;
  test::WriteRelief("RELAR0.TMR", test::Rows16(800, std::vector<std::int16_t>(1000, 3)), 0.2f);
  ReliefDoubleWork("RELAR0.TMR");
  const ReliefHeader h = WorkHeader();
  EXPECT_EQ(h.columns, 2000);
  EXPECT_EQ(h.rows, 1600);
  EXPECT_FLOAT_EQ(+h.xStep, 0.1f);
  EXPECT_FLOAT_EQ(+h.yStep, 0.1f);
  EXPECT_TRUE(ReliefFileHasData(GetReliefBackupFileName()));
}

TEST(ReliefScaleMenu, WithoutAReliefOnlyTheErrorShowsAndTheLastEntryDoubles) {
  test::TempProgramFolder folder;
  test::ServiceRecorder rec;
  test::HeadlessScreen screen;
  // No script is attached yet: without a relief the menu has to return after error 42 and may not
  // wait for input.
  ReliefScaleMenu(0);
  EXPECT_EQ(rec.errorNumbers, std::vector<int>{42});
  test::WriteRelief("RELAR0.TMR", {{1, 2}, {3, 4}});
  SelectionList list;
  SelectionSideTexts texts;
  BuildReliefScaleList(list, texts);
  // The click must hit the entry where the menu draws it, so the list is built and laid out here
  // in the same way. If the menu's position changes, these arguments have to follow.
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[5];
  test::InputScript script(screen);
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  ReliefScaleMenu(0);
  EXPECT_EQ(script.overruns, 0);
  // The relief had two columns; four show that the chosen entry doubled it.
  EXPECT_EQ(WorkHeader().columns, 4);
}

}  // namespace
}  // namespace pelo
