/*
 * Tests panels that save the screen beneath them, their repaint slots, dragging, hit tests and the
 * scrolling banner. Opening a panel clamps its rectangle and stores the background, and closing
 * puts that picture back, so most tests end by comparing the screen with the pattern painted at
 * the start. Slots, cursor position and ErrorState are global, which is why the fixture resets
 * slots and error state before each test. Mouse moves are scheduled ahead on the script's clock,
 * and PanelDrag then plays them through.
 */
#include "dialogs/panels.h"

#include <gtest/gtest.h>

#include "dialogs/buttons.h"
#include "platform/error_state.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "tests/support/dialog_test_support.h"

namespace pelo {
namespace {

// Reads the whole view section, changes one field and writes it back, so the other settings
// survive. The settings image must be allocated before this is called.
void SetLogoAnimation(std::uint8_t on) {
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.LogoAnimation = on;
  ParPutRecord(kParViewSection, view);
}

class PanelsTest : public ::testing::Test {
 public:
  PanelsTest() : script_(screen_) {
    // The slot table outlives a test, and a slot left taken would shift the numbers expected in
    // the next one.
    PanelResetRepaintSlots();
    ErrorState = 0;
    CursorType = 4;
    test::DialogScript::PaintPattern();
    // The reference for every check that a closed panel left no trace.
    pattern_ = script_.Snapshot();
  }
  ~PanelsTest() override { PanelResetRepaintSlots(); }

  // Puts the left button down at (x, y) as a dialog loop would have seen it.
  void HoldAt(int x, int y) {
    script_.Move(script_.now(), x, y);
    script_.Press(script_.now(), x, y);
    TrackCursor();
  }

  // Must stay declared before script_, which is built on it.
  test::HeadlessScreen screen_;
  test::DialogScript script_;
  std::vector<ColorRef> pattern_;
};

TEST_F(PanelsTest, OpenClampsToTheScreenAndCloseRestoresIt) {
  struct Case {
    int x1, y1, x2, y2;
    int wantX1, wantY1, wantX2, wantY2;
    int savedLeft, savedTop;  // first column and row of the saved picture
  } cases[] = {
      {-20, 40, 200, 120, 0, 40, 200, 120, 0, 39},
      {500, -5, 700, 60, 500, 0, 639, 60, 499, 0},
      {100, 400, 300, 600, 100, 400, 300, 479, 99, 399},
  };
  for (const Case& c : cases) {
    Panel p;
    p.x1 = static_cast<std::int16_t>(c.x1);
    p.y1 = static_cast<std::int16_t>(c.y1);
    p.x2 = static_cast<std::int16_t>(c.x2);
    p.y2 = static_cast<std::int16_t>(c.y2);
    p.rows = static_cast<std::uint16_t>(LinesForHeight(c.y2 - c.y1) + 1);
    PanelOpen(p);
    EXPECT_EQ(p.x1, c.wantX1);
    EXPECT_EQ(p.y1, c.wantY1);
    EXPECT_EQ(p.x2, c.wantX2);
    EXPECT_EQ(p.y2, c.wantY2);
    // The client origin follows the clamped corner, not the requested one: the second case asks
    // for y1 = -5, gets 0, and so has clientY 38.
    EXPECT_EQ(p.clientX, c.wantX1 + 8);
    EXPECT_EQ(p.clientY, c.wantY1 + 38);
    EXPECT_EQ(p.repaintSlot, 255);
    ASSERT_NE(p.background, nullptr);
    // The saved picture begins one column left of the panel unless the screen edge prevents it.
    // The first case gives 200 - 0 + 1 = 201 columns, the second 639 - 499 + 1 = 141.
    EXPECT_EQ(p.background->width, c.wantX2 - c.savedLeft + 1);
    // Drawing over the area makes the comparison after closing meaningful.
    DrawButton(p.x1, p.y1, p.x2, p.y2, "Test");
    PanelClose(p);
    EXPECT_EQ(p.background, nullptr);
    EXPECT_EQ(test::DiffCount(script_.Snapshot(), pattern_), 0) << c.x1 << "," << c.y1;
    PanelClose(p);  // closing twice changes nothing
    EXPECT_EQ(test::DiffCount(script_.Snapshot(), pattern_), 0);
  }
}

// Lives outside the test because the repaint callback is a plain function without arguments.
int repaintCalls = 0;
void CountRepaint() {
  ++repaintCalls;
}

TEST_F(PanelsTest, SeventeenthRepaintPanelGetsNoSlotButStillOpens) {
  Panel panels[17];
  for (int i = 0; i < 17; ++i) {
    if (i == 16) {
      EXPECT_EQ(ErrorState, 0) << "the first sixteen take their slots quietly";
    }
    panels[i].x1 = static_cast<std::int16_t>(10 * i);
    panels[i].x2 = static_cast<std::int16_t>(10 * i + 40);
    panels[i].y1 = 100;
    panels[i].y2 = 131;
    panels[i].rows = 2;
    PanelOpenWithRepaint(CountRepaint, panels[i]);
  }
  for (int i = 0; i < 16; ++i) EXPECT_EQ(panels[i].repaintSlot, i);
  EXPECT_EQ(ErrorState, 1);
  Panel extra = panels[16];
  EXPECT_EQ(extra.repaintSlot, 255);
  EXPECT_NE(extra.background, nullptr);
  EXPECT_EQ(PanelRepaintSlots[3].x1, 30);
  EXPECT_EQ(PanelRepaintSlots[3].rows, 2);

  // A paint of the strip x 0..25 touches the panels that begin left of 25.
  PaintUpdateRect = {0, 90, 25, 140};
  repaintCalls = 0;
  RepaintPanels();
  // Panels 0, 1 and 2 begin at x = 0, 10 and 20, while panel 3 begins at 30 and is missed.
  EXPECT_EQ(repaintCalls, 3);

  // The panels overlap, so each saved picture contains parts of those opened before it. Closing in
  // any order but the reverse would put back pieces of panels already gone.
  for (int i = 16; i >= 0; --i) PanelCloseWithRepaint(panels[i]);
  for (const PanelRepaintSlot& s : PanelRepaintSlots) EXPECT_EQ(s.callback, nullptr);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), pattern_), 0);

  Panel none;
  none.x2 = 20;
  none.rows = 1;
  ErrorState = 0;
  // Without a callback no slot is taken either, and the error state is set although the table is
  // empty.
  PanelOpenWithRepaint(nullptr, none);
  EXPECT_EQ(none.repaintSlot, 255);
  EXPECT_EQ(ErrorState, 1);
  PanelCloseWithRepaint(none);
}

TEST_F(PanelsTest, DragByTheTitleStripMovesThePanelWithItsPixels) {
  Panel p;
  p.x1 = 100, p.y1 = 100, p.x2 = 300, p.y2 = 200, p.rows = 7;
  PanelOpenWithRepaint(CountRepaint, p);
  DrawButton(p.x1, p.y1, p.x2, p.y2, "Ziehen");
  // A point 50 right and 60 below the panel's corner, looked up again at the same offset after the
  // move.
  const ColorRef corner = screen_.pixel(150, 160);

  // Ten pixels below the top edge lies within the title strip. The pointer then goes from (150,
  // 110) to (180, 150), so the panel must move by 30 and 40.
  HoldAt(150, 110);
  script_.MoveHeld(script_.now() + 20, 170, 130);
  script_.MoveHeld(script_.now() + 40, 180, 150);
  script_.Release(script_.now() + 60, 180, 150);
  PanelDrag(p);
  EXPECT_EQ(p.x1, 130);
  EXPECT_EQ(p.y1, 140);
  EXPECT_EQ(p.x2, 330);
  EXPECT_EQ(p.y2, 240);
  EXPECT_EQ(p.clientX, 138);
  EXPECT_EQ(p.clientY, 178);
  // The slot has to follow the panel, or later paints would be tested against the old place.
  EXPECT_EQ(PanelRepaintSlots[p.repaintSlot].x1, 130);
  EXPECT_EQ(PanelRepaintSlots[p.repaintSlot].y1, 140);
  EXPECT_EQ(screen_.pixel(180, 200), corner);
  // The snapshot is stored row by row, 640 pixels to a row.
  EXPECT_EQ(screen_.pixel(110, 105), pattern_[105 * 640 + 110]) << "the old place is uncovered";

  // A press on the body below the strip, and a press released where it
  // started, leave the panel and its saved picture alone.
  for (int y : {p.y1 + 23, p.y1 + 5}) {
    // This is the handle of the saved picture, not a copy of its pixels, so the comparison below
    // shows whether the panel still holds the same one.
    const ScreenBitmap saved = p.background;
    HoldAt(200, y);
    script_.Release(script_.now() + 30, 200, y);
    PanelDrag(p);
    // Lets the scripted release arrive, so that the next pass starts with the button up.
    WaitMouseUp();
    EXPECT_EQ(p.x1, 130);
    EXPECT_EQ(p.y1, 140);
    EXPECT_EQ(p.background, saved);
  }
  PanelCloseWithRepaint(p);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), pattern_), 0);
}

TEST_F(PanelsTest, SnappedDragMovesByWholeCellsAndKeepsTheSavedBottomOnScreen) {
  Panel p;
  p.x1 = 80, p.y1 = 96, p.x2 = 239, p.y2 = 191, p.rows = 6, p.snap = 1;
  PanelOpen(p);
  HoldAt(100, 100);
  // The two pointer positions are rounded, not their difference: 113 - 100 is only 13 pixels, yet
  // the panel moves by 16.
  script_.MoveHeld(script_.now() + 20, 113, 121);
  script_.Release(script_.now() + 40, 113, 121);
  PanelDrag(p);
  // From (96, 96) to (112, 112) on the cell grid.
  EXPECT_EQ(p.x1, 96);
  EXPECT_EQ(p.y1, 112);

  HoldAt(100, 120);
  script_.MoveHeld(script_.now() + 20, 100, 470);
  script_.Release(script_.now() + 40, 100, 470);
  PanelDrag(p);
  // 479 rounded down to a whole line is 464, which the saved picture's
  // bottom y1 + 16 * rows may reach but not pass.
  EXPECT_EQ(p.y1 + 16 * p.rows, 464);
  EXPECT_EQ(p.y1 % 16, 0);
  PanelClose(p);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), pattern_), 0);
}

TEST_F(PanelsTest, MouseInRectCountsTheEdgesAndIgnoresTheEnabledByte) {
  // The leading 0 is the enabled byte, followed by the corners (10, 20) and (30, 40).
  const ClickArea area{0, 10, 20, 30, 40};
  struct Case {
    int x, y;
    bool in;
  } cases[] = {{10, 20, true},  {30, 40, true},  {9, 20, false},
               {31, 40, false}, {20, 19, false}, {20, 41, false}};
  for (const Case& c : cases) {
    CrossX = static_cast<std::int16_t>(c.x);
    CrossY = static_cast<std::int16_t>(c.y);
    EXPECT_EQ(MouseInRect(area), c.in) << c.x << "," << c.y;
    EXPECT_FALSE(MouseInRectClicked(area)) << "no button is down";
  }
}

TEST_F(PanelsTest, BannerStepsOncePerPeriodAndWrapsItsColumns) {
  ParImageAllocate();
  SetLogoAnimation(1);
  constexpr int kLast = 2;
  // Three columns, one pixel wide, in red 50, 100 and 150, so that a single pixel tells which
  // column was drawn where.
  for (int i = 0; i <= kLast; ++i) FillBoxRGB(i, 0, i, 9, MakeRgb(50 * (i + 1), 0, 0));
  auto columns = new ScreenBitmap[kLast + 2]();
  for (int i = 0; i <= kLast; ++i) SaveScreenArea(i, 0, i, 9, columns[i]);

  int phase = 0;
  std::uint32_t lastTick = 0;
  // Puts the clock well past the period of 40, counted from a last tick of 0.
  screen_.clock().Advance(1000);
  BannerScrollStep(100, kLast, 0, 40, phase, lastTick, columns);
  EXPECT_EQ(phase, 1);
  BannerScrollStep(100, kLast, 0, 40, phase, lastTick, columns);
  EXPECT_EQ(phase, 1) << "within the period nothing moves";
  EXPECT_EQ(screen_.pixel(101, 5), MakeRgb(50, 0, 0)) << "column 0 shifted right by one";

  phase = 0;
  int seen[3];
  for (int& s : seen) {
    screen_.clock().Advance(41);
    // A negative period runs the banner backwards at the same pace, so phase 0 wraps to 2 and then
    // falls to 1 and 0.
    BannerScrollStep(100, kLast, 0, -40, phase, lastTick, columns);
    s = phase;
  }
  EXPECT_EQ(seen[0], kLast);
  EXPECT_EQ(seen[1], kLast - 1);
  EXPECT_EQ(seen[2], kLast - 2);

  int single = 0;
  screen_.clock().Advance(41);
  // With one column the phase can only wrap onto itself.
  BannerScrollStep(200, 0, 0, 40, single, lastTick, columns);
  EXPECT_EQ(single, 0);
  EXPECT_EQ(screen_.pixel(200, 5), MakeRgb(50, 0, 0));

  SetLogoAnimation(0);
  BannerScrollEnd(100, kLast, 0, columns);
  EXPECT_NE(columns, nullptr) << "with the animation off the columns stay";
  SetLogoAnimation(1);
  // Takes the pointer by reference and sets it to null, so the array must not be used after this
  // call.
  BannerScrollEnd(100, kLast, 0, columns);
  EXPECT_EQ(columns, nullptr);
  EXPECT_EQ(screen_.pixel(102, 5), MakeRgb(150, 0, 0)) << "ends unshifted";
  ParImageFree();
}

}  // namespace
}  // namespace pelo
