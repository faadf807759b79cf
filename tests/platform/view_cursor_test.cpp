/*
 * Checks the cursor figure that is drawn by XOR over the picture and the system pointer that goes
 * with it. Drawing the same figure twice restores the screen, so hiding is a second drawing at the
 * same place with the same shape. The tests therefore compare whole screen snapshots taken before,
 * during and after. CursorScreen prepares the view, a pattern under the cursor and the default
 * shapes; tests change these globals only after constructing it, since its constructor sets them
 * again.
 */
#include "platform/view_cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/drawing.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::HeadlessScreen;

struct CursorScreen : HeadlessScreen {
  CursorScreen() {
    ViewRect = {1, 40, 60, 600, 460};
    FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, MakeRgb(255, 255, 255));
    SetFillStyle(1, 274);
    // The box covers the point 120, 110 used below, so the erasing is also tested over a patterned
    // area and not just over white.
    DrawBox(100, 100, 180, 130);  // something under the cursor
    CrosshairPattern = 0xFFFF;
    CursorRadiusPx = 12;
    for (int k = 0; k < 40; ++k) {
      // Forty points lie 9 degrees apart on a circle of radius 12: k = 0 gives (12, 0), k = 5
      // gives (8, 8) and k = 10 gives (0, 12).
      const double a = k * std::numbers::pi / 20;
      CursorCircle[k] = {static_cast<std::int16_t>(std::lround(12 * std::cos(a))),
                         static_cast<std::int16_t>(std::lround(12 * std::sin(a)))};
    }
    BoxCursorHalfSize = 6;
  }
  std::vector<std::uint32_t> Snapshot() { return window().Screen().Pixels(); }
};

TEST(ViewCursorTest, DrawingTwiceAtOnePlaceLeavesTheScreenAsItWas) {
  struct Case {
    std::uint8_t type;
    std::uint16_t pattern;
  } cases[] = {{0, 0xFFFF}, {0, 0x3333}, {1, 0xFFFF}, {0, 0x7070}, {3, 0xFFFF}, {127, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " pattern " << c.pattern);
    CursorScreen screen;
    CrosshairPattern = c.pattern;
    CursorType = c.type;
    const auto before = screen.Snapshot();
    DrawCursorAt(120, 110);
    // Without this check, a cursor that draws nothing at all would pass the comparison after the
    // second call.
    EXPECT_NE(screen.Snapshot(), before);
    EXPECT_EQ(CursorShown, 1);
    DrawCursorAt(120, 110);
    EXPECT_EQ(screen.Snapshot(), before);
    // The program's own drawing state is untouched by the XOR figure.
    EXPECT_EQ(DrawDC->Rop2(), kRopCopyPen);
    EXPECT_EQ(DrawDC->Pen().color, MakeRgb(0, 0, 0));
  }
}

TEST(ViewCursorTest, HideErasesOnceAndOnlyWhatWasDrawn) {
  CursorScreen screen;
  const auto before = screen.Snapshot();
  CursorType = 1;
  DrawCursorAt(300, 200);
  const auto shown = screen.Snapshot();
  // Hiding has to repeat the figure that was drawn, not the one CursorType now names.
  CursorType = 3;  // a change of type before hiding must not leave the crosshair behind
  HideCursor();
  EXPECT_EQ(screen.Snapshot(), before);
  EXPECT_EQ(CursorShown, 0);
  // Nothing is shown any more, so this call must not draw; one more XOR would bring the figure
  // back.
  HideCursor();
  EXPECT_EQ(screen.Snapshot(), before);
  EXPECT_NE(shown, before);
}

TEST(ViewCursorTest, CrosshairCrossesTheRulers) {
  CursorScreen screen;
  // With both sizes at 0 the circle and the box cannot cover the pixels tested; only the long
  // lines remain.
  CursorRadiusPx = 0;
  BoxCursorHalfSize = 0;
  CursorType = 1;
  XorColor = 261;
  DrawCursorAt(300, 200);
  // The lines reach exactly 14 pixels past the left and top edges of the view, and the fifteenth
  // pixel is still white.
  EXPECT_EQ(screen.pixel(ViewRect.left - 14, 200), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(ViewRect.left - 15, 200), MakeRgb(255, 255, 255));
  EXPECT_EQ(screen.pixel(300, ViewRect.top - 14), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(300, ViewRect.top - 15), MakeRgb(255, 255, 255));
  EXPECT_EQ(screen.window().Pointer(), PointerShape::Hidden);
  XorColor = 257;
}

TEST(ViewCursorTest, OverTheMenuBarAndSidePanelNoCrossIsDrawnAndThePointerShows) {
  CursorScreen screen;
  CursorType = 0;
  const auto before = screen.Snapshot();
  // The menu bar above the top ruler, the side panel right of the view.
  for (auto [x, y] : {std::pair{300, 9}, std::pair{620, 200}}) {
    DrawCursorAt(x, y);
    EXPECT_EQ(screen.Snapshot(), before) << x << ", " << y;
    EXPECT_EQ(screen.window().Pointer(), PointerShape::Arrow);
    // Nothing was drawn at this place, so hiding must leave the picture alone; the next pass
    // compares it with the same snapshot.
    HideCursor();
  }
  // Back over the view the cross is drawn and the pointer hidden again.
  DrawCursorAt(300, 200);
  EXPECT_NE(screen.Snapshot(), before);
  EXPECT_EQ(screen.window().Pointer(), PointerShape::Hidden);
  HideCursor();
  EXPECT_EQ(screen.Snapshot(), before);
}

TEST(ViewCursorTest, PointerTypesSetTheSystemPointer) {
  struct Case {
    std::uint8_t type;
    PointerShape shape;
  } cases[] = {{2, PointerShape::Hidden},     {4, PointerShape::Arrow},   {5, PointerShape::Cross},
               {13, PointerShape::Cross},     {14, PointerShape::Relief}, {126, PointerShape::Help},
               {128 + 4, PointerShape::Arrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    CursorScreen screen;
    // Starts from a shape other than the expected one, so the case passes only if DrawCursorAt
    // really sets the pointer.
    screen.window().SetPointer(PointerShape::Help == c.shape ? PointerShape::Arrow
                                                             : PointerShape::Help);
    const auto before = screen.Snapshot();
    CursorType = c.type;
    DrawCursorAt(50, 50);
    EXPECT_EQ(screen.window().Pointer(), c.shape);
    EXPECT_EQ(screen.Snapshot(), before);
  }
  // Type 4 is not drawn, so hiding it only clears the flag.
  CursorScreen screen;
  CursorType = 4;
  DrawCursorAt(50, 50);
  HideCursor();
  EXPECT_EQ(CursorShown, 0);
}

}  // namespace
}  // namespace pelo
