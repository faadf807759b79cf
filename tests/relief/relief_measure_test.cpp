/*
 * Runs the distance measurement against a headless screen with scripted mouse and key events.
 * Events are queued with future times first; the measuring call then takes them from its own input
 * loop and returns the distance, or 0 when it is broken off. Screen points are turned into world
 * points by the same mapping the view uses, so the window set in the fixture must be in place
 * before either side is computed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/view_toolbar.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/ui/relief_measure.h"
#include "tests/support/dialog_test_support.h"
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
  // The script holds on to the screen, so the screen has to be declared, and thus built, before
  // it.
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

  // Times count from the script's present clock, which has moved on during the first measurement.
  script_.Click(script_.now() + 50, 200, 300);
  script_.RightClick(script_.now() + 150, 600, 400);
  EXPECT_EQ(MeasureDistance(), 0.0f);
}

// A zoom while the rubber line follows the cursor redraws the view and
// wipes the line; ending with Esc then leaves the view as the zoom drew it,
// with only the first point's marker drawn again.
TEST_F(MeasureDistanceTest, AZoomDuringTheRubberLineLeavesNoLineBehindAfterEsc) {
  constexpr ColorRef kBack = MakeRgb(10, 20, 30);
  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBack);
  DisplayType = 0;
  // The hook is global; the destructor clears it however the test ends, so later tests do not call
  // into this one.
  struct Restore {
    ~Restore() { ZoomRedrawHook = nullptr; }
  } restore;
  int zooms = 0;
  // The hook captures nothing, so it reaches the local counter through a static pointer.
  static int* zoomCount = nullptr;
  zoomCount = &zooms;
  ZoomRedrawHook = [] {
    ++*zoomCount;
    FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, MakeRgb(10, 20, 30));
  };
  const std::uint64_t at = script_.now();
  script_.Click(at + 50, 200, 300);
  script_.Move(at + 150, 500, 400);
  script_.Key(at + 250, VK_F1 + 6, 65);  // F7
  // This move after the zoom makes the line follow the cursor on the fresh view, so Esc has a new
  // line to remove.
  script_.Move(at + 400, 520, 420);
  script_.Char(at + 500, 27);
  EXPECT_EQ(MeasureDistance(), 0.0f);
  EXPECT_EQ(zooms, 1);
  int left = 0;
  for (int y = ViewRect.top; y <= ViewRect.bottom; ++y)
    for (int x = ViewRect.left; x <= ViewRect.right; ++x)
      if (std::abs(x - 200) > 8 || std::abs(y - 300) > 8) left += screen_.pixel(x, y) != kBack;
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace pelo
