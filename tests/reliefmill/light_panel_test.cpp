/*
 * Plays scripted clicks and keys into the light direction dialog on a headless screen and checks
 * the light it returns and the angles it stores. The script has to be complete before
 * LightDirectionDialog is called, because the call returns only when the dialog is closed. Angles
 * go in and out through the settings image, and click positions come from the same layout function
 * that the first test checks. An overrun count of 0 shows that the dialog ended within its script.
 */
#include "reliefmill/ui/light_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "platform/bitmap_library.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

// Buttons of the layout: 0..8 the grid in keypad order 7 8 9 / 4 A 6 / 1 2 3.
constexpr int kUpLeft = 0, kUp = 1, kLeft = 3, kDown = 7, kOk = 9, kCancel = 10;

class LightPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings image must exist and be cleared before setAngles writes to it. ViewRect is
    // global, so its old value is kept for TearDown.
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    keepView_ = ViewRect;
    ViewRect = {1, 20, 40, 600, 460};
    setAngles(0, 0, 1000);
  }
  void TearDown() override {
    ViewRect = keepView_;
    ParImageFree();
  }
  static void setAngles(float wx, float wy, float a) {
    // The record is read, changed and put back whole, which preserves its other fields.
    auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    s.LightAngleWX = wx;
    s.LightAngleWY = wy;
    s.LightDistance = a;
    ParPutRecord(kParReliefProjectionSection, s);
  }
  static ParReliefProjection stored() {
    return ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  }
  static std::pair<int, int> centre(int button) {
    const ClickArea& a = LightPanelLayoutFor(ViewRect).buttons[button];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // Positions depend on ViewRect at the time of the call, so it must not change between building
  // the script and running the dialog.
  void click(test::InputScript& script, int button, int mouseButton = 2) {
    const auto [x, y] = centre(button);
    script.click(x, y, mouseButton);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
};

TEST_F(LightPanelTest, SitsAtTheRightEdgeOfTheViewWithTheGridBesideThePicture) {
  const LightPanelLayout l = LightPanelLayoutFor(ViewRect);
  // Edges are inclusive, hence the + 1; a button with a difference of 40 is 41 pixels wide.
  EXPECT_EQ(l.panel.x2 - l.panel.x1 + 1, 296);
  EXPECT_EQ(l.panel.x2, ViewRect.right - 1);
  EXPECT_EQ(l.panel.y1, ViewRect.top + 32);
  EXPECT_EQ(l.panel.y2, ViewRect.top + 276);
  EXPECT_GE(l.pictureX, l.panel.x1);
  EXPECT_LE(l.pictureY + 200, l.panel.y2);
  for (const ClickArea& a : l.buttons) {
    EXPECT_GE(+a.x1, l.pictureX + 160);
    EXPECT_LE(+a.x2, +l.panel.x2);
    EXPECT_LE(+a.y2, +l.panel.y2);
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(l.buttons[i].x2 - l.buttons[i].x1, 40);
    EXPECT_EQ(l.buttons[i].y2 - l.buttons[i].y1, 40);
  }
}

TEST_F(LightPanelTest, EveryWayOfCancellingLeavesTheLightAndTheSettings) {
  enum Way { kEscKey, kRightClick, kCancelButton };
  for (Way way : {kEscKey, kRightClick, kCancelButton}) {
    setAngles(10, 20, 500);
    test::InputScript script(screen_);
    // Changes an angle first, so that cancelling has something to discard.
    click(script, kLeft);
    if (way == kEscKey) script.keys({test::kEsc});
    if (way == kRightClick) click(script, kUp, 4);
    if (way == kCancelButton) click(script, kCancel);
    RenderLight light{};
    // Starts at the value an accepted dialog sets, so the 0 expected below must have been written
    // by the cancelling.
    light.kind = 12;
    LightDirectionDialog(light);
    EXPECT_EQ(script.overruns, 0) << way;
    EXPECT_EQ(+light.kind, 0) << way;
    EXPECT_EQ(+stored().LightAngleWX, 10) << way;
    EXPECT_EQ(+stored().LightAngleWY, 20) << way;
  }
}

TEST_F(LightPanelTest, AcceptStoresTheAnglesHeldAt90AndSetsTheLight) {
  // Left raises WX: 80 + 10 + 10 is held at 90. Up-left lowers WY by 10
  // and would raise WX again. Then key 2 (down) on the keypad, twice.
  setAngles(80, -20, 1000);
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  // Folder and name are joined without a separator, so one of them has to bring it along.
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  test::InputScript script(screen_);
  // The picture of the lit relief is shown beside the grid.
  std::set<ColorRef> pictureColours;
  // Runs as the first step of the script, while the dialog is open and before the first click. It
  // samples every fourth pixel in both directions; more than four colours mean a shaded picture
  // and not a plain area.
  script.then([&] {
    const LightPanelLayout l = LightPanelLayoutFor(ViewRect);
    for (int y = 0; y < 200; y += 4)
      for (int x = 0; x < 160; x += 4)
        pictureColours.insert(screen_.pixel(l.pictureX + x, l.pictureY + y));
  });
  click(script, kLeft);
  click(script, kLeft);
  click(script, kUpLeft);
  // WY goes from -20 to -30 by the up-left click, then to -20, -30 and -20 again by these keys.
  for (int key : {'2', '8', '2'}) script.keys({key});
  click(script, kOk);
  RenderLight light{};
  LightDirectionDialog(light);
  EXPECT_EQ(script.overruns, 0);
  FreeBitmapLibrary();
  EXPECT_GT(pictureColours.size(), 4u);
  EXPECT_EQ(+light.kind, 12);
  const auto s = stored();
  EXPECT_EQ(+s.LightAngleWX, 90);
  EXPECT_EQ(+s.LightAngleWY, -20);
  EXPECT_EQ(+s.LightDistance, 1000);
  // x = -sin(WX) A, y = -sin(WY) A, z = A.
  EXPECT_NEAR(+light.x, -1000, 1e-3);
  // With WY at -20 and a distance of 1000, y is 1000 * sin(20) = 342.0201.
  EXPECT_NEAR(+light.y, 342.0201, 1e-3);
  EXPECT_FLOAT_EQ(+light.z, 1000);
}

TEST_F(LightPanelTest, TheDistanceIsAskedByTheCentreAndTheEnterKeyAccepts) {
  test::InputScript script(screen_);
  script.keys({'A'});
  script.text("2500");
  // The first Enter ends the number entry and the second accepts the dialog.
  script.keys({test::kEnter});
  script.keys({test::kEnter});
  RenderLight light{};
  LightDirectionDialog(light);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(+light.kind, 12);
  EXPECT_EQ(+stored().LightDistance, 2500);
  EXPECT_FLOAT_EQ(+light.z, 2500);
}

TEST_F(LightPanelTest, AHeldArrowRepeatsAfterAPauseAndThenAtItsPace) {
  // Steps at the press, after 200 ms and every 100 ms after that.
  struct Case {
    int holdMs, steps;
  };
  // The hold times lie between two steps, away from the moment of either. Held for 450 ms, the
  // arrow steps at 0, 200, 300 and 400 ms, which makes 4. The longest case ends at 70 degrees,
  // below the stop at 90, so no step is hidden by it.
  for (const Case c : {Case{30, 1}, Case{150, 1}, Case{250, 2}, Case{450, 4}, Case{750, 7}}) {
    setAngles(0, 0, 1000);
    test::InputScript script(screen_);
    const auto [x, y] = centre(kDown);
    script.hold(x, y, c.holdMs);
    click(script, kOk);
    RenderLight light{};
    LightDirectionDialog(light);
    EXPECT_EQ(script.overruns, 0) << c.holdMs;
    EXPECT_EQ(+stored().LightAngleWY, 10 * c.steps) << c.holdMs;
    EXPECT_EQ(+stored().LightAngleWX, 0) << c.holdMs;
  }
}

}  // namespace
}  // namespace pelo
