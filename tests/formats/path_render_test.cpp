#include "formats/path_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/pen_colors.h"
#include "platform/slot_state.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "relief/screen_palette.h"
#include "relief/ui/picture_output.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

void WritePathFile(const std::string& name, const std::vector<PathRecord>& records) {
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(name, kDatPathCreate, slot);
  ASSERT_NE(slot, 0);
  std::size_t at = 0;
  while (at < records.size()) {
    const std::size_t n = std::min<std::size_t>(kDatBlockRecords, records.size() - at);
    std::copy(records.begin() + at, records.begin() + at + n, PathBlockBuffer);
    std::int32_t done = 0;
    DatWrite(slot, static_cast<std::int32_t>(n), done);
    at += n;
  }
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
}

std::vector<PathRecord> Square(float x0, float y0, float size, float gap) {
  return {{kPathMove, x0, y0, 0},
          {kPathDraw, x0 + size, y0, 0},
          {kPathDraw, x0 + size, y0 + size, 0},
          {kPathDraw, x0, y0 + size, 0},
          {kPathDraw, x0 + gap, y0, 0}};
}

// A 200 x 200 picture as the drawing target, the world 0..100 fitted in.
class PathRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedView = ViewRect;
    CreateDrawingBitmap(bitmap, 200, 200, previous);
    ResetScreenPalette();
    bitmap->pixels.Fill(kWhite);
    ViewRect.left = 0;
    ViewRect.top = 0;
    ViewRect.right = 200;
    ViewRect.bottom = 200;
    FitWorldToDevice({{1, 0, 0}, {5, 100, 100}});
    settings.Mode = 'J';
    settings.ColourPrint = 'N';
    settings.LineWidth = 1;
  }
  void TearDown() override {
    DrawDC = previous;
    delete bitmap;
    ViewRect = savedView;
  }
  std::uint32_t At(float wx, float wy) {
    std::int16_t sx = 0, sy = 0;
    WorldToScreen(wx, wy, sx, sy);
    return bitmap->pixels.Pixel(sx, sy) & 0xFFFFFF;
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen;
  DrawingBitmap* bitmap = nullptr;
  DeviceContext* previous = nullptr;
  ScreenRect savedView;
  ParPrint settings{};
  std::string file = "render_test.TMP";
};

TEST_F(PathRenderTest, FitPutsTheBoxAtTheLowerLeftAtTheTighterScale) {
  ViewRect.right = 400;
  FitWorldToDevice({{1, 10, 20}, {5, 110, 70}});
  EXPECT_FLOAT_EQ(ScaleY, (200.0f - ViewMargin) / 50.0f);
  EXPECT_FLOAT_EQ(WorldMinX, 10);
  EXPECT_FLOAT_EQ(WorldMinY, 20);
  EXPECT_FLOAT_EQ(WorldMaxY, 20 + 200 / ScaleY);
  const float scale = ScaleY;
  FitWorldToDevice({{1, 5, 5}, {5, 5.0005f, 5.0005f}});
  EXPECT_FLOAT_EQ(ScaleY, scale);
  EXPECT_FLOAT_EQ(WorldMinX, 10);
}

TEST_F(PathRenderTest, ClosedContoursAreFilledAndOpenOnesDrawnAsLines) {
  struct Case {
    float gap;
    bool filled;
  };
  for (const Case c : {Case{0, true}, Case{0.0005f, true}, Case{0.01f, false}}) {
    bitmap->pixels.Fill(kWhite);
    WritePathFile(file, Square(20, 20, 40, c.gap));
    EXPECT_EQ(RenderPathsFilled(file, settings), kFillAbortNone);
    EXPECT_EQ(At(40, 40) != kWhite, c.filled) << c.gap;
    EXPECT_EQ(At(30, 52) != kWhite, c.filled) << c.gap;
    EXPECT_NE(At(c.filled ? 59 : 60, 40), kWhite) << "right edge, gap " << c.gap;
  }
  // Every pixel row inside the square is filled: lines one pixel apart.
  WritePathFile(file, Square(20, 20, 40, 0));
  bitmap->pixels.Fill(kWhite);
  RenderPathsFilled(file, settings);
  std::int16_t sx = 0, top = 0, bottom = 0;
  WorldToScreen(40, 58, sx, top);
  WorldToScreen(40, 22, sx, bottom);
  for (int y = top; y <= bottom; ++y) EXPECT_NE(bitmap->pixels.Pixel(sx, y) & 0xFFFFFF, kWhite);
}

// Two pixels per millimetre with the world's top at y 100: the scan lines
// run at 100, 99.5, 99 ... exactly, so a vertex can lie on one.
TEST_F(PathRenderTest, ScanLinesThroughVerticesMoveUpAndTheOutlineIsNotDrawn) {
  FitWorldToDevice({{1, 0, 0}, {5, 96, 96}});
  ASSERT_FLOAT_EQ(ScaleY, 2);
  ASSERT_FLOAT_EQ(WorldMaxY, 100);
  // Both side corners at y 60: a line through them alone would find no
  // crossing at all and leave the row empty.
  WritePathFile(file, {{kPathMove, 10, 110, 0},
                       {kPathDraw, 90, 110, 0},
                       {kPathDraw, 70, 60, 0},
                       {kPathDraw, 90, 20, 0},
                       {kPathDraw, 10, 20, 0},
                       {kPathDraw, 30, 60, 0},
                       {kPathDraw, 10, 110, 0}});
  RenderPathsFilled(file, settings);
  EXPECT_NE(At(50, 60), kWhite);
  EXPECT_NE(At(31, 60), kWhite);
  EXPECT_NE(At(69, 60), kWhite);
  // Moved by a twentieth of a pixel, the line still ends at the corners.
  EXPECT_EQ(At(29, 60), kWhite);
  EXPECT_EQ(At(71, 60), kWhite);

  // A square whose top edge lies on a scan line: that line is moved above
  // the square and finds nothing, so the edge's pixel row stays white when
  // only the fill is drawn; the row below is filled.
  bitmap->pixels.Fill(kWhite);
  WritePathFile(file, Square(20, 20, 40, 0));
  RenderPathsFilled(file, settings);
  EXPECT_EQ(At(40, 60), kWhite);
  EXPECT_NE(At(40, 59.5f), kWhite);
  EXPECT_NE(At(40, 40), kWhite);
}

TEST_F(PathRenderTest, AContourThroughTheSpillFileFillsWithoutGaps) {
  std::vector<PathRecord> circle;
  const int n = 2600;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * i / n;
    circle.push_back({static_cast<std::uint8_t>(i == 0 ? kPathMove : kPathDraw),
                      static_cast<float>(50 + 40 * std::cos(a)),
                      static_cast<float>(50 + 40 * std::sin(a)), 0});
  }
  circle.back().x = circle.front().x;
  circle.back().y = circle.front().y;
  WritePathFile(file, circle);
  EXPECT_EQ(RenderPathsFilled(file, settings), kFillAbortNone);
  std::int16_t sx = 0, top = 0, bottom = 0;
  WorldToScreen(50, 88, sx, top);
  WorldToScreen(50, 12, sx, bottom);
  for (int y = top; y <= bottom; ++y)
    for (int dx = -20; dx <= 20; dx += 10)
      EXPECT_NE(bitmap->pixels.Pixel(sx + dx, y) & 0xFFFFFF, kWhite) << y;
  // Nothing outside the circle.
  EXPECT_EQ(At(5, 5), kWhite);
  EXPECT_EQ(At(95, 95), kWhite);
}

// Enough contours for the walk in bands (a file of thousands of records),
// drawn bottom row first so that the records come in rising order, every
// other row turning the other way: every square is filled and the gaps
// between them stay white.
TEST_F(PathRenderTest, ManySquaresFillInBandsWithoutLosingOne) {
  std::vector<PathRecord> records;
  constexpr int kRows = 24, kColumns = 24;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const float x = 2 + 4 * column, y = 2 + 4 * row;
      if (row % 2) {
        const std::vector<PathRecord> turned = {{kPathMove, x, y, 0},
                                                {kPathDraw, x, y + 2.5f, 0},
                                                {kPathDraw, x + 2.5f, y + 2.5f, 0},
                                                {kPathDraw, x + 2.5f, y, 0},
                                                {kPathDraw, x, y, 0}};
        records.insert(records.end(), turned.begin(), turned.end());
      } else {
        const std::vector<PathRecord> square = Square(x, y, 2.5f, 0);
        records.insert(records.end(), square.begin(), square.end());
      }
    }
  }
  ASSERT_GE(records.size(), 2500u);
  WritePathFile(file, records);
  EXPECT_EQ(RenderPathsFilled(file, settings), kFillAbortNone);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const float x = 2 + 4 * column, y = 2 + 4 * row;
      EXPECT_NE(At(x + 1.25f, y + 1.25f), kWhite) << "square " << column << ", " << row;
      EXPECT_EQ(At(x + 3.25f, y + 3.25f), kWhite) << "gap " << column << ", " << row;
    }
  }
}

TEST_F(PathRenderTest, PensFillInTheirColoursOnlyWithColourPrint) {
  std::vector<PathRecord> records{{kPathPen, 1, 0, 0}};
  for (const auto& r : Square(10, 10, 30, 0)) records.push_back(r);
  records.push_back({kPathPen, 2, 0, 0});
  for (const auto& r : Square(60, 60, 30, 0)) records.push_back(r);
  WritePathFile(file, records);
  std::uint32_t seen[2][2] = {};
  for (int pass = 0; pass < 2; ++pass) {
    settings.ColourPrint = pass == 0 ? 'J' : 'N';
    bitmap->pixels.Fill(kWhite);
    RenderPathsFilled(file, settings);
    seen[pass][0] = At(25, 25);
    seen[pass][1] = At(75, 75);
    EXPECT_NE(seen[pass][0], kWhite);
    EXPECT_NE(seen[pass][1], kWhite);
  }
  EXPECT_NE(seen[0][0], seen[0][1]);  // each pen in its colour
  EXPECT_EQ(seen[1][0], seen[1][1]);  // all in colour 0
  EXPECT_NE(seen[0][0], seen[1][0]);
}

TEST_F(PathRenderTest, OutlinesSkipArcsAnd3DMoves) {
  WritePathFile(file, {{kPathMove, 10, 10, 0},
                       {kPathDraw, 50, 10, 0},
                       {kPathArc, 50, 90, 0},
                       {kPathRapid3D, 90, 90, 0},
                       {kPathDraw, 50, 50, 0}});
  settings.Mode = 'N';
  RenderPathsOutline(file, settings);
  EXPECT_NE(At(30, 10), kWhite);
  EXPECT_EQ(At(50, 70), kWhite);  // no line to the arc's point
  EXPECT_NE(At(50, 30), kWhite);  // the line goes on from the last drawn point
  EXPECT_EQ(At(70, 70), kWhite);
}

std::vector<std::string> Boxes;
bool RecordBox(const MessageBoxRequest& request) {
  Boxes.push_back(request.text);
  return true;
}

TEST_F(PathRenderTest, AContourTooDenseToFillIsDrawnAsOutlinesWithAMessage) {
  // A zigzag of 6000 records between y 50 and 50.5 closed below at y 40:
  // every band holds all of it, however thin.
  std::vector<PathRecord> records{{kPathMove, 10, 50, 0}};
  for (int i = 1; i <= 6000; ++i)
    records.push_back({kPathDraw, 10 + 80.0f * i / 6000, i % 2 ? 50.5f : 50.0f, 0});
  records.push_back({kPathDraw, 90, 40, 0});
  records.push_back({kPathDraw, 10, 40, 0});
  records.push_back({kPathDraw, 10, 50, 0});
  WritePathFile(file, records);
  auto* saved = MessageBoxPresenter;
  MessageBoxPresenter = RecordBox;
  Boxes.clear();
  RenderPathsFilled(file, settings);
  MessageBoxPresenter = saved;
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_NE(At(50, 40), kWhite);  // the outline
  EXPECT_EQ(At(50, 45), kWhite);  // not filled
}

TEST_F(PathRenderTest, AFileOfOneRecordIsNotFilled) {
  WritePathFile(file, {{kPathMove, 10, 10, 0}});
  EXPECT_EQ(RenderPathsFilled(file, settings), kFillAbortNone);
  EXPECT_EQ(At(10, 10), kWhite);
}

}  // namespace
}  // namespace pelo
