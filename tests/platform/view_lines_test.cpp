#include "platform/view_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/platform/view_test_support.h"

namespace pelo {
namespace {

using test::HeadlessScreen;

// The direct lines must put the very pixels the context's own lines put,
// in copy and XOR mode and wherever the clip cuts them.
TEST(ViewLinesTest, DirectLinesMatchTheContextsLines) {
  HeadlessScreen screen;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coord(-700, 1300);
  std::vector<std::pair<HostPoint, HostPoint>> lines;
  for (int i = 0; i < 300; ++i)
    lines.push_back(
        {{coord(random) / 2, coord(random) / 2}, {coord(random) / 2, coord(random) / 2}});
  lines.push_back({{5, 5}, {5, 5}});
  lines.push_back({{639, 0}, {641, 0}});
  for (int rop : {kRopCopyPen, kRopXorPen}) {
    for (bool clipped : {false, true}) {
      auto draw = [&](bool direct) {
        screen.window().Screen().Fill(0x00123456);
        SetViewPort(clipped ? 100 : 0, clipped ? 80 : 0, clipped ? 400 : ScreenMaxX,
                    clipped ? 300 : ScreenMaxY);
        SetColorRGB(MakeRgb(200, 30, 90));
        SetRop(rop);
        for (const auto& [a, b] : lines) {
          ScreenMoveTo(a.x, a.y);
          if (direct)
            ViewLineTo(b.x, b.y);
          else
            DrawDC->LineTo(b.x, b.y);
        }
        return screen.window().Screen().Pixels();
      };
      EXPECT_EQ(draw(true), draw(false)) << rop << " " << clipped;
    }
  }
  ViewportFull();
  SetCopyPen();
}

TEST(ViewLinesTest, PolylineStaysInsideItsClipRectangle) {
  HeadlessScreen screen;
  screen.window().Screen().Fill(0);
  SetColorRGB(MakeRgb(255, 255, 255));
  const ScreenPoint points[] = {{-50, 10}, {300, 10}, {300, 200}, {-50, 200}};
  ViewPolyline(points, 4, 20, 30, 50, 40, 200, 150);
  int inside = 0;
  for (int y = 0; y <= ScreenMaxY; ++y)
    for (int x = 0; x <= ScreenMaxX; ++x)
      if (screen.pixel(x, y) != MakeRgb(0, 0, 0)) {
        EXPECT_TRUE(x >= 50 && x <= 200 && y >= 40 && y <= 150) << x << "," << y;
        ++inside;
      }
  // The top line at y = 40 and the right one at x = 320 (cut away).
  EXPECT_EQ(inside, 151);
}

}  // namespace
}  // namespace pelo
