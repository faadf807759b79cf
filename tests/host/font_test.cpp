/*
 * Checks host fonts by their measures and by the pixels they draw, and the byte mapping between
 * the Windows ANSI code page and Unicode. Widths and heights are asked of the opened fonts
 * directly, while the drawing test goes through a DeviceContext on a small white framebuffer.
 */
#include "host/font.h"

#include <gtest/gtest.h>

#include "host/device_context.h"

namespace pelo {
namespace {

TEST(FontTest, TheProgramsFacesAreFoundByFileName) {
  for (const char* file :
       {"LiberationMono-Regular.ttf", "LiberationSans-Bold.ttf", "tahoma.ttf", "tahomabd.ttf"}) {
    EXPECT_FALSE(HostFindFontFile(file).empty()) << file;
  }
}

TEST(FontTest, CellHeightAndAverageWidthFollowTheDescription) {
  const auto mono = HostOpenFont({"Courier New", 16, 8, 500, 0});
  EXPECT_EQ(mono->Metrics().height, 16);
  EXPECT_GT(mono->Metrics().ascent, 10);
  // Fixed pitch at the asked width.
  EXPECT_EQ(mono->TextWidth("iiii"), mono->TextWidth("WWWW"));
  // Ten digits at the asked width of 8 come to 80, give or take 5 in all.
  EXPECT_NEAR(mono->TextWidth("0123456789"), 80, 5);
  const auto narrow = HostOpenFont({"Arial", 12, 4, 600, 0});
  const auto wide = HostOpenFont({"Arial", 14, 6, 600, 0});
  EXPECT_LT(narrow->TextWidth("Werkzeug"), wide->TextWidth("Werkzeug"));
  EXPECT_EQ(mono->TextWidth(""), 0);
}

TEST(FontTest, TextIsDrawnInTheTextColourAtTheAlignedPoint) {
  Framebuffer fb(100, 40, 0xFFFFFF);
  DeviceContext dc(&fb);
  dc.SelectFont({"Tahoma", 14, 5, 500, 0});
  dc.SetTextColor(MakeRgb(255, 0, 0));
  dc.SetBkMode(kBkTransparent);
  dc.SetTextAlign(kAlignLeft | kAlignTop);
  dc.TextOut(10, 10, "Hx");
  int minX = 100, minY = 40, maxY = 0, red = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 100; ++x) {
      const std::uint32_t p = fb.Pixel(x, y);
      if (p == 0xFFFFFF) continue;
      // Each pixel that is not background must have the pure text colour, so blended edge pixels
      // would fail here.
      ASSERT_EQ(p, 0xFF0000u);
      ++red;
      minX = std::min(minX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_GE(minX, 10);
  EXPECT_LE(minX, 12);
  EXPECT_GE(minY, 10);
  EXPECT_LT(maxY, 10 + 14);
}

TEST(FontTest, AnsiBytesMapToUnicode) {
  EXPECT_EQ(AnsiToUnicode(228), U'ä');
  EXPECT_EQ(AnsiToUnicode(0x80), U'€');
  EXPECT_EQ(UnicodeToAnsi(U'ß'), 223);
  EXPECT_EQ(UnicodeToAnsi(U'€'), 0x80);
  // The code page has no Cyrillic letters; -1 cannot be mistaken for a byte value.
  EXPECT_EQ(UnicodeToAnsi(U'Ж'), -1);
}

}  // namespace
}  // namespace pelo
