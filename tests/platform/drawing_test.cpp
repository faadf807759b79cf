/*
 * Draws through the platform's drawing calls onto a HeadlessScreen and judges them by the pixels
 * that result. The colour, fill style, draw mode, viewport and text conversion flag are shared
 * state outside the screen object, so a test sets what it depends on before it draws. Two Snapshot
 * copies and a Differences count show how much a call touched, and single pixel reads show where
 * and in which colour. The last test leaves the screen aside and checks the conversion of
 * characters, strings and products.
 */
#include "platform/drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/main_window.h"
#include "platform/oem_text.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::HeadlessScreen;

// Returns the pixels by value, so a snapshot taken before a drawing call keeps the old picture
// while the screen changes.
std::vector<std::uint32_t> Snapshot(HeadlessScreen& s) {
  return s.window().Screen().Pixels();
}

// Runs over the length of the first snapshot, so the second must be at least as long; two
// snapshots of the same screen are. A pixel redrawn in the colour it already had does not count.
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(DrawingTest, ColourCodesGiveTheirFixedColours) {
  HeadlessScreen screen;
  struct Case {
    ColorCode code;
    ColorRef rgb;
  } cases[] = {
      {260, MakeRgb(208, 208, 208)}, {261, MakeRgb(255, 255, 255)}, {272, MakeRgb(127, 127, 127)},
      {274, MakeRgb(0, 0, 0)},       {509, MakeRgb(220, 220, 220)}, {510, MakeRgb(192, 192, 200)},
      {511, MakeRgb(235, 235, 235)}, {512, MakeRgb(24, 160, 238)},  {270, HostSysColor(14)},
      {271, HostSysColor(15)},       {256, HostSysColor(0)},
  };
  // The codes 256, 270 and 271 are compared with the host's system colours and the others with
  // literal values. Each code is checked twice, once as a plain conversion and once as a drawn
  // pixel.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorCodeToRGB(c.code), c.rgb) << c.code;
    SetColor(c.code);
    DrawBox(3, 3, 3, 3);
    EXPECT_EQ(screen.pixel(3, 3), c.rgb) << c.code;
  }
  // A small number such as 7 is a palette index, so its colour comes from the palette.
  EXPECT_EQ(ColorCodeToRGB(7), PaletteIndexColor(7));
}

TEST(DrawingTest, DrawBoxWithEqualCornersSetsExactlyOnePixel) {
  HeadlessScreen screen;
  SetFillStyle(1, 274);
  SetColor(512);  // pen and point colour differ from the brush
  const auto before = Snapshot(screen);
  DrawBox(20, 30, 20, 30);
  EXPECT_EQ(Differences(before, Snapshot(screen)), 1);
  // The count alone would also accept one black pixel from brush 274; the colour proves that the
  // point is drawn in the current colour 512.
  EXPECT_EQ(screen.pixel(20, 30), MakeRgb(24, 160, 238));
}

TEST(DrawingTest, DrawBoxFillsBetweenTheEdgesWhateverTheirOrder) {
  HeadlessScreen screen;
  SetFillStyle(1, 274);
  const auto before = Snapshot(screen);
  DrawBox(50, 10, 40, 20);
  // Both edges belong to the box: x runs from 40 to 50 and y from 10 to 20, which gives 11 columns
  // by 11 rows, 121 pixels.
  EXPECT_EQ(Differences(before, Snapshot(screen)), 11 * 11);
  EXPECT_EQ(screen.pixel(40, 10), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(50, 20), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(45, 15), MakeRgb(0, 0, 0));
}

TEST(DrawingTest, ViewportWiderThanTheScreenIsMarkedButStillClips) {
  HeadlessScreen screen;
  SetViewPort(0, 0, 5000, 10);
  // The upper left corner is stored as -1, -1 as the mark, while the right and lower edges keep
  // the numbers passed in.
  EXPECT_EQ(Viewport.x1, -1);
  EXPECT_EQ(Viewport.y1, -1);
  EXPECT_EQ(Viewport.x2, 5000);
  EXPECT_EQ(Viewport.y2, 10);
  SetFillStyle(1, 274);
  DrawBox(5, 5, 20, 40);
  // The lower edge 10 is still inside the viewport and row 11 is outside, although the box reaches
  // down to row 40.
  EXPECT_EQ(screen.pixel(5, 10), MakeRgb(0, 0, 0));
  EXPECT_NE(screen.pixel(5, 11), MakeRgb(0, 0, 0));

  // A viewport inside the screen keeps its corner and moves the origin.
  SetViewPort(100, 50, 200, 150);
  EXPECT_EQ(Viewport.x1, 100);
  // With the origin at 100, 50 the box runs from 90, 40 to 105, 55 on the screen. The viewport
  // cuts it at 100, 50, so 99, 50 stays untouched, and 106, 56 lies past the box's own corner.
  DrawBox(-10, -10, 5, 5);
  EXPECT_EQ(screen.pixel(100, 50), MakeRgb(0, 0, 0));
  EXPECT_EQ(screen.pixel(105, 55), MakeRgb(0, 0, 0));
  EXPECT_NE(screen.pixel(99, 50), MakeRgb(0, 0, 0));
  EXPECT_NE(screen.pixel(106, 56), MakeRgb(0, 0, 0));
}

TEST(DrawingTest, SizedTextPutsTheInterfaceFontBack) {
  HeadlessScreen screen;
  SetColor(274);
  TextOutSmallSized(10, 20, "123", 6, 12);
  // The text was drawn 6 wide and 12 high, yet the interface font must still read 14 high
  // afterwards; the measuring call below has to keep to the same rule.
  EXPECT_EQ(UiFont.height, 14);
  EXPECT_EQ(UiFont.width, 6);
  EXPECT_LT(TextWidthSmallSized("12345", 4, 10), TextWidthUI("12345"));
  EXPECT_EQ(UiFont.height, 14);
  // The standard font is selected again after output in another font.
  EXPECT_EQ(DrawDC->Font(), StdFont);
}

// What a text draws, as the set of pixels in the text colour.
std::vector<std::uint32_t> Drawn(HeadlessScreen& screen, void (*out)(int, int, const std::string&),
                                 const std::string& s) {
  // Painting the area white first removes the previous text, so two results are equal exactly when
  // the two texts set the same pixels.
  FillBoxRGB(0, 0, 200, 40, MakeRgb(255, 255, 255));
  SetColor(274);
  out(10, 20, s);
  return Snapshot(screen);
}

TEST(DrawingTest, DosCodePageLettersAreShownAsAnsiWhenConverting) {
  HeadlessScreen screen;
  const std::string dos = "\x84";   // ä in the DOS code page, „ in ANSI
  const std::string ansi = "\xE4";  // ä in ANSI
  for (auto out : {TextOutStd, TextOutSmall, TextOutTahoma}) {
    OemConvert = 0;
    const auto letter = Drawn(screen, out, ansi);
    const auto quote = Drawn(screen, out, dos);
    // The flag stays 1 after the last pass, and the TextOutAnsi check behind the loop relies on
    // that.
    OemConvert = 1;
    EXPECT_EQ(Drawn(screen, out, dos), letter);
    // Guards the comparison above: if both bytes drew the same shape, equal pictures would prove
    // nothing about the conversion.
    EXPECT_NE(quote, letter);
  }
  // TextOutAnsi never converts.
  EXPECT_NE(Drawn(screen, TextOutAnsi, dos), Drawn(screen, TextOutStd, dos));
}

TEST(DrawingTest, TextOutputsStandThreePixelsAboveTheirPoint) {
  HeadlessScreen screen;
  SetTextJustify(0, 2);  // left, top
  FillBoxRGB(0, 0, 100, 60, MakeRgb(255, 255, 255));
  SetColor(274);
  TextOutStd(10, 30, "E");
  // Starts below the 60 rows searched, so a text that draws nothing leaves 100 and fails the upper
  // bound.
  int top = 100;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (screen.pixel(x, y) == MakeRgb(0, 0, 0)) top = std::min(top, y);
    }
  }
  // The point is at y 30, so the text's box begins at row 27; the letter's first black row may lie
  // up to five rows further down.
  EXPECT_GE(top, 27);
  EXPECT_LT(top, 27 + 6);
}

TEST(DrawingTest, SavedScreenAreaIsRestoredAndReleased) {
  HeadlessScreen screen;
  FillBoxRGB(10, 10, 30, 30, MakeRgb(1, 2, 3));
  const auto before = Snapshot(screen);
  ScreenBitmap saved = nullptr;
  SaveScreenArea(5, 5, 40, 40, saved);
  ASSERT_NE(saved, nullptr);
  // Both corners are part of the area: 5 to 40 is 36 pixels.
  EXPECT_EQ(saved->width, 36);
  EXPECT_EQ(saved->height, 36);
  FillBoxRGB(5, 5, 40, 40, MakeRgb(200, 0, 0));
  PutScreenArea(5, 5, saved);  // puts it back and keeps it
  EXPECT_EQ(Differences(before, Snapshot(screen)), 0);
  FillBoxRGB(5, 5, 40, 40, MakeRgb(200, 0, 0));
  // Unlike PutScreenArea, this call also frees the copy and sets the caller's pointer to null.
  RestoreScreenArea(5, 5, saved);
  EXPECT_EQ(saved, nullptr);
  EXPECT_EQ(Differences(before, Snapshot(screen)), 0);

  // A copy taken while the graphics are not open (a file preview's paint
  // box) is freed all the same: it cannot be drawn, but it must not leak.
  const std::uint8_t state = GraphicsState;
  GraphicsState = kGraphicsClosed;
  SaveScreenArea(5, 5, 40, 40, saved);
  ASSERT_NE(saved, nullptr);
  RestoreScreenArea(5, 5, saved);
  EXPECT_EQ(saved, nullptr);
  GraphicsState = state;
}

TEST(DrawingTest, PaletteEntriesColourCodesAndPictures) {
  HeadlessScreen screen;
  const std::uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  PaletteSetRGB(rgb, 32, 2);
  SetColor(33);
  DrawBox(1, 1, 1, 1);
  // The two triples go to entries 32 and 33, so colour 33 is the second one, 40, 50, 60.
  EXPECT_EQ(screen.pixel(1, 1), MakeRgb(40, 50, 60));
  EXPECT_EQ(PaletteIndexAt(1, 1), 33);
  PaletteEntry e[2];
  EXPECT_EQ(PaletteGetProgramEntries(32, 2, e), 2);
  EXPECT_EQ(e[1].green, 50);
  // Palette entry i is picture colour i + 10; picture colours below 10 stay grey.
  EXPECT_EQ(GreyPictureHeader.colors[42].red, 10);
  EXPECT_EQ(GreyPictureHeader.colors[5].red, 5);
  const std::uint8_t picture[] = {2, 0, 2, 0, 42, 5, 0, 0, 43, 9, 0, 0};
  DrawPicture8(100, 100, picture);
  EXPECT_EQ(screen.pixel(100, 101), MakeRgb(10, 20, 30));  // first row is the bottom
  EXPECT_EQ(screen.pixel(101, 101), MakeRgb(5, 5, 5));
  // Picture colour 43 is palette entry 33, ten lower, and it stands in the upper row because rows
  // are stored from the bottom up.
  EXPECT_EQ(screen.pixel(100, 100), MakeRgb(40, 50, 60));
  // A range beyond the palette is cut off there.
  std::vector<std::uint8_t> many(3 * 300, 7);
  // Entries 200 to 499 are asked for, and the source holds all 300 triples, so the cut concerns
  // the palette and not the data.
  PaletteSetRGB(many.data(), 200, 300);
  EXPECT_EQ(LogPalette->entries[245].red, 7);
}

TEST(DrawingTest, XorModeWithCode12TakesTheXorColour) {
  HeadlessScreen screen;
  XorColor = 261;
  SetDrawMode(kRopXorPen, 12);
  EXPECT_EQ(CurrentColor, 261);
  const auto before = Snapshot(screen);
  DrawLine(10, 10, 60, 40);
  // The line spans about 51 columns, so well over 40 pixels change; drawing it again in the same
  // mode must then undo all of them.
  EXPECT_GT(Differences(before, Snapshot(screen)), 40);
  DrawLine(10, 10, 60, 40);
  EXPECT_EQ(Differences(before, Snapshot(screen)), 0);
  // Leaves xor mode, and the next line sets XorColor again, because both outlive this test.
  SetCopyPen();
  XorColor = 257;
}

TEST(DrawingTest, LineStylesOfTheOldNumbers) {
  HeadlessScreen screen;
  SetColor(274);
  struct Case {
    int style;
    std::uint16_t pattern;
    PenStyle pen;
  } cases[] = {{0, 0, PenStyle::Solid},      {1, 0, PenStyle::Dot},
               {4, 0x3333, PenStyle::Dot},   {4, 0x7777, PenStyle::Dot},
               {4, 0x7070, PenStyle::Dash},  {4, 0xF18F, PenStyle::DashDot},
               {4, 0xFFFF, PenStyle::Solid}, {4, 0x0F0F, PenStyle::User}};
  // The pattern matters for style 4, where several bit patterns share a pen: 0x3333 and 0x7777
  // both give dots. 0x0F0F matches none of the ready pens and becomes a user pen.
  for (const Case& c : cases) {
    SetLineStyle(c.style, c.pattern, 1);
    EXPECT_EQ(DrawDC->Pen().style, c.pen) << c.style << " " << c.pattern;
    EXPECT_EQ(DrawDC->Pen().color, MakeRgb(0, 0, 0));
  }
  SetLineStyle(0, 0, 3);
  EXPECT_EQ(DrawDC->Pen().width, 3);
}

TEST(OemTextTest, LettersConvertBothWays) {
  OemConvert = 1;
  const std::uint8_t dos[] = {129, 132, 142, 148, 153, 154, 225, 227, 241, 248, 253};
  const std::uint8_t ansi[] = {252, 228, 196, 246, 214, 220, 223, 182, 177, 176, 178};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(OemCharToAnsi(dos[i]), ansi[i]);
    EXPECT_EQ(AnsiCharToOem(ansi[i]), dos[i]);
  }
  EXPECT_EQ(OemCharToAnsi('a'), 'a');
  OemConvert = 0;
  EXPECT_EQ(OemCharToAnsi(132), 132);
  EXPECT_EQ(AnsiCharToOem(228), 132);  // typing does not depend on the flag
  OemConvert = 1;

  // The literal is split because a hex escape takes in every hex digit that follows, so the e
  // would otherwise become part of the escape before it.
  std::string s =
      "Gr\x94\xE1"
      "e";
  // The limit of 4 includes the closing zero, so three characters remain, and 0x94 arrives as
  // 0xF6.
  EXPECT_STREQ(PStrToPCharAnsi(s, 4), "Gr\xF6");
  std::string p;
  const std::string longText(300, 'x');
  PCharToPStr(longText.c_str(), p);
  EXPECT_EQ(p.size(), 255u);
  // The full product is 0x100010000; the low 32 bits that are kept are 0x10000.
  EXPECT_EQ(IntMul(0x10000, 0x10001), 0x10000);
  EXPECT_EQ(IntMul(-3, 7), -21);
}

}  // namespace
}  // namespace pelo
