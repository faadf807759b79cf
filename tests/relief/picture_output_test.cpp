/*
 * Draws into an off-screen bitmap, saves it under several file names and reads it back, then
 * checks the one-pixel columns cut from a picture. CreateDrawingBitmap hands out the former device
 * context along with the bitmap, and SavePicture takes both back: afterwards DrawDC is the
 * screen's again and the bitmap pointer is null. The fixture clears ErrorState after each test,
 * because it is global and one test sets it on purpose.
 */
#include "relief/ui/picture_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class PictureOutputTest : public ::testing::Test {
 protected:
  void TearDown() override { ErrorState = 0; }
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
};

TEST_F(PictureOutputTest, DrawingGoesIntoTheBitmapAndIsSavedByExtension) {
  // The upper-case JPG shows that the extension's case does not matter. The png name writes no
  // file, yet the context is still restored and ErrorState stays 0.
  for (const std::string name : {"a.bmp", "a.JPG", "a.gif", "a.png"}) {
    DeviceContext* const screenDC = DrawDC;
    DrawingBitmap* bitmap = nullptr;
    DeviceContext* previous = nullptr;
    CreateDrawingBitmap(bitmap, 16, 8, previous);
    EXPECT_EQ(previous, screenDC);
    FillBoxRGB(0, 0, 15, 7, MakeRgb(200, 10, 10));
    SavePicture(name, 95, bitmap, previous);
    EXPECT_EQ(DrawDC, screenDC) << name;
    EXPECT_EQ(bitmap, nullptr) << name;
    const bool saved = std::filesystem::exists(folder_.path() / name);
    EXPECT_EQ(saved, name != "a.png") << name;
    if (!saved) continue;
    PictureBitmap back;
    const bool loaded = name == "a.bmp"   ? LoadBmpBitmap(name, back)
                        : name == "a.gif" ? LoadGifBitmap(name, back)
                                          : LoadJpegBitmap(name, back);
    ASSERT_TRUE(loaded) << name;
    EXPECT_EQ(back.width, 16);
    std::uint8_t rgb[3];
    PictureRgbAt(back, 5, 4, rgb);
    // JPEG is lossy, so the colour is compared with a tolerance instead of exactly.
    EXPECT_NEAR(rgb[0], 200, 8) << name;
    EXPECT_NEAR(rgb[2], 10, 8) << name;
  }
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(PictureOutputTest, AnUnwritableBmpSetsTheSaveError) {
  DrawingBitmap* bitmap = nullptr;
  DeviceContext* previous = nullptr;
  CreateDrawingBitmap(bitmap, 2, 2, previous);
  SavePicture("no-such-folder/a.bmp", 0, bitmap, previous);
  EXPECT_EQ(ErrorState, kErrPictureSave);
}

TEST_F(PictureOutputTest, BannerColumnsAreOnePixelWideWithAnEmptyLastSlot) {
  PictureBitmap picture;
  ASSERT_TRUE(AllocPictureBitmap(picture, PixelFormat::k24Bit, 3, 2));
  // A 24-bit pixel is stored blue, green, red, so column 2 starts at byte 6 and its red is byte 8.
  picture.ScanLine(1)[3 * 2 + 2] = 255;  // red at (2, 1)
  ScreenBitmap whole = nullptr;
  BannerColumns columns = nullptr;
  MakeBannerColumns(picture, whole, columns);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->width, 3);
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns[2]->width, 1);
  EXPECT_EQ(columns[2]->height, 2);
  EXPECT_EQ(columns[2]->pixels[1], 0xFF0000u);
  EXPECT_EQ(columns[3], nullptr);
  // The caller owns the columns, their array and the whole picture, and frees each separately.
  for (int i = 0; i < 3; ++i) delete columns[i];
  delete[] columns;
  delete whole;
}

}  // namespace
}  // namespace pelo
