/*
 * Drives the bitmap export end to end: a path file goes in, scripted keys answer the form, a
 * replaced chooser names the target, and the written picture is loaded again and probed by pixel.
 * SetUp changes process-wide state (settings, work area, chooser slot) and TearDown restores or
 * clears it, so that no test depends on another. The form's items and the status line are also
 * checked on their own.
 */
#include "formats/ui/bitmap_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/choice_list.h"
#include "formats/export_state.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "relief/picture_bitmap.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// At namespace scope because the chooser lambda in SetUp captures nothing. A test that exports
// sets the target first; SetUp resets only the count.
std::string ChosenTarget;
int ChooserCalls = 0;

class BitmapExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.Print.Mode = 'J';
    view.Print.PictureWidth = 800;
    view.Print.PictureHeight = 600;
    ParPutRecord(kParViewSection, view);
    savedArea = WorkArea;
    WorkArea = {{0, 0, 0}, {0, 100, 50}};
    std::filesystem::create_directory("out");
    ChooserCalls = 0;
    ExportFileChooserSlot = [](const std::string&, const std::string&, std::string& name) {
      ++ChooserCalls;
      name = ChosenTarget;
    };
    // A filled square of 10 mm at the work area's lower left corner.
    test::WritePathRecords(
        "VekAR1.TMP",
        {{11, 0, 0, 0}, {10, 10, 0, 0}, {10, 10, 10, 0}, {10, 0, 10, 0}, {10, 0, 0, 0}});
  }
  void TearDown() override {
    ExportFileChooserSlot = nullptr;
    WorkArea = savedArea;
    CloseMessageTextFile();
    ParImageFree();
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  // Must stay below screen: members are initialised in declaration order, and the script is built
  // from the screen.
  test::InputScript script{screen};
  PathBounds2D savedArea{};
};

TEST_F(BitmapExportTest, AFileOfOneRecordAsksNothingAndWritesNothing) {
  test::WritePathRecords("VekAR1.TMP", {{11, 0, 0, 0}});
  ChosenTarget = "out/one.BMP";
  ExportBitmap("VekAR1.TMP");
  EXPECT_EQ(ChooserCalls, 0);
  EXPECT_FALSE(std::filesystem::exists("out/one.BMP"));
}

TEST_F(BitmapExportTest, TheFormAsksTheQualityOnlyForJpg) {
  const ParPrint settings = ParGetRecord<ParViewSettings>(kParViewSection).Print;
  InputFormItems items{};
  // The form releases the choice list of its first item; here the test does.
  EXPECT_EQ(BitmapFormItems(settings, "out/a.GIF", items), 4);
  FreeChoiceList(items[0].choices);
  EXPECT_EQ(BitmapFormItems(settings, "out/a.bmp", items), 4);
  FreeChoiceList(items[0].choices);
  EXPECT_EQ(BitmapFormItems(settings, "out/a.jpg", items), 5);
  FreeChoiceList(items[0].choices);
  EXPECT_EQ(items[0].value, 2);  // 'J' is the second choice
  EXPECT_EQ(items[2].value, 800);
}

TEST_F(BitmapExportTest, EachFormatHasTheChosenSizeWithTheWorkAreaAtTheLowerLeft) {
  PictureBitmap bmp;
  // BMP has to come before GIF, because the GIF pass compares its pixels with the picture kept
  // from the BMP pass.
  for (const char* ext : {"BMP", "GIF", "JPG"}) {
    ChosenTarget = std::string("out/square.") + ext;
    // Enter on every item; past the last one the form is accepted.
    if (std::string(ext) == "JPG")
      script.keys({test::kEnter, test::kEnter, test::kEnter, test::kEnter, test::kEnter});
    else
      script.keys({test::kEnter, test::kEnter, test::kEnter, test::kEnter});
    ExportBitmap("VekAR1.TMP");
    EXPECT_EQ(BitmapStatusLine(ChosenTarget), GetMessageText(193, -8) + " Bitmap " + ext);
    PictureBitmap picture;
    const std::string e = ext;
    const bool loaded = e == "BMP"   ? LoadBmpBitmap(ChosenTarget, picture)
                        : e == "GIF" ? LoadGifBitmap(ChosenTarget, picture)
                                     : LoadJpegBitmap(ChosenTarget, picture);
    ASSERT_TRUE(loaded) << ext;
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    std::uint8_t inside[3], outside[3];
    // The area is 100 by 50 mm and the picture 800 by 600, so a millimetre is 8 pixels by width or
    // 12 by height. The 10 mm square is then 80 or 120 pixels wide: x = 30 lies in it and x = 200
    // beyond it either way.
    PictureRgbAt(picture, 30, 600 - 30, inside);    // in the square
    PictureRgbAt(picture, 200, 600 - 30, outside);  // right of it
    // The sum runs from 0 for black to 765 for white. The wide limits leave room for the colour
    // loss of JPEG.
    EXPECT_LT(inside[0] + inside[1] + inside[2], 150) << ext;
    EXPECT_GT(outside[0] + outside[1] + outside[2], 600) << ext;
    if (e == "BMP") bmp = picture;
    if (e != "GIF") continue;
    // A drawing has few colours: the GIF keeps them exactly.
    int differing = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        std::uint8_t a[3], b[3];
        PictureRgbAt(bmp, x, y, a);
        PictureRgbAt(picture, x, y, b);
        // The whole condition adds 0 or 1, so this counts pixels, not colour channels.
        differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
      }
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(BitmapExportTest, ATargetOfAnotherKindShowsNoStatusLine) {
  EXPECT_EQ(BitmapStatusLine("out/a.PNG"), "");
  // The only dot belongs to the folder, so this name has no extension.
  EXPECT_EQ(BitmapStatusLine("out.d/a"), "");
}

}  // namespace
}  // namespace pelo
