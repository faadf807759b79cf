/*
 * Checks how a stored palette code becomes colours: the ramps, the table from heights to picture
 * colours, the colour table of a BMP, user palettes and the drawn legend. A ramp fills palette
 * entries 32 to 245, and picture colour i + 10 shows entry i, so heights use colours 42 to 255.
 * The code, the colour scheme and the user palettes live in a settings image in memory. The
 * fixture allocates and zeroes it before a test and frees it afterwards, and the tests change it
 * before they call the code that reads it.
 */
#include "relief/screen_palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_settings.h"
#include "relief/relief_view_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// A settings image of zeros for the palette code and the colour scheme of
// section 3 and the user palettes of section 74.
class PaletteSettings : public ::testing::Test {
 protected:
  // The image has to exist before a section is read or written. Zeroing it gives palette code 0
  // and scheme 0 as the starting point.
  void SetUp() override {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
  }
  void TearDown() override { ParImageFree(); }
  // Reads the whole record, lets the caller change it and writes it back, so the fields that the
  // edit does not touch keep their values.
  template <typename Edit>
  static void editSection3(Edit edit) {
    ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
    edit(view);
    ParPutRecord(kParViewSection, view);
  }
  void setCode(std::int16_t code) {
    editSection3([code](ParViewSettings& v) { v.PaletteCode = code; });
  }
  test::TempProgramFolder folder_;
};

Rgb At(const PaletteTable& t, int i) {
  return t[static_cast<std::size_t>(i)];
}

TEST_F(PaletteSettings, RampsOfThePaletteCodes) {
  // The entries below are written for a ramp that ends at 245. With another end they would mean
  // nothing, so the test stops here.
  ASSERT_EQ(PaletteMaxIndex, 245);
  PaletteTable grey{};
  BuildGreyRamp(true, grey);
  EXPECT_EQ(At(grey, 32), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(grey, 245), (Rgb{255, 255, 255}));
  // Codes that name no ramp give the grey one.
  for (std::int16_t code : {0, 1005, 1006, -3, 2000}) {
    PaletteTable t{};
    BuildRampForCode(code, t);
    EXPECT_EQ(t, grey) << code;
  }
  struct Case {
    std::int16_t code;
    int entry;
    Rgb rgb;
  };
  const Case cases[] = {
      {1001, 32, {131, 3, 131}},   {1001, 100, {255, 3, 111}},  {1002, 32, {3, 3, 131}},
      {1003, 32, {255, 255, 255}}, {1007, 32, {255, 255, 255}}, {1007, 245, {0, 0, 0}},
      {1008, 245, {170, 85, 0}},   {1009, 32, {0, 0, 130}},     {1009, 245, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    // The table starts out zeroed, so an entry that the ramp left out would show as black.
    PaletteTable t{};
    BuildRampForCode(c.code, t);
    EXPECT_EQ(At(t, c.entry), c.rgb) << c.code << " entry " << c.entry;
  }
}

TEST_F(PaletteSettings, HeightColourTableSpansThePictureColours) {
  std::vector<std::uint8_t> table(65536);
  // The highest value comes first, then the lowest. The index is the height above the lowest, so
  // 1000 is the top: 42 + 1000 * 213 / 1000 = 255. Larger indexes stay at 255 and do not wrap
  // round in the byte.
  BuildHeightColourTable(1100, 100, table.data());
  EXPECT_EQ(table[0], 42);      // the lowest height
  EXPECT_EQ(table[1000], 255);  // the highest
  EXPECT_EQ(table[65535], 255);
  // An empty or reversed range counts as a span of 1, which avoids a division by 0 and gives the
  // full factor 213.
  EXPECT_DOUBLE_EQ(PaletteScaleFactor(7, 7), 213);
  EXPECT_DOUBLE_EQ(PaletteScaleFactor(0, 10), 213);
  BuildHeightColourTable(7, 7, table.data());
  EXPECT_EQ(table[0], 42);
  EXPECT_EQ(table[1], 255);  // everything above the minimum at full brightness
  std::uint32_t grey[256];
  FillGreyColourTable(grey);
  EXPECT_EQ(grey[0], 0u);
  EXPECT_EQ(grey[255], 0xFFFFFFu);
}

TEST_F(PaletteSettings, ColourSchemeSetsTheDrawingAreaColours) {
  // These are globals of the program. They are put back at the end, which is reached even after a
  // failed check because EXPECT does not leave the test.
  const ColorCode keepWork = WorkAreaColor, keepXor = XorColor;
  const ColorRef keepFill = ViewFillRGB;
  const std::uint8_t keepGrid = GridLinesShown;
  struct Case {
    std::uint8_t scheme;
    ColorCode work, xorColour;
    std::uint8_t dotted;
    ColorRef fill;
  };
  const Case cases[] = {
      {0, 261, 261, 1, MakeRgb(225, 225, 255)},    {3, 511, 511, 0, MakeRgb(225, 225, 255)},
      {4, 274, 261, 0, MakeRgb(0, 0, 0)},          {6, 261, 261, 1, MakeRgb(255, 255, 255)},
      {0xF7, 511, 511, 0, MakeRgb(235, 235, 235)},  // only bits 0 to 2 count
  };
  for (const Case& c : cases) {
    editSection3([&c](ParViewSettings& v) { v.ColourScheme = c.scheme; });
    ApplyColourScheme();
    EXPECT_EQ(WorkAreaColor, c.work) << int(c.scheme);
    EXPECT_EQ(XorColor, c.xorColour) << int(c.scheme);
    EXPECT_EQ(GridLinesShown, c.dotted) << int(c.scheme);
    EXPECT_EQ(ViewFillRGB, c.fill) << int(c.scheme);
  }
  WorkAreaColor = keepWork, XorColor = keepXor, ViewFillRGB = keepFill, GridLinesShown = keepGrid;
}

TEST_F(PaletteSettings, BitmapColourTableFollowsTheStoredCode) {
  // The 54 bytes of BMP headers are followed by 256 entries of four bytes, stored as blue, green,
  // red and 0. The filler 0xEE shows which bytes the call has written.
  std::vector<std::uint8_t> bmp(54 + 1024, 0xEE);
  auto entry = [&](int i) {  // red, green, blue
    return Rgb{bmp[54 + 4 * i + 2], bmp[54 + 4 * i + 1], bmp[54 + 4 * i]};
  };
  setCode(1008);
  FillBitmapColourTable(bmp.data());
  EXPECT_EQ(entry(255), (Rgb{170, 85, 0}));
  EXPECT_EQ(bmp[54 + 4 * 255 + 3], 0);
  EXPECT_EQ(bmp[0], 0xEE);  // the headers stay
  setCode(1001);
  FillBitmapColourTable(bmp.data());
  // Under code 1001 the ramp keeps its palette position: entry 31 is black and 32 has the first
  // colour. Code 1007 already shows its first colour at entry 0, and code 0 gives entry i the
  // plain grey i.
  EXPECT_EQ(entry(31), (Rgb{0, 0, 0}));
  EXPECT_EQ(entry(32), (Rgb{131, 3, 131}));
  setCode(1007);
  FillBitmapColourTable(bmp.data());
  EXPECT_EQ(entry(0), (Rgb{255, 255, 255}));
  setCode(0);
  FillBitmapColourTable(bmp.data());
  EXPECT_EQ(entry(77), (Rgb{77, 77, 77}));
}

TEST_F(PaletteSettings, UserPaletteCurves) {
  // With all controls at 0 the three channels have to follow the same curve, so the result is a
  // pure grey.
  UserPalette p{};
  std::array<Rgb, 256> levels;
  BuildUserCurveTable(p, levels);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(levels[i][0], levels[i][1]) << i;
    EXPECT_EQ(levels[i][0], levels[i][2]) << i;
  }
  EXPECT_EQ(levels[0][0], 0);
  EXPECT_GT(levels[255][0], 240);

  p.controls[0] = 127;  // more red
  p.controls[2] = -127;
  PaletteTable plain{}, once{}, twice{};
  BuildUserRamp(p, plain);
  p.inverted = 1;
  BuildUserRamp(p, once);
  // Inverting runs the same colours backwards, so the first entry of one ramp is the last of the
  // other.
  EXPECT_EQ(At(once, 32), At(plain, 245));
  p.inverted = 0;
  BuildUserRamp(p, twice);
  // Switching the flag back must give the first ramp again, so building a ramp may not alter the
  // palette it is given.
  EXPECT_EQ(twice, plain);

  // The code of user palette 3 reads record 2 of section 74.
  UserPaletteSection users{};
  // The flag is 0 again at this point, so the stored palette has to give the same table as plain.
  users.palettes[2] = p;
  StoreUserPalettes(users);
  PaletteTable byCode{};
  BuildRampForCode(1012, byCode);
  EXPECT_EQ(byCode, plain);
}

TEST_F(PaletteSettings, GammaRamp) {
  PaletteTable zero{}, ten{}, negative{}, twenty{};
  BuildGammaRamp(0, zero);  // no division by zero: the neutral contrast
  BuildGammaRamp(10, ten);
  EXPECT_EQ(zero, ten);
  // At 10 the ramp climbs from 0 at entry 32 to 213 at entry 245, one level per entry over that
  // distance.
  EXPECT_EQ(At(ten, 32)[0], 0);
  EXPECT_EQ(At(ten, 245)[0], 213);
  BuildGammaRamp(-5, negative);
  // A negative contrast makes the ramp descend, starting from full brightness.
  EXPECT_EQ(At(negative, 32)[0], 255);
  EXPECT_EQ(At(negative, 33)[0], 254);
  BuildGammaRamp(20, twenty);  // stretched below black stays black
  EXPECT_EQ(At(twenty, 32)[0], 0);
  EXPECT_EQ(At(twenty, 245)[0], 0);
}

TEST_F(PaletteSettings, ScreenPaletteReachesThePictureColours) {
  test::HeadlessScreen screen;
  ResetScreenPalette();
  EXPECT_EQ(LogPalette->entries[15].red, 255);
  EXPECT_EQ(LogPalette->entries[1].blue, 171);
  // Picture colour i + 10 shows palette entry i.
  EXPECT_EQ(GreyPictureHeader.colors[42].red, 0);
  EXPECT_EQ(GreyPictureHeader.colors[255].red, 255);
  setCode(1009);
  ApplySavedPalette();
  // Code 1009 starts with (0, 0, 130) at entry 32, which has to arrive at picture colour 42.
  EXPECT_EQ(GreyPictureHeader.colors[42].blue, 130);
  ApplyGreyRamp(0);  // descending
  EXPECT_EQ(GreyPictureHeader.colors[42].red, 255);
}

TEST_F(PaletteSettings, GradientBandAndLegend) {
  test::HeadlessScreen screen;
  ResetScreenPalette();
  DrawPaletteGradientBand(0, 10, 0, 100, ScreenMaxY);
  // The brightest colour at the reference line, the darkest at the bottom.
  EXPECT_EQ(screen.pixel(50, 0), MakeRgb(255, 255, 255));
  // White and (0, 0, 130) are the two ends of ramp 1009, although this test has stored no code.
  EXPECT_EQ(screen.pixel(50, ScreenMaxY), MakeRgb(0, 0, 130));
  DrawPaletteLegend(200, 100, 100, 16);
  // The legend is 100 high from y = 100, with the bright end on top and the dark end at 200.
  EXPECT_EQ(RedOf(screen.pixel(205, 100)), 255);
  EXPECT_EQ(RedOf(screen.pixel(205, 200)), 0);
  const ColorRef keep = screen.pixel(300, 5);
  PaletteButtonX = 0;
  DrawPaletteButton();  // no button position: nothing
  EXPECT_EQ(screen.pixel(300, 5), keep);
  PaletteButtonX = 300;
  DrawPaletteButton();
  EXPECT_EQ(screen.pixel(316, 5), MakeRgb(220, 220, 255));  // right of the scale
  // The position is a global as well; 0 leaves later tests without a button.
  PaletteButtonX = 0;
}

}  // namespace
}  // namespace pelo
