/*
 * Runs the view's cursor tracking without a user. A test sets the mouse position in globals, puts
 * bytes into the key buffer or queues window messages, then calls TrackViewCursor or one of the
 * wait functions and checks the globals and pixels left behind. Because that state is global, the
 * fixture gives every test the same layout, a box of 100 by 100 and cleared key, view and error
 * state. SoundMode and CursorRadiusPx lie outside the fixture, so the tests that change them set
 * them again at their end.
 */
#include "platform/view_tracking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/clock.h"
#include "host/messages.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/view_cursor.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::HeadlessScreen;

class ViewTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseViewLayout();
    SetWorldWindow(PathBounds2D{{0, 0, 0}, {0, 100, 100}});
    ErrorState = 0;
    ViewKey = 255;
    ViewState = 0;
    DisplayType = 0;
    CoordDisplayFlag = 0;
    ZoomEnabled = 1;
  }
  void Mouse(int x, int y, std::uint8_t keyFlags = 0) {
    MouseX = static_cast<std::int16_t>(x);
    MouseY = static_cast<std::int16_t>(y);
    MouseKeyFlags = keyFlags;
  }
  // An extended key arrives as two bytes, a 0 and then its scan code, so the order of the two puts
  // matters.
  void Extended(std::uint8_t scan) {
    KeyBufferPut(0);
    KeyBufferPut(scan);
  }
  // LastFitRect is the box asked for. The window on screen is wider, since it adds a margin and
  // follows the shape of the view.
  static double HalfWidth() { return (LastFitRect.max.x - LastFitRect.min.x) / 2.0; }
  static double CentreX() { return (LastFitRect.max.x + LastFitRect.min.x) / 2.0; }
  static double CentreY() { return (LastFitRect.max.y + LastFitRect.min.y) / 2.0; }

  HeadlessScreen screen;
};

// Letters come out in upper case. An extended key keeps its scan code (60, 72), becomes 128 plus a
// character (16 gives 128 + 'Q'), or gives 255 if it stands for nothing (200). Some keys also
// count as mouse buttons: 13 and 'o' as 2, 27 and 'n' as 4, and the latter two set ErrorState.
TEST_F(ViewTrackingTest, KeysBecomeKeyCodesAndSimulatedButtons) {
  struct Case {
    std::uint8_t first, second;  // second only for extended keys
    std::uint8_t key, buttons, ext;
    std::int32_t error;
  } cases[] = {
      {27, 0, 27, 4, 0, 1},        {'n', 0, 'N', 4, 0, 1},       {13, 0, 13, 2, 0, 0},
      {'o', 0, 'O', 2, 0, 0},      {'a', 0, 'A', 0, 0, 0},       {0, 60, 60, 1, 1, 0},
      {0, 63, 63, 8, 1, 0},        {0, 72, 72, 0, 1, 0},         {0, 16, 128 + 'Q', 0, 1, 0},
      {0, 50, 128 + 'M', 0, 1, 0}, {0, 120, 128 + '1', 0, 1, 0}, {0, 129, 128 + '0', 0, 1, 0},
      {0, 200, 255, 0, 1, 0},
  };
  Mouse(200, 200);
  for (const Case& c : cases) {
    // Keys 27 and 'n' leave ErrorState at 1, which would spoil the check of the next case.
    ErrorState = 0;
    KeyBufferPut(c.first);
    if (c.first == 0) KeyBufferPut(c.second);
    TrackViewCursor();
    EXPECT_EQ(ViewKey, c.key) << int(c.first) << " " << int(c.second);
    EXPECT_EQ(MouseButtons, c.buttons) << int(c.first) << " " << int(c.second);
    EXPECT_EQ(ViewExtKey, c.ext) << int(c.first) << " " << int(c.second);
    EXPECT_EQ(ErrorState, c.error) << int(c.first) << " " << int(c.second);
  }
  // With the key buffer empty the key goes back to 255, the value for no key.
  TrackViewCursor();
  EXPECT_EQ(ViewKey, 255);
}

// Half of 0.0024 is 0.0012. A zoom by 1.5 would make it 0.0008, so the limit of 0.001 takes over.
TEST_F(ViewTrackingTest, ZoomInStopsAtAHalfSizeOfOneThousandth) {
  WorldMinX = WorldMinY = 0;
  WorldMaxX = WorldMaxY = 0.0024f;
  CursorPoint = {0, 0.0012f, 0.0012f};
  Extended(65);  // F7
  TrackViewCursor();
  EXPECT_NEAR(HalfWidth(), 0.001, 1e-7);
  // The tracking uses up the zoom key itself, so its caller sees no key.
  EXPECT_EQ(ViewKey, 255);
  EXPECT_EQ(ViewState, 2);

  // The window is narrowed to the box just fitted, so that zooming out starts at a half width of
  // 0.001 and must give 0.0015.
  const double before = HalfWidth();
  WorldMinX = static_cast<float>(CentreX() - before);
  WorldMaxX = static_cast<float>(CentreX() + before);
  Extended(66);  // F8
  TrackViewCursor();
  EXPECT_NEAR(HalfWidth(), before * 1.5, 1e-7);
}

TEST_F(ViewTrackingTest, WheelZoomsAroundTheCursor) {
  Mouse(150, 300);
  TrackViewCursor();
  // CursorPoint is worked out from the mouse by the call above, and has to be copied before the
  // wheel moves the window.
  const PathRecord2D at = CursorPoint;
  const double half = (WorldMaxX - WorldMinX) / 2.0;
  WheelDelta = 120;
  TrackViewCursor();
  // The wheel step is cleared once used, or the next call would zoom again.
  EXPECT_EQ(WheelDelta, 0);
  EXPECT_NEAR(CentreX(), at.x, 1e-3);
  EXPECT_NEAR(CentreY(), at.y, 1e-3);
  EXPECT_NEAR(HalfWidth(), half / 1.5, 1e-3);
  // The mouse is put back on the point, a little below it.
  std::int32_t sx, sy;
  WorldToScreen32(at.x, at.y, sx, sy);
  EXPECT_EQ(screen.window().PointerX(), sx);
  EXPECT_EQ(screen.window().PointerY(), sy + 5);
}

TEST_F(ViewTrackingTest, ShiftAtTheLeftEdgePansOnlyWhileTheSheetLiesLeftOfTheWindow) {
  const PathBounds2D fitted = LastFitRect;
  Mouse(ViewRect.left + 1, 300);
  TrackViewCursor();
  // The unary plus hands the macro a value instead of a reference to the field itself.
  EXPECT_EQ(+LastFitRect.min.x, +fitted.min.x);  // no Shift, no panning
  // Key flag 4 is MK_SHIFT.
  Mouse(ViewRect.left + 1, 300, 4);
  TrackViewCursor();
  EXPECT_LT(+LastFitRect.min.x, +fitted.min.x);
  // Panning moves the box but must not change its width.
  EXPECT_NEAR(LastFitRect.max.x - LastFitRect.min.x, fitted.max.x - fitted.min.x, 1e-3);
  // A sheet wholly right of the window leaves nothing to pan to on the left.
  WorkArea = {{0, 500, 0}, {0, 600, 100}};
  const PathBounds2D panned = LastFitRect;
  Mouse(ViewRect.left + 1, 300, 4);
  TrackViewCursor();
  EXPECT_EQ(+LastFitRect.min.x, +panned.min.x);
}

TEST_F(ViewTrackingTest, GridSnapsTheCursorAndTheCrosshair) {
  GridStepX = GridStepY = 10;
  GridShown = 1;
  std::int32_t sx, sy;
  // 41 goes down to 40 and 58 goes up to 60, which tells rounding to the nearest step from cutting
  // off.
  WorldToScreen32(41, 58, sx, sy);
  Mouse(sx, sy);
  TrackViewCursor();
  EXPECT_FLOAT_EQ(+CursorPoint.x, 40);
  EXPECT_FLOAT_EQ(+CursorPoint.y, 60);
  WorldToScreen32(40, 60, sx, sy);
  EXPECT_EQ(CrossX, sx);
  EXPECT_EQ(CrossY, sy);
  EXPECT_EQ(CursorShown, 1);
  GridShown = 0;
}

TEST_F(ViewTrackingTest, CoordinateFieldAppearsWhileItsFlagIsNegative) {
  Mouse(200, 200);
  TrackViewCursor();
  const ColorRef field = MakeRgb(220, 220, 255);
  EXPECT_NE(screen.pixel(SidePanelX + 170, SidePanelRect.top + 8), field);
  HideCursor();
  CoordDisplayFlag = -1;
  TrackViewCursor();
  EXPECT_EQ(screen.pixel(SidePanelX + 170, SidePanelRect.top + 8), field);
  // The coordinate field does not reach the panel's left edge, where the pixel stays white.
  EXPECT_EQ(screen.pixel(SidePanelX, SidePanelRect.top + 8), MakeRgb(255, 255, 255));
}

TEST_F(ViewTrackingTest, CtrlBWritesAMarkIntoTheEventLog) {
  test::TempProgramFolder folder;
  test::writeFileBytes(kEventLogName, "");
  // Character code 2 is Ctrl+B.
  KeyBufferPut(2);
  TrackViewCursor();
  EXPECT_NE(test::readFileBytes(kEventLogName).find("***MARKE*** "), std::string::npos);
}

TEST_F(ViewTrackingTest, WaitYesNoByKeyOrButton) {
  // Keys typed before the question do not answer it.
  KeyBufferPut('j');
  // The answer is queued as a window message, not put into the key buffer, so it outlasts the
  // dropping of earlier keys.
  screen.window().QueueMessage(WM_CHAR, 'o');
  EXPECT_TRUE(WaitYesNo());
  screen.window().QueueMessage(WM_CHAR, 'x');
  EXPECT_FALSE(WaitYesNo());
  screen.window().QueueMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0);
  EXPECT_FALSE(WaitYesNo());
  screen.window().QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_TRUE(WaitYesNo());
  // The release is queued before the call, as nothing else would let the button go while
  // WaitMouseUp waits.
  screen.window().QueueMessage(WM_LBUTTONUP, 0, 0);
  WaitMouseUp();
  EXPECT_EQ(MouseButtons, 0);
}

TEST_F(ViewTrackingTest, WaitKeyOrTimeoutEndsOnTimeOrTakesTheKey) {
  const std::uint32_t start = HostTickCount();
  WaitKeyOrTimeout(50);
  EXPECT_GE(HostTickCount() - start, 50u);
  // A key that is already waiting ends the wait early and is taken out of the buffer. The time
  // still counts from the first start, the 50 ms included.
  KeyBufferPut('a');
  WaitKeyOrTimeout(1000);
  EXPECT_EQ(KeyBuffer.count, 0);
  EXPECT_LT(HostTickCount() - start, 1000u);
}

TEST_F(ViewTrackingTest, SoundModesOfTheFeedbackSounds) {
  struct Case {
    std::uint8_t mode;
    int beeps;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
  for (const Case& c : cases) {
    SoundMode = c.mode;
    // The screen's beep count runs on from case to case, so only the difference is compared.
    const int before = screen.beeps();
    SignalEvent();
    EXPECT_EQ(screen.beeps() - before, c.beeps) << int(c.mode);
  }
  SoundMode = 1;
}

// The table goes round in 40 steps: entry 10 is a quarter turn, 20 a half and 30 three quarters.
TEST_F(ViewTrackingTest, CursorCircleStartsAtTheRadiusAndGoesRound) {
  CursorRadiusPx = 10;
  BuildCursorCircle();
  EXPECT_EQ(CursorCircle[0].dx, 10);
  EXPECT_EQ(CursorCircle[0].dy, 0);
  EXPECT_EQ(CursorCircle[10].dx, 0);
  EXPECT_EQ(CursorCircle[10].dy, 10);
  EXPECT_EQ(CursorCircle[20].dx, -10);
  EXPECT_EQ(CursorCircle[30].dy, -10);
  CursorRadiusPx = 0;
}

}  // namespace
}  // namespace pelo
