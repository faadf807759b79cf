/*
 * Runs the projection angle panel against scripted mouse input and checks its result codes, its
 * angles and what it stores. The stored record supplies the starting angles and decides whether
 * the panel floats or is docked. A floating panel handles angle clicks within one call, while a
 * docked one returns after each of them and stays open for the next call. Clicks are therefore
 * queued before each run, at positions of the layout the panel will have when it reads them.
 */
#include "vector/ui/projection_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

class ProjectionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    keepView_ = ViewRect;
    keepSide_ = SidePanelX;
    ViewRect = {1, 20, 40, 623, 580};
    SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
  }
  void TearDown() override {
    // The panel can still be open when a test ends, since its state outlives a call. It is reset
    // here so that the next test starts with it closed.
    ResetProjectionPanel();
    ViewRect = keepView_;
    SidePanelX = keepSide_;
    ParImageFree();
  }
  // Sets the starting state of the next run. Word115 is 1 for a floating and 0 for a docked panel;
  // the rest of the record is kept.
  void store(float turn, float tilt, bool floating) {
    auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    s.Real91 = turn;
    s.Real87 = tilt;
    s.Word115 = floating ? 1 : 0;
    ParPutRecord(kParReliefProjectionSection, s);
  }
  ParReliefProjection stored() {
    return ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  }
  // Button numbers start at 1 and the areas at 0, hence the subtraction. The middle is worked out
  // from the panel's own layout, which depends on whether it floats.
  static std::pair<int, int> At(bool floating, int button) {
    const ClickArea a = LayOutProjectionPanel(floating, false).areas[button - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  test::InputScript& click(bool floating, int button) {
    const auto [x, y] = At(floating, button);
    return script_.click(x, y);
  }
  // The zeros passed in do not matter for the angles, which come from the stored record; turn_ and
  // tilt_ receive what the call hands back.
  std::uint8_t run() {
    float turn = 0, tilt = 0;
    std::int16_t type = 0;
    std::uint8_t result = 0, position = 0;
    ProjectionView(turn, tilt, type, result, position);
    turn_ = turn, tilt_ = tilt;
    return result;
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{800, 600};
  test::InputScript script_{screen_};
  ScreenRect keepView_;
  std::int16_t keepSide_ = 0;
  float turn_ = 0, tilt_ = 0;
};

TEST_F(ProjectionViewTest, FloatingPanelRunsUntilOkAndHoldsTheAngleLimits) {
  store(85, 3, true);
  // The first click takes 85 + 5 to 90, which is held at 89.99, and the second leaves it there.
  click(true, kProjTurnRight);
  click(true, kProjTurnRight);
  click(true, kProjTiltDown);
  click(true, kProjOk);
  EXPECT_EQ(run(), kProjectionDone);
  EXPECT_EQ(script_.overruns, 0);
  EXPECT_FLOAT_EQ(turn_, 89.99f);
  EXPECT_FLOAT_EQ(tilt_, 0.0f) << "3 - 5 is held at 0";
  EXPECT_FLOAT_EQ(+stored().Real91, 89.99f);
  EXPECT_FLOAT_EQ(+stored().Real87, 0.0f);
  EXPECT_FALSE(ProjectionPanelOpen());
}

TEST_F(ProjectionViewTest, HeldButtonRepeatsAfterHalfASecondThenEvery70Ms) {
  // Steps come at 0, 500, 570, 640, ... ms of holding.
  const struct {
    int holdMs;
    float turn;
  } cases[] = {{400, -75}, {535, -70}, {605, -65}, {1020, -35}, {3000, 89.99f}};
  for (const auto& c : cases) {
    // Stored anew for each case because the run before has saved its final angle.
    store(-80, 10, true);
    const auto [x, y] = At(true, kProjTurnRight);
    script_.hold(x, y, c.holdMs);
    click(true, kProjOk);
    EXPECT_EQ(run(), kProjectionDone) << c.holdMs;
    EXPECT_FLOAT_EQ(turn_, c.turn) << c.holdMs;
  }
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionViewTest, DockedEveryClickReturnsAndCancelKeepsWhatWasStored) {
  store(0, 30, false);
  // One click is queued for each run, as every docked click ends the call. The second run goes on
  // from the angle the first one stored.
  click(false, kProjTurnLeft);
  EXPECT_EQ(run(), kProjectionAngleChanged);
  EXPECT_TRUE(ProjectionPanelOpen());
  EXPECT_FLOAT_EQ(+stored().Real91, -5.0f);
  click(false, kProjTiltUp);
  EXPECT_EQ(run(), kProjectionAngleChanged);
  EXPECT_FLOAT_EQ(+stored().Real87, 35.0f);
  click(false, kProjCancel);
  EXPECT_EQ(run(), kProjectionCancel);
  EXPECT_FALSE(ProjectionPanelOpen());
  // Cancel closes the panel but does not undo the clicks before it, as each had already stored its
  // angle.
  EXPECT_FLOAT_EQ(+stored().Real91, -5.0f);
  EXPECT_FLOAT_EQ(+stored().Real87, 35.0f);
  // A right click cancels as well; OK while docked answers 92.
  script_.click(400, 300, 4);
  EXPECT_EQ(run(), kProjectionCancel);
  click(false, kProjOk);
  EXPECT_EQ(run(), kProjectionDoneDocked);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(ProjectionViewTest, LayoutAndZoomButtonsDockThePanel) {
  store(10, 20, true);
  // Docking the panel ends the call, so that the caller can redraw; the next click must use the
  // docked layout.
  click(true, kProjLayout);
  EXPECT_EQ(run(), kProjectionRedraw);
  EXPECT_EQ(+stored().Word115, 0);
  EXPECT_TRUE(ProjectionPanelOpen());
  // This click makes the panel float again without ending the call, so the zoom click of the same
  // run needs the floating position. Zoom then docks it once more.
  click(false, kProjLayout);
  click(true, kProjZoom);
  EXPECT_EQ(run(), kProjectionZoom);
  EXPECT_EQ(+stored().Word115, 0);
  EXPECT_TRUE(ProjectionPanelOpen()) << "a zoom without projection types stays open";
  // The position button cycles 0..3 and wraps.
  for (int i = 0; i < 4; ++i) {
    click(false, kProjPosition);
    EXPECT_EQ(run(), kProjectionAngleChanged);
    // Starting from the zeroed record, the four clicks store 1, 2, 3 and 0.
    EXPECT_EQ(+stored().RotationPanelOption, (i + 1) % 4);
  }
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
