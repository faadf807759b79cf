/*
 * Runs the rubber band rectangle with timed mouse and key events and checks both the returned box
 * and the pixels left on the screen. Events are queued ahead of each call with times counted from
 * the script's clock. The frame is drawn in XOR mode, so drawing the returned box once more must
 * bring back the snapshot taken before the test. Any difference that remains shows a frame left
 * behind or drawn elsewhere.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/drawing.h"
#include "platform/guide_lines.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"
#include "vector/ui/rubber_band.h"

namespace pelo {
namespace {

// One pixel per millimetre: the world window 0..400 x 0..300 fills the view.
class RubberBandTest : public ::testing::Test {
 protected:
  RubberBandTest() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParCheck();
    CursorType = 4;
    WorkTop = 51;
    // The view is 400 pixels wide and, from 51 to 351, 300 high, matching the world window below.
    // It is set before SetWorldWindow, which relates the two.
    ViewRect = {0, 0, 51, 400, 351};
    PathBounds2D window{};
    window.max.x = 400;
    window.max.y = 300;
    SetWorldWindow(window);
    savedGuides_ = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
    // Taken last, once the screen is set up, so that later differences come from the test itself.
    before_ = script_.Snapshot();
  }
  ~RubberBandTest() override {
    ParPutRecord(kParGuideLinesSection, savedGuides_);
    MouseButtons = 0;
  }
  // Expected corners go through the program's own conversion, so they carry the same rounding as
  // the result. World y grows upwards, so a smaller screen y gives a larger value.
  static PathRecord2D World(int sx, int sy) {
    float x = 0, y = 0;
    ScreenToWorld(sx, sy, x, y);
    return PathRecord2D{0, x, y};
  }
  // Changed pixels inside the view (the message area below it takes prompts).
  int Changed() const {
    const auto now = script_.Snapshot();
    int n = 0;
    for (int y = ViewRect.top; y <= ViewRect.bottom; ++y)
      for (int x = ViewRect.left; x <= ViewRect.right; ++x)
        n += now[y * 1024 + x] != before_[y * 1024 + x];
    return n;
  }
  // Drawing the same rectangle a second time in XOR mode restores the pixels under it, provided
  // the box matches the drawn frame exactly. The copy pen is set again for later drawing.
  void EraseFrame(const PathBounds2D& box) {
    SetDrawMode(kRopXorPen, XorColor);
    DrawWorldRect(box);
    SetCopyPen();
  }
  static void SetGuideX(float x) {
    ParGuideLines guides;
    std::memset(&guides, 0, sizeof guides);
    // Every slot of both axes must be marked unused, because the zeros left by memset would
    // otherwise read as coordinates.
    for (int i = 0; i < kGuideLineSlots; ++i) guides.X[i] = guides.Y[i] = kUnusedGuideLine;
    guides.X[0] = x;
    guides.Shown = guides.SnapSwitch = 1;
    ParPutRecord(kParGuideLinesSection, guides);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
  std::vector<ColorRef> before_;
  ParGuideLines savedGuides_{};
};

TEST_F(RubberBandTest, ClickThenTypedCornerIsOrderedAndStaysDrawn) {
  script_.Click(script_.now() + 50, 200, 150);
  std::uint64_t at = script_.now() + 150;
  // The keys come 20 ms apart. They name the second corner (10, 20), which is below and left of
  // the clicked one and so becomes the minimum.
  for (char c : std::string("10 20")) script_.Char(at += 20, c);
  // This click only confirms the typed corner; its own position does not appear in the box.
  script_.Click(at + 100, 300, 100);
  PathBounds2D box{};
  std::uint8_t ok = 0;
  RubberBandRectangle(box, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_FLOAT_EQ(+box.min.x, 10);
  EXPECT_FLOAT_EQ(+box.min.y, 20);
  EXPECT_FLOAT_EQ(+box.max.x, World(200, 150).x) << "the clicked corner becomes the maximum";
  EXPECT_FLOAT_EQ(+box.max.y, World(200, 150).y);
  EXPECT_GT(Changed(), 0) << "the frame stays on the screen";
  EraseFrame(box);
  EXPECT_EQ(Changed(), 0) << "the frame drawn while typing was removed, not left behind";
}

TEST_F(RubberBandTest, DraggedCornerSnapsToAGuide) {
  const PathRecord2D release = World(306, 100);
  // At one pixel per millimetre the guide is about 4 pixels left of the release point. The first
  // corner, some 200 pixels away, is not drawn to it.
  SetGuideX(release.x - 4);  // within the 10 pixel snap distance
  const std::uint64_t t = script_.now() + 50;
  script_.Move(t, 100, 300);
  script_.Press(t + 10, 100, 300);
  script_.MoveHeld(t + 300, 150, 250);
  script_.MoveHeld(t + 400, 306, 100);
  // Letting go of the button sets the second corner, so no second click is queued.
  script_.Release(t + 500, 306, 100);
  PathBounds2D box{};
  std::uint8_t ok = 0;
  RubberBandRectangle(box, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_FLOAT_EQ(+box.min.x, World(100, 300).x);
  EXPECT_FLOAT_EQ(+box.max.x, release.x - 4) << "the second corner lands on the guide";
  // No y guide is set, so the height is the plain position of the release.
  EXPECT_FLOAT_EQ(+box.max.y, World(100, 100).y);
  EraseFrame(box);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(RubberBandTest, CancelOrATooSmallRectangleLeavesNoFrame) {
  PathBounds2D box{};
  // Starts at 9 so that the 0 below must have been written by the call.
  std::uint8_t ok = 9;
  script_.RightClick(script_.now() + 50, 200, 150);
  RubberBandRectangle(box, ok);
  EXPECT_EQ(ok, 0) << "right click at the first corner";
  EXPECT_EQ(Changed(), 0);
  // Waits until the button is up, so that the cancelling click is not still held when the next
  // rectangle begins.
  WaitMouseUp();

  script_.Click(script_.now() + 50, 200, 150);
  script_.RightClick(script_.now() + 400, 300, 100);
  RubberBandRectangle(box, ok);
  EXPECT_EQ(ok, 0) << "right click at the second corner";
  EXPECT_EQ(Changed(), 0);
  WaitMouseUp();

  // Two complete clicks on one pixel make a rectangle without width or height, which is refused
  // like a cancel.
  script_.Click(script_.now() + 50, 250, 250);
  script_.Click(script_.now() + 400, 250, 250);
  RubberBandRectangle(box, ok);
  EXPECT_EQ(ok, 0) << "both corners on one point";
  EXPECT_EQ(Changed(), 0);
}

}  // namespace
}  // namespace pelo
