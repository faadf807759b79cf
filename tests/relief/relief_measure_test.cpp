#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/view_toolbar.h"
#include "platform/message_texts.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_measure.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class MeasureDistanceTest : public ::testing::Test {
 public:
  MeasureDistanceTest() : screen_(1024, 768), script_(screen_) {
    CursorType = 4;
    folder_.copyFromProgramDir(kMessageTextFileName);
    WorkTop = 51;
    ViewRect = {0, 0, 51, 847, 767};
    PathBounds2D window{};
    window.max.x = 400;
    window.max.y = 300;
    SetWorldWindow(window);
  }
  static PathRecord2D World(int sx, int sy) {
    float x, y;
    ScreenToWorld(sx, sy, x, y);
    return PathRecord2D{0, x, y};
  }

 protected:
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
};

TEST_F(MeasureDistanceTest, TwoLeftClicksGiveTheirDistanceARightClickNone) {
  script_.Click(script_.now() + 50, 200, 300);
  script_.Move(script_.now() + 150, 250, 320);
  script_.Click(script_.now() + 250, 500, 400);
  const float d = MeasureDistance();
  PathRecord2D a = World(200, 300), b = World(500, 400);
  EXPECT_NEAR(d, std::hypot(double(b.x) - double(a.x), double(b.y) - double(a.y)), 1e-3);

  script_.Click(script_.now() + 50, 200, 300);
  script_.RightClick(script_.now() + 150, 600, 400);
  EXPECT_EQ(MeasureDistance(), 0.0f);
}

}  // namespace
}  // namespace pelo
