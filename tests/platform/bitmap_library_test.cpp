/*
 * The tests load the picture library from a file, look pictures up by name and draw them on a
 * headless screen. A successful load sets a global handle and a failed one leaves it at 0. Names
 * with a leading underscore are looked up among the pictures registered by the program, other
 * names in the library, and neither lookup falls back on the other.
 */
#include "platform/bitmap_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/main_window.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// PELO_PROGRAM_DIR has to be set, because a std::string cannot be built from a null pointer. The
// file name is appended without adding a separator.
std::string BuiltLibrary() {
  return std::string(std::getenv("PELO_PROGRAM_DIR")) + kBitmapLibraryName;
}

TEST(BitmapLibraryTest, TheBuiltLibraryFindsItsPicturesWhateverTheCase) {
  ASSERT_TRUE(LoadBitmapLibraryFile(BuiltLibrary()));
  EXPECT_NE(BitmapLibraryHandle, 0u);
  for (const char* name : {"GrafikNorm", "GRAFIKNORM", "grafikzoomp", "GRAFIKNEU"}) {
    HostBitmap* bm = LoadBitmapByName(name);
    ASSERT_NE(bm, nullptr) << name;
    EXPECT_EQ(bm->width, 16);
    EXPECT_EQ(bm->height, 16);
    // The lookup hands over ownership, so each picture found is deleted by the caller.
    delete bm;
  }
  EXPECT_EQ(LoadBitmapByName("NoSuchPicture"), nullptr);
  EXPECT_EQ(LoadBitmapByName("_GrafikNorm"), nullptr) << "the program's own pictures are apart";
}

TEST(BitmapLibraryTest, DamagedFilesLeaveNoLibrary) {
  test::TempProgramFolder folder;
  const std::string good = test::readFileBytes(BuiltLibrary());
  std::string huge = good;
  huge[8] = huge[9] = huge[10] = '\x7f';  // picture count far beyond the file
  std::string badOffset = good;
  // The pictures' entries follow 12 bytes of header, the 8-character signature and the count, so
  // this is byte 24 of the first entry.
  badOffset[12 + 24] = '\x7f';  // first picture's pixels past the end
  // In order: an empty file, the signature alone, a file short of its last byte, the two altered
  // copies, and a wrong first letter in the signature.
  const std::string cases[] = {"",   "PELORES1", good.substr(0, good.size() - 1),
                               huge, badOffset,  "XELORES1" + good.substr(8)};
  for (const std::string& bytes : cases) {
    test::writeFileBytes(folder.path() / "lib.dll", bytes);
    EXPECT_FALSE(LoadBitmapLibraryFile("lib.dll")) << bytes.size();
    EXPECT_EQ(BitmapLibraryHandle, 0u);
    EXPECT_EQ(LoadBitmapByName("GrafikNorm"), nullptr);
  }
}

TEST(BitmapLibraryTest, NamesWithAnUnderscoreComeFromTheProgramItself) {
  HostBitmap abc;
  abc.width = 2;
  abc.height = 1;
  abc.pixels = {0x112233, 0x445566};
  RegisterOwnBitmap("ABC", abc);
  // Registered as "ABC" and found as "_abc": the underscore only selects the source, and case does
  // not matter here either.
  HostBitmap* bm = LoadBitmapByName("_abc");
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->pixels, abc.pixels);
  delete bm;
  EXPECT_EQ(LoadBitmapByName("ABC"), nullptr);
}

TEST(BitmapLibraryTest, RecolouringStopsAbove5160Pixels) {
  test::HeadlessScreen screen(200, 200);
  // 60 * 86 is exactly 5160 and is still recoloured; 61 * 86 = 5246 exceeds the limit and keeps
  // its grey.
  for (int width : {60, 61}) {
    HostBitmap grey;
    grey.width = width;
    grey.height = 86;
    grey.pixels.assign(static_cast<std::size_t>(width) * 86, 0xC0C0C0);
    RegisterOwnBitmap("Tab", grey);
    DrawBitmapRecolored(10, 10, width, 86, "_Tab", 0xC0C0C0, 0xC0C0FF);
    EXPECT_EQ(MainWindow->Screen().Pixel(20, 20), width == 60 ? 0xC0C0FFu : 0xC0C0C0u) << width;
  }
}

TEST(BitmapLibraryTest, BlitsCombineWithTheScreenAndAMissingNameDrawsNothing) {
  test::HeadlessScreen screen(50, 50);
  Framebuffer& fb = MainWindow->Screen();
  HostBitmap one;
  one.width = one.height = 1;
  one.pixels = {0x0000FF};
  RegisterOwnBitmap("Blue", one);
  fb.SetPixel(5, 5, 0xFF0000);
  // The steps build on one another: OR makes FF0000 and 0000FF into FF00FF, and XOR with the same
  // blue then takes it out again.
  DrawResourceBitmap(5, 5, 1, 1, "_Blue", kSrcPaint);
  EXPECT_EQ(fb.Pixel(5, 5), 0xFF00FFu);
  DrawResourceBitmap(5, 5, 1, 1, "_Blue", kSrcInvert);
  EXPECT_EQ(fb.Pixel(5, 5), 0xFF0000u);
  // A plain copy would replace the pixel whatever its colour, so an unchanged value shows that
  // nothing was drawn.
  DrawResourceBitmap(5, 5, 1, 1, "_Missing", kSrcCopy);
  EXPECT_EQ(fb.Pixel(5, 5), 0xFF0000u);
}

}  // namespace
}  // namespace pelo
