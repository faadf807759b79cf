// The one test that needs a real X server (scripts/test starts Xvfb): the
// main window through the SDL2 backend, checked against a screenshot of the
// whole display read back through Xlib.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/sdl_backend.h"
#include "host/window.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
// Xlib last: its macros (None, Bool, Status) break the headers before it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pelo {
namespace {

// A copy of the display's pixels, three bytes each, row by row from the top left. With a width of
// 10, At(2, 1) starts at byte (1 * 10 + 2) * 3 = 36. At checks no bounds, so callers compare sizes
// first.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  ColorRef At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return MakeRgb(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
};

// Reads the whole screen through Xlib, as a second client of the server.
bool TakeScreenshot(Screenshot& shot) {
  // A connection of its own, so the pixels come from the server and not from the window's own
  // framebuffer.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes a;
  bool ok = XGetWindowAttributes(display, root, &a) != 0;
  // The root window is read, so positions in the shot are screen positions. On failure shot keeps
  // its former contents.
  XImage* img = ok ? XGetImage(display, root, 0, 0, static_cast<unsigned>(a.width),
                               static_cast<unsigned>(a.height), AllPlanes, ZPixmap)
                   : nullptr;
  if (img) {
    shot.width = a.width;
    shot.height = a.height;
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    std::size_t i = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        // Red is taken from bits 16 to 23, green from 8 to 15, blue from 0 to 7: 0x18A0EE gives
        // 24, 160, 238.
        const unsigned long p = XGetPixel(img, x, y);
        shot.rgb[i++] = static_cast<unsigned char>((p >> 16) & 0xFF);
        shot.rgb[i++] = static_cast<unsigned char>((p >> 8) & 0xFF);
        shot.rgb[i++] = static_cast<unsigned char>(p & 0xFF);
      }
    XDestroyImage(img);
  }
  XCloseDisplay(display);
  return img != nullptr;
}

// Handles messages until ms have passed. Present comes after the loop, even for 0 ms, so what was
// drawn before the call is handed over before a screenshot follows.
void PumpFor(int ms) {
  const std::uint64_t end = Clock().NowMs() + static_cast<std::uint64_t>(ms);
  while (Clock().NowMs() < end) {
    PumpMessages();
    MainWindow->WaitMessage(10);
  }
  MainWindow->Present();
}

TEST(MainWindowXvfb, PrimitivesShowInAScreenshotOfTheDisplay) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test starts Xvfb)";

  HostSelectBackend(MakeSdlBackend());
  CreateMainWindow(0, 2);
  ASSERT_NE(MainWindow, nullptr);
  GetClientMax(ScreenMaxX, ScreenMaxY);
  OpenDrawingContext();
  ViewportFull();
  PumpFor(200);  // mapped, first paint handled

  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, MakeRgb(255, 255, 255));
  SetFillStyle(1, 512);
  DrawBox(20, 20, 120, 80);
  SetColor(274);
  DrawLine(20, 100, 300, 160);
  DrawEllipseOutline(150, 20, 250, 90);
  SetFillStyle(8, 272);
  DrawBox(320, 20, 400, 90);
  SetColor(274);
  TextOutStd(20, 200, "PELO \x84");
  TextOutSmall(20, 230, "Werkzeug");
  PumpFor(300);

  const Framebuffer& fb = MainWindow->Screen();
  const HostPoint origin = MainWindow->ClientOrigin();
  Screenshot shot;
  // -1 means not compared yet: it lets the loop start and can't pass for a match.
  int mismatches = -1;
  for (int attempt = 0; attempt < 10 && mismatches != 0; ++attempt) {
    ASSERT_TRUE(TakeScreenshot(shot));
    // The client area must end inside the shot, or At would read past its rows.
    ASSERT_GE(shot.width, origin.x + fb.Width());
    ASSERT_GE(shot.height, origin.y + fb.Height());
    mismatches = 0;
    for (int y = 0; y < fb.Height(); ++y) {
      for (int x = 0; x < fb.Width(); ++x) {
        // Each differing pixel adds 1.
        mismatches += shot.At(origin.x + x, origin.y + y) != PixelToColorRef(fb.Pixel(x, y));
      }
    }
    // The display may lag behind the framebuffer, so a mismatch gets another 200 ms and a new
    // shot, up to ten times.
    if (mismatches != 0) PumpFor(200);
  }
  EXPECT_EQ(mismatches, 0);
  // Fixed colours catch what the comparison can't, a framebuffer wrong in the same way as the
  // display: here the middle of the first box, then the line's starting point.
  EXPECT_EQ(shot.At(origin.x + 70, origin.y + 50), MakeRgb(24, 160, 238));
  EXPECT_EQ(shot.At(origin.x + 20, origin.y + 100), MakeRgb(0, 0, 0));

  CloseDrawingContext();
  MainWindow->Destroy();
}

}  // namespace
}  // namespace pelo
