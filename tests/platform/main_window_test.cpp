/*
 * Runs the main window on a headless screen and checks creation, painting, resizing, picture
 * output and exit codes. Invalidate and ResizeClient leave an update rectangle, and PumpMessages
 * then delivers the paint. The paint calls the hooks, which leave their findings in globals for
 * the test to read, so the hooks must be set before the pump.
 */
#include "platform/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/drawing.h"
#include "platform/input.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::HeadlessScreen;

int repaints = 0;
int prePaintHeight = 0;
DeviceContext* repaintDC = nullptr;

// Records DrawDC at call time, because the window swaps that global just for the paint. It fills
// the whole screen, so that clipping shows in the pixels.
void CountingRepaint() {
  ++repaints;
  repaintDC = DrawDC;
  ViewState = 2;
  SetFillStyle(1, 512);
  DrawBox(0, 0, ScreenMaxX, ScreenMaxY);
}

struct PaintScreen : HeadlessScreen {
  PaintScreen() {
    repaints = 0;
    prePaintHeight = 0;
    RepaintHook = CountingRepaint;
    PrePaintHook = [](std::int16_t h) { prePaintHeight = h; };
  }
};

TEST(MainWindowTest, CreatedMaximisedWithAnEmptyPaletteOfTheProgramsSize) {
  HeadlessScreen screen(800, 600);
  std::int32_t mx = 0, my = 0;
  GetClientMax(mx, my);
  EXPECT_EQ(mx, 799);
  EXPECT_EQ(my, 599);
  ASSERT_NE(LogPalette, nullptr);
  EXPECT_EQ(LogPalette->version, 0x300);
  EXPECT_EQ(LogPalette->numEntries, PaletteMaxIndex + 1);
  EXPECT_EQ(GraphicsState, kGraphicsOpen);
  EXPECT_EQ(ScreenBitsPerPixel, 32);
  // The title goes in as DOS code page text and comes out as Latin-1: a-umlaut is 0x84 in one and
  // 0xE4 in the other.
  SetWindowTitle("PELO \x84");
  EXPECT_EQ(screen.window().Title(), "PELO \xE4");
}

TEST(MainWindowTest, PaintRunsTheRepaintHookOnThePaintContext) {
  PaintScreen screen;
  DeviceContext* mainDC = DrawDC;
  ViewState = 1;
  // Right and bottom are exclusive: the height is 70 - 20 = 50, and (109, 69) is the last pixel
  // painted.
  screen.window().Invalidate(HostRect{10, 20, 110, 70});
  PumpMessages();
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(prePaintHeight, 50);
  EXPECT_NE(repaintDC, mainDC);
  EXPECT_EQ(DrawDC, mainDC);  // put back
  EXPECT_EQ(ViewState, 2);
  // The paint context is clipped to the update rectangle.
  EXPECT_EQ(screen.pixel(10, 20), MakeRgb(24, 160, 238));
  EXPECT_EQ(screen.pixel(109, 69), MakeRgb(24, 160, 238));
  EXPECT_NE(screen.pixel(110, 69), MakeRgb(24, 160, 238));
  EXPECT_TRUE(RectInPaintArea(100, 60, 200, 200));
  EXPECT_FALSE(RectInPaintArea(110, 60, 200, 200));  // strict comparisons
  EXPECT_TRUE(screen.window().UpdateRect().Empty());
}

TEST(MainWindowTest, PaintsThatAreNotRepaintedDoNotComeBack) {
  // The first two areas are just 2 pixels wide or high. Even without a repaint the update
  // rectangle must be emptied, or the paint request would repeat.
  struct Case {
    const char* name;
    HostRect area;
    std::uint8_t displayType;
    bool open;
  } cases[] = {
      {"narrow", {10, 10, 12, 100}, 0, true},
      {"low", {10, 10, 100, 12}, 0, true},
      {"display type 254", {10, 10, 100, 100}, 254, true},
      {"context not open", {10, 10, 100, 100}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintScreen screen;
    DisplayType = c.displayType;
    if (!c.open) GraphicsState = kGraphicsNotOpen;
    screen.window().Invalidate(c.area);
    PumpMessages();  // would not return if the request repeated
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(screen.window().UpdateRect().Empty());
    GraphicsState = kGraphicsOpen;
    DisplayType = 0;
  }
}

TEST(MainWindowTest, ResizeKeepsThePictureAndAsksForAWholePaint) {
  PaintScreen screen;
  // With no hook to redraw it, the old picture survives only if the resize itself carries the
  // pixels over.
  RepaintHook = nullptr;
  FillBoxRGB(5, 5, 9, 9, MakeRgb(1, 2, 3));
  screen.window().ResizeClient(700, 500);
  EXPECT_EQ(screen.pixel(7, 7), MakeRgb(1, 2, 3));
  EXPECT_EQ(screen.window().UpdateRect().Width(), 700);
  RepaintHook = CountingRepaint;
  PumpMessages();
  EXPECT_EQ(repaints, 1);
}

TEST(MainWindowTest, WritesTheFramebufferAsAPicture) {
  HeadlessScreen screen(40, 30);
  FillBoxRGB(0, 0, 39, 29, MakeRgb(255, 0, 0));
  const std::string path = testing::TempDir() + "main_window_test.bmp";
  ASSERT_TRUE(screen.window().WritePicture(path));
  // A 54-byte header, then 30 rows of 40 * 3 = 120 bytes; 120 is a multiple of 4, so rows need no
  // padding.
  EXPECT_EQ(std::filesystem::file_size(path), 54u + 30 * 120);
  std::filesystem::remove(path);
}

TEST(MainWindowDeathTest, FailuresToOpenTheWindowEndTheProgram) {
  // The threadsafe style runs the test binary again for the child, which keeps the backend flags
  // and the exit out of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        UseHeadlessBackend().registerSucceeds = false;
        CreateMainWindow(0, 2);
      },
      testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        UseHeadlessBackend().createSucceeds = false;
        CreateMainWindow(0, 2);
      },
      testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        HeadlessScreen screen;
        ExitProgram();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pelo
