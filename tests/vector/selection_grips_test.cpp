/*
 * Plays mouse drags on the grips of a selection and checks what becomes of its box and its file.
 * The fixture writes a 100 x 50 rectangle as the selection and shows its grips. Drag then scripts
 * the mouse, sets the cursor globals to match and calls HandleGripClick, whose effect is read from
 * SelectionBox and from the selection file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/element_extents.h"
#include "vector/selection_grips.h"
#include "vector/selection_state.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {
namespace {

using test::ReadPathRecords;
using test::WritePathRecords;

// One pixel per millimetre with the world origin 100 pixels inside the
// view's bottom-left corner.
class SelectionGripsTest : public ::testing::Test {
 protected:
  SelectionGripsTest() : screen_(640, 480), script_(screen_) {
    ParCheck();
    test::UseViewLayout();
    WorldMinX = -100;
    WorldMinY = -100;
    ScaleX = ScaleY = 1;
    // The upper limits are worked out from the view rectangle and the lower limits, so the view
    // layout and WorldMinX and WorldMinY must be set first.
    WorldMaxX = WorldMinX + (ViewRect.right - ViewRect.left);
    WorldMaxY = WorldMinY + (ViewRect.bottom - ViewRect.top);
    GripsEnabled = 1;
    UndoInit();
    WritePathRecords(kSelectionFileName, {{kPathPen, 4, 0, 0},
                                          {kPathMove, 0, 0, 0},
                                          {kPathDraw, 100, 0, 0},
                                          {kPathDraw, 100, 50, 0},
                                          {kPathDraw, 0, 50, 0}});
    SelectionActive = true;
    // Comes last because the grips depend on the scale, the window and the selection file set up
    // above.
    ShowSelectionGrips(SelectionGrips, SelectionBox);
  }
  ~SelectionGripsTest() override {
    // The destructor body runs before the members are destroyed, so the headless screen still
    // exists while the grips are erased.
    EraseTransformGrips();
    SelectionActive = false;
    MouseButtons = 0;
  }
  int Sx(float x) { return ViewRect.left + static_cast<int>(x - WorldMinX); }
  // Screen y grows downwards, so the distance is taken from the bottom edge: y = 50 is 150 pixels
  // above it.
  int Sy(float y) { return ViewRect.bottom - static_cast<int>(y - WorldMinY); }
  // Presses at the screen point of (x1, y1), drags to (x2, y2) and
  // releases; then lets the grips handle the press.
  bool Drag(int sx, int sy, float x2, float y2) {
    const auto t = script_.now();
    script_.Press(t, sx, sy);
    script_.MoveHeld(t + 20, Sx(x2), Sy(y2));
    script_.Release(t + 60, Sx(x2), Sy(y2));
    SleepMs(5);
    GetMouseButtons();
    // HandleGripClick is called directly, so the cross, the world point and the button state are
    // set by hand to agree with the scripted press.
    CrossX = static_cast<std::int16_t>(sx);
    CrossY = static_cast<std::int16_t>(sy);
    float x, y;
    ScreenToWorld(sx, sy, x, y);
    CursorPoint = PathRecord2D{0, x, y};
    MouseButtons = 2;
    return HandleGripClick();
  }
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
};

TEST_F(SelectionGripsTest, TopRightGripScalesWithTheSmallerFactor) {
  ASSERT_EQ(+SelectionGrips[kGripBox].present, 1);
  const GripRect g = SelectionGrips[kGripTopRight];
  // The grip starts one pixel outside the corner of the box.
  EXPECT_EQ(+g.left, Sx(100) + 1);
  EXPECT_EQ(+g.bottom, Sy(50) - 1);
  // The release point gives 150 / 100 = 1.5 in x and 60 / 50 = 1.2 in y. The smaller factor is
  // used for both, which makes the box 120 x 60 and keeps its proportions.
  ASSERT_TRUE(Drag(g.left, g.bottom, 150, 60));
  EXPECT_NEAR(+SelectionBox.min.x, 0, 1e-3);
  EXPECT_NEAR(+SelectionBox.min.y, 0, 1e-3);
  EXPECT_NEAR(+SelectionBox.max.x, 120, 1e-3);
  EXPECT_NEAR(+SelectionBox.max.y, 60, 1e-3);
  EXPECT_EQ(+ReadPathRecords(kSelectionFileName)[0].x, 4) << "the pen record keeps its x";
}

TEST_F(SelectionGripsTest, DragInsideTheBoxMovesAndDisabledGripsOnlyReport) {
  // The drag covers 10 to the right and 5 down, so the corner at (0, 0) goes to (10, -5). The pen
  // record would read 14 if it were moved like a point.
  ASSERT_TRUE(Drag(Sx(50), Sy(25), 60, 20));
  EXPECT_NEAR(+SelectionBox.min.x, 10, 1e-3);
  EXPECT_NEAR(+SelectionBox.min.y, -5, 1e-3);
  EXPECT_EQ(+ReadPathRecords(kSelectionFileName)[0].x, 4);

  GripsEnabled = 0;
  ShowSelectionGrips(SelectionGrips, SelectionBox);
  // The box now spans x from 10 to 110 and y from -5 to 45, so (50, 25) still lies inside it and
  // the press is reported as taken.
  ASSERT_TRUE(Drag(Sx(50), Sy(25), 90, 20));
  EXPECT_NEAR(+SelectionBox.min.x, 10, 1e-3) << "nothing moves";
  EXPECT_FALSE(Drag(Sx(300), Sy(25), 90, 20)) << "a press outside the box";
}

}  // namespace
}  // namespace pelo
