/*
 * Runs the view navigator and the rotation dialog with timed clicks on a 1024 x 768 screen and
 * checks the answers they give. The fixture draws the toolbar and keeps a snapshot of the screen;
 * after a dialog closes, the picture is compared with it, and a difference of 0 pixels means that
 * the background was put back. The clicks carry times counted from the script's clock, so they are
 * queued before the dialog that takes them is called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/view_toolbar.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class ViewDialogsTest : public ::testing::Test {
 public:
  ViewDialogsTest() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    CursorType = 4;
    WorkTop = 51;
    DrawToolbar();
    before_ = script_.Snapshot();
  }
  // Clicks the middle of each area in turn, far enough apart for the
  // dialog's pauses.
  void ClickAreas(std::initializer_list<ClickArea> areas) {
    std::uint64_t at = script_.now() + 50;
    for (const ClickArea& a : areas) {
      script_.Click(at, (a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
      at += 500;
    }
  }
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
  std::vector<ColorRef> before_;
};

TEST_F(ViewDialogsTest, NavigatorAnswersWithTheNumberOfItsButton) {
  // The nine buttons stand 40 pixels apart in rows of three: i = 4 is at c + 60, 174 and answers
  // 5. Four more below answer 10 to 13. The close area and a right click answer 0.
  const int c = 1023 - 136;
  struct Case {
    int x, y;
    bool right;
    int choice;
  };
  std::vector<Case> cases = {{1023 - 149 + 145 - 14, 95, false, 0}, {500, 500, true, 0}};
  for (int i = 0; i < 9; ++i)
    cases.push_back({c + 20 + 40 * (i % 3), 134 + 40 * (i / 3), false, i + 1});
  for (int i = 0; i < 4; ++i) cases.push_back({c + 60, 254 + 40 * i, false, 10 + i});
  for (const Case& k : cases) {
    if (k.right)
      script_.RightClick(script_.now() + 50, k.x, k.y);
    else
      script_.Click(script_.now() + 50, k.x, k.y);
    // 99 is no answer of the panel, so a choice that was never set shows up.
    std::uint8_t choice = 99;
    ViewNavigatorPanel(choice);
    EXPECT_EQ(choice, k.choice) << k.x << "," << k.y;
    // Waits for the button to be released, so that the next case does not start with it held down.
    WaitMouseUp();
    EXPECT_EQ(test::DiffCount(script_.Snapshot(), before_), 0);
  }
}

TEST_F(ViewDialogsTest, RotationStepsAreClampedAndKeptAfterCancel) {
  Panel panel;
  ClickArea a[15];
  ViewRotationDialogLayout(false, panel, a);

  float xy = 0, yz = 20;
  std::uint8_t projection = 0, mode = 0, result = 0;
  // A step is 5 degrees: four clicks take yz from 20 to 0, and the other six have to leave it
  // there. a[9] accepts with result 2.
  ClickAreas({a[7], a[7], a[7], a[7], a[7], a[7], a[7], a[7], a[7], a[7], a[9]});
  ViewRotationDialog(xy, yz, projection, mode, result);
  EXPECT_EQ(result, 2);
  EXPECT_FLOAT_EQ(yz, 0);
  EXPECT_FLOAT_EQ(xy, 0);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), before_), 0);

  // Twenty steps would make 100 degrees, but xy stops at 89.99. The right click ends with result 3
  // and the angle is kept all the same.
  std::vector<ClickArea> clicks(20, a[5]);
  std::uint64_t at = script_.now() + 50;
  for (const ClickArea& k : clicks) {
    script_.Click(at, (k.x1 + k.x2) / 2, (k.y1 + k.y2) / 2);
    at += 500;
  }
  script_.RightClick(at, 5, 5);
  ViewRotationDialog(xy, yz, projection, mode, result);
  EXPECT_EQ(result, 3);
  EXPECT_FLOAT_EQ(xy, 89.99f);

  // a[4] moves the mode on by one; a[0] steps both angles, xy down and yz up.
  ClickAreas({a[4], a[0]});
  script_.RightClick(script_.now() + 1500, 5, 5);
  ViewRotationDialog(xy, yz, projection, mode, result);
  EXPECT_EQ(result, 3);
  EXPECT_FLOAT_EQ(xy, 85) << "one step left from 89.99, rounded to whole degrees";
  EXPECT_FLOAT_EQ(yz, 5);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), before_), 0);
}

TEST_F(ViewDialogsTest, ProjectionRowChoosesTheProjection) {
  Panel panel;
  ClickArea a[15];
  // The areas are asked for with the projection row, which goes with the start projection 1; the
  // test above pairs false with projection 0.
  ViewRotationDialogLayout(true, panel, a);
  float xy = -10, yz = 30;
  std::uint8_t projection = 1, mode = 3, result = 0;
  ClickAreas({a[13], a[4], a[10]});
  ViewRotationDialog(xy, yz, projection, mode, result);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(projection, 3);
  EXPECT_EQ(mode, 0) << "the position mode wraps from 3 to 0";
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), before_), 0);
}

}  // namespace
}  // namespace pelo
