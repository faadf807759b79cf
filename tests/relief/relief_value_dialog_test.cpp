/*
 * Runs the dialog that asks for a single number, and the two commands that use it to make the
 * working relief coarser. The dialog hands back a value and a code, 2 for accepted and 3 for
 * cancelled, and the commands must act on the code. Scripted keys and clicks stand in for the
 * user. Click positions come from PanelSpots, which works out the centred panel from the screen
 * size.
 */
#include "relief/ui/relief_value_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/main_window.h"
#include "relief/relief_io.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

// The title strip buttons of the centred 384 x 128 panel.
struct PanelSpots {
  int x1, y1, x2;
  // The centre is rounded down to a multiple of 8 across and 16 down. With a ScreenMaxX of 1023,
  // for example, 511 becomes 504, so the panel runs from 312 to 696 and OK lies at 659. The size
  // is read at construction, so the tests build this after the screen.
  PanelSpots() {
    const int cx = ScreenMaxX / 2 / 8 * 8, cy = ScreenMaxY / 2 / 16 * 16;
    x1 = cx - 192, y1 = cy - 64, x2 = cx + 192;
  }
  int okX() const { return x2 - 48 + 11; }
  int cancelX() const { return x2 - 26 + 11; }
  int buttonY() const { return y1 + 15; }
};

TEST(ReliefValueDialog, EachWayOfEndingGivesItsCode) {
  struct Case {
    const char* name;
    std::function<void(test::InputScript&, const PanelSpots&)> input;
    std::uint8_t code;
    float value;
  };
  // Esc still hands back the typed 50, so a caller must not take the value without looking at the
  // code. A value outside 1 to 100 is not clamped: 150 is refused, and the dialog stays open until
  // 20 is entered.
  const Case cases[] = {
      {"typed and Enter", [](auto& s, auto&) { s.text("50").keys({test::kEnter}); }, 2, 50},
      {"Esc", [](auto& s, auto&) { s.text("50").keys({test::kEsc}); }, 3, 50},
      {"OK button", [](auto& s, auto& p) { s.click(p.okX(), p.buttonY()); }, 2, 100},
      {"Abbruch button", [](auto& s, auto& p) { s.click(p.cancelX(), p.buttonY()); }, 3, 100},
      {"right button", [](auto& s, auto& p) { s.click(p.x1 + 100, p.y1 + 60, 4); }, 3, 100},
      // A click inside the panel but off the buttons goes on editing.
      {"click elsewhere, then OK",
       [](auto& s, auto& p) { s.click(p.x1 + 100, p.y1 + 60).text("7").keys({test::kEnter}); }, 2,
       7},
      // Out of range beeps and is edited again.
      {"out of range",
       [](auto& s, auto&) { s.text("150").keys({test::kEnter}).text("20").keys({test::kEnter}); },
       2, 20},
  };
  for (const Case& c : cases) {
    test::HeadlessScreen screen;
    test::InputScript script(screen);
    c.input(script, PanelSpots{});
    float value = 100;
    std::uint8_t code = 0;
    ReliefValueDialog("Titel", "a", "b", "c", value, 1, 100, code);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_FLOAT_EQ(value, c.value) << c.name;
    EXPECT_EQ(script.overruns, 0) << c.name;
  }
}

TEST(ReliefValueDialog, DraggedPanelTakesItsButtonsAlong) {
  test::HeadlessScreen screen;
  test::InputScript script(screen);
  const PanelSpots p;
  // The press lands in the title strip, 40 pixels from the left edge. The panel moves by 80 to the
  // left and 32 up, and the click follows by the same amount; code 2 shows that it met OK at the
  // new place.
  script.drag(p.x1 + 40, p.y1 + 10, p.x1 + 40 - 80, p.y1 + 10 - 32)
      .click(p.okX() - 80, p.buttonY() - 32);
  float value = 100;
  std::uint8_t code = 0;
  ReliefValueDialog("Titel", "a", "b", "c", value, 1, 100, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(script.overruns, 0);
}

TEST(ReliefReduceByPercent, TypedPercentReducesAndCancelKeepsTheRelief) {
  test::TempProgramFolder folder;
  test::Rows16 cells(10, std::vector<std::int16_t>(20, 5));
  test::WriteRelief("RELAR0.TMR", cells, 0.1f);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  {
    test::HeadlessScreen screen;
    test::InputScript script(screen);
    // The dialog returns 50 here as well, so the relief stays whole only if the command checks for
    // code 3.
    script.text("50").keys({test::kEsc});
    ReliefReduceByPercent();
    EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  }
  test::HeadlessScreen screen;
  test::InputScript script(screen);
  script.text("50").keys({test::kEnter});
  ReliefReduceByPercent();
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  // Half of 10 rows and of 20 columns: the percentage applies to each direction, so a quarter of
  // the cells remains.
  EXPECT_EQ(h.rows, 5);
  EXPECT_EQ(h.columns, 10);
}

TEST(ReliefReduceToStep, OfferedStepIsTheCurrentOneAndACoarserOneReduces) {
  test::TempProgramFolder folder;
  test::Rows16 cells(3, std::vector<std::int16_t>(301, 5));
  test::WriteRelief("RELAR0.TMR", cells, 0.1f);
  const std::string before = test::readFileBytes("RELAR0.TMR");
  {
    test::HeadlessScreen screen;
    test::InputScript script(screen);
    // Enter alone accepts the offered step. It has to equal the present 0.1, and the command must
    // then leave the file alone instead of resampling it.
    script.keys({test::kEnter});
    ReliefReduceToStep();
    EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  }
  test::HeadlessScreen screen;
  test::InputScript script(screen);
  script.text("0.3").keys({test::kEnter});
  ReliefReduceToStep();
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  // A step of 0.3 takes three old columns for one new one. 301 columns hold 100 whole groups of
  // three, and the one left over adds no column.
  EXPECT_EQ(h.columns, 100);
}

}  // namespace
}  // namespace pelo
