/*
 * Draws small path files into a headless screen and compares single pixels with the expected
 * colour. Draw writes the records to P.TMP and passes that file to DrawPathFile, and At turns a
 * world point into the pixel to inspect. The test parameter is ORed into the drawing flags, so the
 * same case runs over both drawing paths. View layout, pen mode, colours and ErrorState are
 * globals, so SetUp sets several of them and some tests put values back at their end.
 */
#include "platform/path_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/pen_colors.h"
#include "platform/settings_defaults.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::Drawn;
using test::HeadlessScreen;
using test::Rec;

TEST(PenColorsTest, PenNumbersFoldIntoTheTableOf27) {
  WorkAreaColor = 511;
  struct Case {
    int pen;
    ColorCode code;
  } cases[] = {{0, 8},   {27, 8},  {50, 8},  {49, 27}, {22, 27}, {1, 6},  {4, 1},
               {10, 13}, {11, 16}, {26, 31}, {77, 8},  {-1, 6},  {-27, 8}};
  // The sign is dropped and the remainder by 27 picks the entry: 49 gives 22 and so code 27, 77
  // gives 23 and so code 8, and -1 reads as pen 1.
  for (const Case& c : cases) EXPECT_EQ(PenColorIndex(c.pen), c.code) << c.pen;
  WorkAreaColor = kColorBlack;
  // On a black work area pen 0 changes from code 8 to 7. WorkAreaColor is shared, so it is put
  // back afterwards.
  EXPECT_EQ(PenColorIndex(0), 7);
  WorkAreaColor = 511;
}

TEST(PenColorsTest, RgbToPenColorUndoesPenColorToRgb) {
  for (int pen : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
    EXPECT_EQ(RgbToPenColor(PenColorToRGB(pen)), pen) << pen;
  EXPECT_EQ(RgbToPenColor(PenColorToRGB(4)), 6);  // pen 4 shares dark red with pen 6
  EXPECT_EQ(RgbToPenColor(0), 0);
  EXPECT_EQ(RgbToPenColor(0x123456), 15);
  PathRecord colour = Rec(kPathTool151, 0, 0);
  colour.setZInt(0x0000FF);  // red in the low byte
  // The RGB value travels in the z bytes of a kPathTool151 record. The same bytes under a draw
  // record are a plain height and give index 0.
  EXPECT_EQ(RecordColorIndex(colour), 12);
  colour.type = kPathDraw;
  EXPECT_EQ(RecordColorIndex(colour), 0);
  EXPECT_EQ(PenTextColor(10), kColorBlack);  // code 13, magenta
  EXPECT_EQ(PenTextColor(1), 15);
}

// Path files drawn at one pixel per unit in a window 0..40 by 0..30; the
// fast path and the record-by-record path (forced by flag 1) give the same
// picture.
class DrawPathFileTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    test::UseViewLayout(false, false);
    WorkArea = {{0, 0, 0}, {0, 40, 30}};
    SetWorldWindow(PathBounds2D{{0, 5, 5}, {0, 5, 5}});
    ErrorState = 0;
  }
  // Nothing here clears the view, so a test that draws twice must use a fresh y for the second
  // picture.
  void Draw(const std::vector<PathRecord>& records, int flags = 0, ColorCode color = 12) {
    test::writeFileBytes("P.TMP", test::PathFileBytes(records));
    DrawPathFile("P.TMP", kRopCopyPen, color, flags | GetParam());
  }
  ColorRef At(float x, float y) {
    std::int32_t sx, sy;
    WorldToScreen32(x, y, sx, sy);
    return screen.pixel(sx, sy);
  }

  test::TempProgramFolder folder;
  HeadlessScreen screen;
};

TEST_P(DrawPathFileTest, FileOfExactlyTwoBlocksIsDrawnWhole) {
  std::vector<PathRecord> records{Rec(kPathMove, 0, 1)};
  // 9999 draws back and forth along y = 1, then the last one up to y = 20.
  for (int i = 1; i < 9999; ++i) records.push_back(Rec(kPathDraw, i % 2 ? 0.f : 10.f, 1));
  // This last record is alone in reaching (10, 15). If the final record of the second full block
  // were lost, that pixel would stay unpainted.
  records.push_back(Rec(kPathDraw, 10, 20));
  ASSERT_EQ(records.size(), 10000u);
  Draw(records);
  EXPECT_EQ(At(5, 1), Drawn(12));
  EXPECT_EQ(At(10, 15), Drawn(12));
  EXPECT_EQ(ErrorState, 0);
}

TEST_P(DrawPathFileTest, PenRecordsChangeTheColourWithinTheirRange) {
  PenMaxIndex = 15;
  Draw({Rec(kPathMove, 0, 2), Rec(kPathDraw, 10, 2), Rec(kPathPen, 51, 0), Rec(kPathDraw, 20, 2),
        Rec(kPathPen, 40, 0), Rec(kPathDraw, 30, 2), Rec(kPathPen, 2, 0), Rec(kPathDraw, 39, 2)});
  EXPECT_EQ(At(5, 2), Drawn(12));
  EXPECT_EQ(At(15, 2), Drawn(12));                 // pen 51: no change
  EXPECT_EQ(At(25, 2), Drawn(PenColorIndex(15)));  // pen 40 lowered to 15
  EXPECT_EQ(At(35, 2), Drawn(PenColorIndex(2)));
}

TEST_P(DrawPathFileTest, AFileThatBeginsWithADrawStartsAtTheOrigin) {
  Draw({Rec(kPathDraw, 20, 20)});
  EXPECT_EQ(At(10, 10), Drawn(12));
}

TEST_P(DrawPathFileTest, FlagsIgnorePenAndColourRecords) {
  PathRecord colour = Rec(kPathTool151, 0, 0);
  colour.setZInt(0x00FF00);
  Draw({Rec(kPathMove, 0, 2), Rec(kPathPen, 2, 0), colour, Rec(kPathDraw, 10, 2)},
       kDrawIgnorePens | kDrawIgnoreColors);
  EXPECT_EQ(At(5, 2), Drawn(12));
  // Without the flags the same colour record takes effect: 0x00FF00 is green, code 10. The line
  // lies at y = 4 because the one at y = 2 is still on the screen.
  Draw({Rec(kPathMove, 0, 4), colour, Rec(kPathDraw, 10, 4)});
  EXPECT_EQ(At(5, 4), Drawn(10));
}

TEST_P(DrawPathFileTest, NegativeMoveContourIsOverdrawnDashedInTheWorkAreaColour) {
  Draw({Rec(kPathMove, 0, 3, -4), Rec(kPathDraw, 39, 3), Rec(kPathMove, 0, 6),
        Rec(kPathDraw, 39, 6)});
  // Pixels along y = 3 must show both colours, the contour's own 12 and the dashes laid over it.
  // The second contour begins with a move at z = 0 and must stay solid, so the dashing ends with
  // its contour.
  int solid = 0, dashes = 0;
  for (int x = 0; x < 39; ++x) {
    solid += At(static_cast<float>(x), 3) == Drawn(12);
    dashes += At(static_cast<float>(x), 3) == Drawn(WorkAreaColor);
    EXPECT_EQ(At(static_cast<float>(x), 6), Drawn(12)) << x;
  }
  EXPECT_GT(solid, 10);
  EXPECT_GT(dashes, 10);
}

TEST_P(DrawPathFileTest, MovesAsLinesJoinTheContoursInColourSeven) {
  if (GetParam() != 0) GTEST_SKIP() << "the flag always draws record by record";
  Draw(
      {Rec(kPathMove, 0, 2), Rec(kPathDraw, 10, 2), Rec(kPathMove, 10, 20), Rec(kPathDraw, 20, 20)},
      kDrawMovesAsLines);
  EXPECT_EQ(At(5, 2), Drawn(12));
  EXPECT_EQ(At(10, 10), Drawn(7));
  EXPECT_EQ(At(15, 20), Drawn(12));
  EXPECT_EQ(At(5, 11), ViewFillRGB);  // nothing from the origin to the first move
}

TEST_P(DrawPathFileTest, EscBetweenBlocksAsksAndStops) {
  if (GetParam() == 0) ViewState = 1;  // the fast path looks only during a redraw
  test::MessageBoxCapture boxes;
  std::vector<PathRecord> records{Rec(kPathMove, 0, 1)};
  // The move and these 4999 draws make exactly 5000 records, so the contour at y = 20 falls into
  // the second block, which must not be drawn after Esc.
  for (int i = 1; i < 5000; ++i) records.push_back(Rec(kPathDraw, 10, 1));
  records.push_back(Rec(kPathMove, 0, 20));
  records.push_back(Rec(kPathDraw, 30, 20));
  KeyBufferPut(27);
  Draw(records);
  ViewState = 0;
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Exit J/N?"});
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(At(5, 1), Drawn(12));
  EXPECT_NE(At(15, 20), Drawn(12));
}

TEST_P(DrawPathFileTest, XorDrawingTwiceLeavesTheViewAsItWas) {
  const std::vector<PathRecord> records{Rec(kPathMove, 0, 3), Rec(kPathDraw, 30, 3),
                                        Rec(kPathDraw, 30, 20)};
  test::writeFileBytes("P.TMP", test::PathFileBytes(records));
  const auto before = screen.window().Screen().Pixels();
  DrawPathFile("P.TMP", kRopXorPen, 12, GetParam());
  EXPECT_NE(screen.window().Screen().Pixels(), before);
  // XOR acts on pixel values, not on ColorRef values, so the background is converted to a pixel,
  // combined with the resolved XorColor and converted back.
  EXPECT_EQ(At(10, 3), PixelToColorRef(ColorRefToPixel(ViewFillRGB) ^
                                       DrawDC->Resolve(ColorCodeToRGB(XorColor))));
  DrawPathFile("P.TMP", kRopXorPen, 12, GetParam());
  EXPECT_EQ(screen.window().Screen().Pixels(), before);
  // The drawing mode outlives the call, so later drawing needs the copy pen again.
  SetCopyPen();
}

TEST_P(DrawPathFileTest, DamagedCoordinatesNeitherCrashNorHang) {
  const float nan = std::nanf(""), inf = INFINITY;
  std::vector<PathRecord> records{Rec(kPathMove, 0, 5, -4)};
  // Long crossing segments, many of them, dashed: each costs only what
  // shows of it.
  for (int i = 0; i < 20000; ++i)
    records.push_back(Rec(kPathDraw, i % 2 ? -3e38f : 3e38f, i % 3 ? 25.f : -1e9f));
  for (float v : {nan, inf, -inf}) {
    records.push_back(Rec(kPathDraw, v, 10));
    records.push_back(Rec(kPathDraw, 10, v));
    records.push_back(Rec(kPathMove, v, v, -4));
    // A pen record without a usable number must leave the colour alone, as the closing line is
    // still expected in colour 12.
    records.push_back(Rec(kPathPen, v, v));
  }
  // This move at z = 0 ends the dashed contour, so the last line is solid and shows that drawing
  // goes on normally after the damaged records.
  records.push_back(Rec(kPathMove, 0, 15));
  records.push_back(Rec(kPathDraw, 39, 15));
  Draw(records);
  EXPECT_EQ(At(20, 15), Drawn(12));
  EXPECT_EQ(ErrorState, 0);
}

TEST_P(DrawPathFileTest, MissingFileOrEmptyNameDrawsNothing) {
  auto view = [&] {
    std::vector<ColorRef> pixels;
    for (int y = ViewRect.top; y <= ViewRect.bottom; ++y)
      for (int x = ViewRect.left; x <= ViewRect.right; ++x) pixels.push_back(screen.pixel(x, y));
    return pixels;
  };
  const auto before = view();
  DrawPathFile("", kRopCopyPen, 12, GetParam());
  // The empty name must be checked first: it leaves ErrorState at 0, while the missing file sets
  // it.
  EXPECT_EQ(ErrorState, 0);
  DrawPathFile("NONE.TMP", kRopCopyPen, 12, GetParam());
  EXPECT_EQ(ErrorState, kIoOpenExisting);
  EXPECT_EQ(view(), before);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DrawPathFileTest, ::testing::Values(0, 1));

// Borrows the screen and SetUp of the parameterised fixture but runs under TEST_F, where no
// parameter exists. Tests on it must not call Draw, because Draw calls GetParam.
class DrawPathRecordTest : public DrawPathFileTest {};

TEST_F(DrawPathRecordTest, MoveTagInsideADashedContourStartsANewDashedPart) {
  test::UseViewLayout(false, false);
  SetWorldWindow(PathBounds2D{{0, 5, 5}, {0, 5, 5}});
  // A move with negative z opens the dashed buffer with its own point as the first entry.
  DrawPathRecord(Rec(kPathMove, 0, 3, -4));
  EXPECT_EQ(DashedPolylineCount, 1);
  DrawPathRecord(Rec(kPathDraw, 10, 3));
  // The z of -10000 marks this draw as a move. The buffer starts over with (10, 8) as entry 0, so
  // the count is 1 again while the dashed mode stays on.
  DrawPathRecord(Rec(kPathDraw, 10, 8, -10000));
  EXPECT_EQ(DashedPolylineCount, 1);
  EXPECT_EQ(DashedPolylineMode, 1);
  EXPECT_EQ(+DashedPolylineBuffer[0].y, 8);
  EXPECT_EQ(LastWorldOp, 11);
  // A move with positive z closes the dashed contour, after which the buffer is released and its
  // pointer is null.
  DrawPathRecord(Rec(kPathMove, 0, 0, 1));
  EXPECT_EQ(DashedPolylineCount, 0);
  EXPECT_EQ(DashedPolylineBuffer, nullptr);
}

}  // namespace
}  // namespace pelo
