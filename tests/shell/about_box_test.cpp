#include "shell/about_box.h"

#include <gtest/gtest.h>

#include "dialogs/panels.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/settings_image.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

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
    test::HeadlessScreen screen(800, 600);
    PanelResetRepaintSlots();
    const ScreenRect r = AboutBoxRect(ScreenMaxX, ScreenMaxY);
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

}  // namespace
}  // namespace pelo
