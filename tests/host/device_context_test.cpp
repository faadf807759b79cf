#include "host/device_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "host/picture_file.h"

namespace pelo {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Canvas {
  Framebuffer fb{64, 48, kWhite};
  DeviceContext dc{&fb};
  int Count(std::uint32_t p) const {
    int n = 0;
    for (std::uint32_t v : fb.Pixels()) n += v == p;
    return n;
  }
};

// Every shape touches each pixel once, so drawing it twice in XOR leaves the
// picture as it was; a pixel hit twice would show up as a hole in the first
// drawing and survive the second.
TEST(DeviceContextTest, XorShapesAreReversible) {
  const std::vector<HostPoint> star{{5, 5}, {40, 10}, {10, 40}, {30, 2}, {35, 40}};
  struct Case {
    const char* name;
    void (*draw)(DeviceContext&, const std::vector<HostPoint>&);
  } cases[] = {
      {"rectangle", [](DeviceContext& dc, const auto&) { dc.Rectangle(3, 4, 30, 20); }},
      {"ellipse", [](DeviceContext& dc, const auto&) { dc.Ellipse(2, 3, 50, 40); }},
      {"polygon", [](DeviceContext& dc, const auto& p) { dc.Polygon(p); }},
      {"polyline", [](DeviceContext& dc, const auto& p) { dc.Polyline(p); }},
      {"wide line",
       [](DeviceContext& dc, const auto&) {
         HostPen pen = dc.Pen();
         pen.width = 5;
         dc.SelectPen(pen);
         dc.MoveTo(4, 4);
         dc.LineTo(50, 30);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv;
    cv.dc.SelectPen({PenStyle::Solid, 1, MakeRgb(255, 0, 0)});
    cv.dc.SelectBrush({BrushStyle::Solid, MakeRgb(0, 0, 255)});
    cv.dc.SetRop2(kRopXorPen);
    c.draw(cv.dc, star);
    EXPECT_LT(cv.Count(kWhite), 64 * 48);
    c.draw(cv.dc, star);
    EXPECT_EQ(cv.Count(kWhite), 64 * 48);
  }
}

TEST(DeviceContextTest, RectangleIsInclusiveWithOutlineInPenAndInsideInBrush) {
  Canvas cv;
  cv.dc.SelectPen({PenStyle::Solid, 1, MakeRgb(255, 0, 0)});
  cv.dc.SelectBrush({BrushStyle::Solid, MakeRgb(0, 0, 255)});
  cv.dc.Rectangle(10, 5, 2, 1);  // corners in any order
  EXPECT_EQ(cv.fb.Pixel(2, 1), 0xFF0000u);
  EXPECT_EQ(cv.fb.Pixel(10, 5), 0xFF0000u);
  EXPECT_EQ(cv.fb.Pixel(5, 3), 0x0000FFu);
  EXPECT_EQ(cv.fb.Pixel(11, 5), kWhite);
  EXPECT_EQ(cv.fb.Pixel(10, 6), kWhite);
  EXPECT_EQ(cv.Count(kWhite), 64 * 48 - 9 * 5);
}

TEST(DeviceContextTest, ClipAndOriginApplyToEveryShape) {
  Canvas cv;
  cv.dc.SetOrigin(10, 10);
  cv.dc.SetClip(HostRect{10, 10, 20, 20});
  cv.dc.SelectPen({PenStyle::Solid, 1, MakeRgb(0, 0, 0)});
  cv.dc.SelectBrush({BrushStyle::Solid, MakeRgb(0, 0, 0)});
  cv.dc.Rectangle(-5, -5, 40, 40);
  cv.dc.SetPixel(-1, -1, MakeRgb(0, 0, 0));
  EXPECT_EQ(cv.Count(0), 100);
  EXPECT_EQ(cv.fb.Pixel(10, 10), 0u);
  EXPECT_EQ(cv.fb.Pixel(19, 19), 0u);
  EXPECT_EQ(cv.fb.Pixel(9, 9), kWhite);
  EXPECT_EQ(cv.dc.GetPixel(0, 0), MakeRgb(0, 0, 0));
}

TEST(DeviceContextTest, LineLeavesOutItsLastPixelAndFollowsThePenStyle) {
  Canvas cv;
  cv.dc.SelectPen({PenStyle::Solid, 1, MakeRgb(0, 0, 0)});
  cv.dc.MoveTo(0, 0);
  cv.dc.LineTo(10, 0);
  EXPECT_EQ(cv.Count(0), 10);
  EXPECT_EQ(cv.fb.Pixel(10, 0), kWhite);

  cv.dc.SelectPen({PenStyle::User, 1, MakeRgb(0, 0, 0), 0xF0F0});
  cv.dc.MoveTo(0, 2);
  cv.dc.LineTo(16, 2);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(cv.fb.Pixel(x, 2) == 0, (x / 4) % 2 == 0) << x;
}

// Rows go to the framebuffer in one pass; they must put the pixels a line
// of any slope puts: each step from the start, the end left out, held to
// the clip, in copy and XOR mode, either way along the row.
TEST(DeviceContextTest, RowsPutThePixelsOfTheGeneralLine) {
  struct Row {
    int x0, x1, y;
  };
  const std::vector<Row> rows = {{3, 20, 5},   {20, 3, 6}, {-10, 30, 7}, {25, 70, 8}, {40, 80, 9},
                                 {-9, -2, 10}, {8, 9, 11}, {9, 8, 12},   {5, 30, 30}, {5, 30, -1}};
  for (int rop : {kRopCopyPen, kRopXorPen}) {
    Canvas fast, plain;
    for (Canvas* cv : {&fast, &plain}) {
      cv->dc.SetOrigin(2, 1);
      cv->dc.SetClip(HostRect{4, 3, 40, 29});
      cv->dc.SelectPen({PenStyle::Solid, 1, MakeRgb(10, 20, 30)});
      cv->dc.SetRop2(rop);
    }
    for (const Row& r : rows) {
      fast.dc.MoveTo(r.x0, r.y);
      fast.dc.LineTo(r.x1, r.y);
      // The same pixels one by one, the way the general line visits them.
      for (int x = r.x0; x != r.x1; x += r.x1 > r.x0 ? 1 : -1) {
        const int dx = x + 2, dy = r.y + 1;
        if (dx < 4 || dx >= 40 || dy < 3 || dy >= 29) continue;
        const std::uint32_t old = plain.fb.Pixel(dx, dy);
        plain.fb.SetPixel(dx, dy, rop == kRopCopyPen ? 0x0A141E : old ^ 0x0A141E);
      }
    }
    EXPECT_EQ(fast.fb.Pixels(), plain.fb.Pixels()) << rop;
  }
}

// A polygon's inside is the even-odd rule at the pixel centres: a pixel is
// filled when an odd number of edges cross its row's centre line at or left
// of its centre (an edge counts from its lower end up to below its upper
// one). Random polygons, with an origin and a clip, must fill just those.
TEST(DeviceContextTest, PolygonsFillThePixelCentresInsideByTheEvenOddRule) {
  std::mt19937 random(9);
  for (int trial = 0; trial < 200; ++trial) {
    Canvas cv;
    cv.dc.SetOrigin(3, -2);
    cv.dc.SetClip(HostRect{2, 1, 60, 44});
    cv.dc.SelectPen({PenStyle::Null, 1, MakeRgb(0, 0, 0)});
    cv.dc.SelectBrush({BrushStyle::Solid, MakeRgb(0, 0, 0)});
    std::vector<HostPoint> points(3 + random() % 20);
    for (HostPoint& p : points)
      p = {static_cast<int>(random() % 80) - 10, static_cast<int>(random() % 64) - 8};
    cv.dc.Polygon(points);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const double px = x - 3 + 0.5, py = y + 2 + 0.5;
        int left = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
          const HostPoint a = points[i], b = points[(i + 1) % points.size()];
          if ((a.y <= py) == (b.y <= py)) continue;
          left += a.x + (py - a.y) * (b.x - a.x) / double(b.y - a.y) <= px;
        }
        const bool inside = left % 2 == 1 && x >= 2 && x < 60 && y >= 1 && y < 44;
        ASSERT_EQ(cv.fb.Pixel(x, y) == 0, inside) << trial << " " << x << " " << y;
      }
  }
}

TEST(DeviceContextTest, HatchedBrushLeavesTheGapsWhenTransparent) {
  Canvas cv;
  cv.dc.SelectPen({PenStyle::Null});
  cv.dc.SelectBrush({BrushStyle::Hatched, MakeRgb(0, 0, 0), kHatchDiagCross});
  cv.dc.SetBkMode(kBkTransparent);
  cv.dc.Rectangle(0, 0, 15, 15);
  EXPECT_EQ(cv.fb.Pixel(0, 0), 0u);
  EXPECT_EQ(cv.fb.Pixel(7, 0), 0u);
  EXPECT_EQ(cv.fb.Pixel(3, 0), kWhite);
  EXPECT_EQ(cv.Count(0), 2 * 8 * 4);  // two diagonals per 8x8 cell, four cells
}

TEST(DeviceContextTest, PicturesAreBottomUpWithPaddedRows) {
  Canvas cv;
  // 3x2 pixels at 8 bits: rows of 3 bytes padded to 4; the first row is the
  // bottom one.
  const std::uint8_t bits8[] = {1, 2, 3, 0, 4, 5, 6, 0};
  std::vector<ColorRef> table(256);
  for (int i = 0; i < 256; ++i) table[i] = MakeRgb(i, 0, 0);
  cv.dc.DrawDib(1, 1, 3, 2, 8, bits8, table.data());
  EXPECT_EQ(cv.fb.Pixel(1, 1), 0x040000u);
  EXPECT_EQ(cv.fb.Pixel(3, 2), 0x030000u);

  const std::uint8_t bits32[] = {10, 20, 30, 0, 40, 50, 60, 0};  // blue, green, red
  cv.dc.DrawDib(10, 10, 1, 2, 32, bits32, nullptr);
  EXPECT_EQ(cv.fb.Pixel(10, 11), 0x1E140Au);
  EXPECT_EQ(cv.fb.Pixel(10, 10), 0x3C3228u);
}

TEST(DeviceContextTest, SavedAreaComesBackWhole) {
  Canvas cv;
  cv.fb.SetPixel(5, 5, 0x123456);
  HostBitmap saved = cv.dc.CopyToBitmap(4, 4, 3, 3);
  cv.fb.Fill(0);
  cv.dc.DrawBitmap(4, 4, saved);
  EXPECT_EQ(cv.fb.Pixel(5, 5), 0x123456u);
  EXPECT_EQ(cv.fb.Pixel(4, 4), kWhite);
  EXPECT_EQ(cv.Count(kWhite), 8);
}

TEST(DeviceContextTest, PaletteColoursResolveThroughTheSelectedPalette) {
  Canvas cv;
  cv.dc.SelectPalette({MakeRgb(0, 0, 0), MakeRgb(10, 20, 30)});
  cv.dc.SetPixel(0, 0, PaletteIndexColor(1));
  EXPECT_EQ(cv.dc.GetPixel(0, 0), MakeRgb(10, 20, 30));
  EXPECT_EQ(cv.dc.NearestPaletteIndex(MakeRgb(12, 19, 33)), 1);
}

TEST(PictureFileTest, WritesABmpOfTheFramebuffer) {
  Framebuffer fb(3, 2, 0x000000);
  fb.SetPixel(0, 0, 0xFF8040);
  const std::string path = testing::TempDir() + "picture_file_test.bmp";
  ASSERT_TRUE(WriteFramebufferBmp(fb, path));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  std::remove(path.c_str());
  ASSERT_EQ(b.size(), 54u + 2 * 12);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[18], 3);
  EXPECT_EQ(b[22], 2);
  // The top row comes last; its first pixel is blue, green, red.
  EXPECT_EQ(b[54 + 12], 0x40);
  EXPECT_EQ(b[54 + 13], 0x80);
  EXPECT_EQ(b[54 + 14], 0xFF);
}

}  // namespace
}  // namespace pelo
