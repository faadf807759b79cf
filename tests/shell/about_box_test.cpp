/*
 * Checks where the about box is placed and that showing it leaves nothing behind: no waiting key,
 * no repaint callback, no changed pixel and no temporary picture file. Both tests that show the
 * box put a key into the buffer first, since ShowAboutBox would otherwise wait for one. One runs
 * without a picture library, the other builds a library around a small GIF it has just saved.
 */
#include "shell/about_box.h"

#include <gtest/gtest.h>

#include "dialogs/panels.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "relief/ui/picture_output.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// The expected numbers fit a box 408 wide and 28 * 16 = 448 high: (400 - 408) / 2 = -4 and -4 +
// 408 - 2 = 402, then (600 - 448) / 2 = 76. The negative left edge is kept, not moved to 0.
TEST(AboutBoxTest, PanelIsCentredAndMayStartLeftOfTheScreen) {
  const ScreenRect narrow = AboutBoxRect(400, 600);
  EXPECT_EQ(narrow.left, -4);
  EXPECT_EQ(narrow.right, 402);
  EXPECT_EQ(narrow.top, 76);
  EXPECT_EQ(narrow.bottom, 76 + 28 * 16 - 2);
  const ScreenRect wide = AboutBoxRect(1023, 767);
  EXPECT_EQ(wide.left, 307);
  EXPECT_EQ(wide.top, 160);
}

TEST(AboutBoxTest, WithoutPictureLibraryShowsTextsBeepsAndRestoresTheScreen) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  ParImageAllocate();
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.RunMilliseconds = 65000;
  general.EarlierRunSeconds = 3600;
  ParPutRecord(kParGeneralSection, general);
  {
    // The inner block ends the screen's life before ParImageFree releases the settings.
    test::HeadlessScreen screen(800, 600);
    PanelResetRepaintSlots();
    const ScreenRect r = AboutBoxRect(ScreenMaxX, ScreenMaxY);
    // The point lies inside the box, 200 pixels from its corner, so the box paints over it and has
    // to restore it.
    const ColorRef before = screen.pixel(r.left + 200, r.top + 200);
    // A key already waiting ends the box at once.
    KeyBufferPut('x');
    const int beeps = screen.beeps();
    ShowAboutBox();
    EXPECT_EQ(screen.beeps(), beeps + 1);  // no sound file: the information beep
    EXPECT_EQ(screen.pixel(r.left + 200, r.top + 200), before);
    EXPECT_FALSE(KeyPressed());
    for (const auto& slot : PanelRepaintSlots) EXPECT_EQ(slot.callback, nullptr);
  }
  ParImageFree();
}

// Writes the low byte first whatever the host's byte order: 44 becomes 2C 00 00 00.
void PutU32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A picture library holding one picture under the about box's name.
std::string OnePictureLibrary(const std::string& bytes) {
  // An entry takes 44 bytes: a length byte and the name, filled with zeros to 40, then the
  // four-byte offset. A name may therefore have at most 39 characters.
  auto entry = [](const std::string& name, std::uint32_t offset) {
    std::string e(1, static_cast<char>(name.size()));
    e += name;
    e.resize(40, '\0');
    PutU32(e, offset);
    return e;
  };
  std::string b = "LIB";
  PutU32(b, 1);
  PutU32(b, 0);
  b += entry("_INFO-TARVEX.GIF", 44);
  // The nameless second entry lies exactly the picture's size behind the first, so the difference
  // of the two offsets gives its length.
  b += entry("", 44 + static_cast<std::uint32_t>(bytes.size()));
  return b + bytes;
}

TEST(AboutBoxTest, PictureNarrowerThanTheAnimatedStripIsShownAndFreedSafely) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  ParImageAllocate();
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.LogoAnimation = 2;
  ParPutRecord(kParViewSection, view);
  {
    test::HeadlessScreen screen(800, 600);
    PanelResetRepaintSlots();
    DrawingBitmap* bitmap = nullptr;
    DeviceContext* previous = nullptr;
    CreateDrawingBitmap(bitmap, 40, 20, previous);
    SavePicture("small.gif", 0, bitmap, previous);
    const std::string gif = test::readFileBytes(folder.path() / "small.gif");
    // An empty file here would put a library without picture data in front of the box, and the
    // test would no longer cover the narrow picture.
    ASSERT_FALSE(gif.empty());
    test::writeFileBytes(folder.path() / "QZSBiPrg.DAT", OnePictureLibrary(gif));
    KeyBufferPut('x');
    ShowAboutBox();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "_BildDat.GIF"));
    EXPECT_FALSE(KeyPressed());
  }
  ParImageFree();
}

}  // namespace
}  // namespace pelo
