/*
 * Scripted mouse, wheel and key input drives the stepper dialogs on a headless 640 x 480 screen,
 * and the tests check the value and code that come back. A dialog run gives code 2 when accepted
 * and 3 when cancelled. Click positions come from layout(), which opens the same panel once and
 * closes it again, so it runs before the script is filled.
 */
#include "dialogs/stepper.h"

#include <gtest/gtest.h>

#include "platform/main_window.h"
#include "tests/support/dialog_script.h"

namespace pelo {
namespace {

class StepperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewRect = {1, 0, 51, 639, 479};
    SidePanelRect = {1, 464, 51, 639, 479};
  }
  // An overrun means that more input was asked for than the script held, so each test also checks
  // that its script was long enough.
  void TearDown() override { EXPECT_EQ(script.overruns, 0); }
  // Where the panel stepper of RunStepperDialog3 at row 2 puts its areas.
  Stepper layout() {
    Stepper s;
    s.max = 1;
    OpenStepperPanel(ScreenMaxX / 8, 2, "Wert", s);
    PanelClose(s.panel);
    return s;
  }
  static std::pair<int, int> centre(const ClickArea& a) {
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
};

TEST_F(StepperTest, PlusAtMaxBeepsAndStays) {
  const Stepper l = layout();
  const auto [px, py] = centre(l.areas[kStepperPlus]);
  const auto [ox, oy] = centre(l.areas[kStepperOk]);
  float value = 10;
  std::uint8_t code = 0;
  script.click(px, py).idle().click(ox, oy);
  RunStepperDialog3("Wert", 2, value, 0, 10, 1, code);
  EXPECT_EQ(code, 2);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(screen.beeps(), 1);
}

TEST_F(StepperTest, HeldPlusStepsOncePausesThenRepeats) {
  const Stepper l = layout();
  const auto [px, py] = centre(l.areas[kStepperPlus]);
  const auto [ox, oy] = centre(l.areas[kStepperOk]);
  float value = 0;
  std::uint8_t code = 0;
  script.hold(px, py, 350).idle().click(ox, oy);
  RunStepperDialog3("Wert", 2, value, 0, 100, 1, code);
  EXPECT_FLOAT_EQ(value, 1);  // released before the pause ended

  value = 0;
  // From 0.4 s to 0.7 s in steps of 0.05 s there are 7 repeats, 8 with the first step; the bounds
  // leave one either way.
  script.hold(px, py, 700).idle().click(ox, oy);
  RunStepperDialog3("Wert", 2, value, 0, 100, 1, code);
  // One step, then one at 0.4 s and every 0.05 s up to 0.7 s.
  EXPECT_GE(value, 7);
  EXPECT_LE(value, 9);
  EXPECT_EQ(code, 2);
}

TEST_F(StepperTest, CancelPutsTheStartValueBackAndTypedValuesAreTaken) {
  const Stepper l = layout();
  const auto [px, py] = centre(l.areas[kStepperPlus]);
  float value = 3;
  std::uint8_t code = 0;
  // The first click takes the value to 4; the press with 4 as third argument cancels although it
  // is over plus.
  script.click(px, py).idle().click(px, py, 4);
  RunStepperDialog3("Wert", 2, value, 0, 10, 1, code);
  EXPECT_EQ(code, 3);
  EXPECT_FLOAT_EQ(value, 3);

  script.text("7.5").keys({test::kEnter});
  RunStepperDialog("Wert", 10, 5, false, value, 0, 10, 0.5f, 2, code);
  EXPECT_EQ(code, 2);
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(StepperTest, WheelSnapsToTheStepGrid) {
  Stepper s;
  s.value = 2.3f;
  s.min = 0;
  s.max = 10;
  PlaceStepperInline(10, 5, "Wert", s);
  s.step = 0.5f;
  s.fieldActive = 0;
  // 2.3 + 0.5 would be 2.8, but the value has to land on 3.0, a multiple of the step, with the
  // wheel amount used up.
  WheelDelta = 120;
  script.idle();
  StepperPoll(s, true);
  EXPECT_FLOAT_EQ(s.value, 3.0f);
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(WheelDelta, 0);
}

}  // namespace
}  // namespace pelo
