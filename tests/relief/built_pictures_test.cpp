/*
 * Checks that the built picture libraries hold the pictures the dialogs and forms ask for by name,
 * and that these are drawn where they belong. The libraries come from the program directory,
 * partly loaded in place through PELO_PROGRAM_DIR and partly copied into a temporary folder.
 * Drawing tests fill the screen with one backdrop colour, draw, and take each pixel that differs
 * as drawn. The bitmap library has to be loaded before a picture is looked up in it, and the tests
 * that load it free it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/module_init.h"
#include "dialogs/picture_drawing.h"
#include "platform/bitmap_library.h"
#include "platform/session_state.h"
#include "relief/ui/picture_library.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Not one of the 16 standard colours, so a pixel that still has it was most likely not drawn on.
constexpr ColorRef kBackdrop = MakeRgb(1, 2, 3);

TEST(BuiltPictures, TheBitmapLibraryHoldsEveryPictureTheToolkitDraws) {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  // Without the variable the test fails; it is not skipped.
  ASSERT_NE(dir, nullptr);
  // The two parts are joined as they stand, so one of them has to bring the path separator.
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  const char* names[] = {
      "MarkAbLi",    "MarkAb",      "MarkAbRe",     "MarkLinks",   "MarkRechts",  "MarkSuch",
      "MarkHoch",    "MarkHochR",   "MarkStPkt",    "GrafikZoomP", "GrafikZoomM", "GrafikNorm",
      "GrafikNeu",   "FRSpur",      "MarkF2",       "Abbruch",     "OK",          "SpeichUnter",
      "OEFFNEN",     "KHilfe",      "KHilfe1",      "Parameter",   "GRAFIKALLES", "GRAFIKNEU",
      "GRAFIKZOOMP", "GRAFIKZOOMM", "GRAFIKAlles",  "GRAFIKNorm",  "DrehenLiOb",  "DrehenOben",
      "DrehenReOb",  "DrehenLinks", "DrehenRechts", "DrehenLiUn",  "DrehenUnten", "DrehenReUn",
      "ProjGitter",  "ProjVektor",  "ProjPunkt",    "ProjFlaech",
  };
  for (const char* name : names) {
    HostBitmap* b = LoadBitmapByName(name);
    // A missing picture is reported and the loop goes on, so one run lists all the missing names.
    EXPECT_NE(b, nullptr) << name;
    if (!b) continue;
    // True for names that begin with "Proj"; those four pictures must be 72 by 48.
    if (std::string(name).rfind("Proj", 0) == 0) {
      EXPECT_EQ(b->width, 72) << name;
      EXPECT_EQ(b->height, 48) << name;
    }
    // The loaded bitmap belongs to the caller.
    delete b;
  }
  // The toolkit's own pictures, asked for with a leading "_".
  RegisterDialogPictures();
  for (const char* name : {"_DrehenWiXY", "_DrehenWiYZ"}) {
    HostBitmap* b = LoadBitmapByName(name);
    EXPECT_NE(b, nullptr) << name;
    EXPECT_EQ(b ? b->width : 0, 16) << name;
    delete b;
  }
  FreeBitmapLibrary();
}

class BuiltLibrariesTest : public ::testing::Test {
 public:
  // The members are built before this body runs, so the temporary folder exists when the libraries
  // are copied and the screen exists when it is filled.
  BuiltLibrariesTest() {
    InstallPictureServices();
    folder_.copyFromProgramDir(kProgramPictureLibrary);
    folder_.copyFromProgramDir(kFormPictureLibrary);
    FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBackdrop);
  }
  // Counts drawn pixels in and around a box whose edges belong to it. The outside count is
  // returned, the other goes to inside.
  int DrawnOutside(int x1, int y1, int x2, int y2, int& inside) {
    int outside = 0;
    inside = 0;
    for (int y = 0; y <= ScreenMaxY; ++y)
      for (int x = 0; x <= ScreenMaxX; ++x) {
        if (screen_.pixel(x, y) == kBackdrop) continue;
        (x >= x1 && x <= x2 && y >= y1 && y <= y2 ? inside : outside)++;
      }
    return outside;
  }
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
};

TEST_F(BuiltLibrariesTest, TheLogoAndTheFormPicturesDrawFromTheShippedLibraries) {
  DrawMakerLogo(0, 0, 300, 300, 1);
  int inside = 0;
  // The logo is 97 by 60 pixels, so with both edges counted it ends at 188 + 96 and 225 + 59.
  EXPECT_EQ(DrawnOutside(188, 225, 188 + 96, 225 + 59, inside), 0);
  EXPECT_GT(inside, 96 * 50) << "the logo less its transparent corner colour";
  // 97 * 60 would be the full rectangle; staying below it proves that some pixels were left out as
  // transparent.
  EXPECT_LT(inside, 97 * 60);

  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBackdrop);
  DrawLibraryPictureInBox(0, 0, 300, 300, "_TarvexG.BMP", 2.8, 97, 60, -1);
  EXPECT_EQ(DrawnOutside(198, 235, 198 + 96, 235 + 59, inside), 0);
  EXPECT_GT(inside, 96 * 50);

  // The relief milling forms name two pictures with an umlaut, in the DOS
  // code page ("\x84" is a-umlaut).
  const char* forms[] = {"_Taster1_B.BMP",    "_Taster2_B.BMP",        "_TASTENFRAES.BMP",
                         "AKBahn1_o.GIF",     "AKFr\x84sgrafik_o.GIF", "AKFr\x84sschichten_o.GIF",
                         "RelSchichtBild.BMP"};
  for (const char* name : forms) {
    // Cleared for each picture, or the pixels of the one before would be counted again.
    FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBackdrop);
    DrawNamedPicture(name, 20, 30, 221, 100, -1);
    // The box is given as position and size: 20 + 221 = 241 and 30 + 100 = 130.
    EXPECT_EQ(DrawnOutside(20, 30, 241, 130, inside), 0) << name;
    EXPECT_GT(inside, 1000) << name;
  }
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(BuiltPictures, ACaptionCodeShowsItsIconAndTheMarkerByWorkMode) {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  test::HeadlessScreen screen(640, 480);
  struct Case {
    std::uint16_t workMode;
    bool marker;
  } cases[] = {{1, true}, {5, false}};
  for (const Case& c : cases) {
    WorkMode = c.workMode;
    FillBoxRGB(0, 0, 639, 479, kBackdrop);
    // The centre is (100 + 125) / 2 = 112 and the middle (26 + 51) / 2 = 38, both rounded down, so
    // the icon covers x 104 to 119 and y 30 to 45.
    ClickArea area{1, 100, 26, 125, 51};
    IconButton(std::string(1, '\x0b'), area, kColorFace, kColorBlack, false);
    // The zoom icon's 16 x 16 picture at (centre - 8, middle - 8) and no
    // caption text: its pixels are the library picture's.
    HostBitmap* icon = LoadBitmapByName("GrafikZoomP");
    ASSERT_NE(icon, nullptr);
    // The marker covers x 101 to 105 and y 43 to 47, which hides 2 by 3 pixels of the icon. Those
    // are counted as equal in both modes, so the sum is 256 either way.
    int same = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        // Where the marker lies over the icon's lower left corner it wins.
        same += (112 - 8 + x < 106 && 38 - 8 + y >= 43) ||
                screen.pixel(112 - 8 + x, 38 - 8 + y) ==
                    PixelToColorRef(icon->pixels[static_cast<std::size_t>(y * 16 + x)]);
    delete icon;
    EXPECT_EQ(same, 256) << c.workMode;
    // The marker sits at (centre - 11, 43), 5 by 5, over the button face.
    int marked = 0;
    for (int y = 43; y < 48; ++y)
      for (int x = 101; x < 106; ++x) marked += screen.pixel(x, y) == MakeRgb(0, 0, 0);
    EXPECT_EQ(marked > 0, c.marker) << c.workMode;
  }
  // WorkMode is global and outlives the test, so it is not left at the 5 of the last case.
  WorkMode = 1;
  FreeBitmapLibrary();
}

}  // namespace
}  // namespace pelo
