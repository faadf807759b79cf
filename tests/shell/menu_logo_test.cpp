/*
 * Draws the menu bar logo on a headless screen and compares its pixel rows, first through the
 * animation calls start, step and stop, then for the choice between banner file and built-in
 * picture. The logo's place comes from the global LogoX, the animation setting from the view
 * record, and time from the screen's manual clock. The bitmap library has to be loaded before
 * MenuModuleInit, which takes the built-in logo from it.
 */
#include "shell/menu_logo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr int kX = 300;
constexpr ColorRef kMenuBack = MakeRgb(220, 220, 255);

class MenuLogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    const char* dir = std::getenv("PELO_PROGRAM_DIR");
    ASSERT_NE(dir, nullptr);
    ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
    MenuModuleInit();  // the logo picture of the library
    // A value other than 0 gives the logo its place; at 0 nothing is drawn.
    LogoX = kX;
  }
  void TearDown() override {
    FreeMenuBarLogo();
    LogoX = 0;
    FreeBitmapLibrary();
    ParImageFree();
  }
  // Reads the record, changes one field and writes it back, so the other view settings keep their
  // values.
  void SetAnimation(std::uint8_t setting) {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.LogoAnimation = setting;
    ParPutRecord(kParViewSection, view);
  }
  std::vector<ColorRef> Row(int y) const {
    std::vector<ColorRef> row;
    for (int x = kX; x < kX + kLogoWidth; ++x) row.push_back(screen.pixel(x, y));
    return row;
  }
  // The row shifted right by one column, the last column coming round.
  static std::vector<ColorRef> Shifted(const std::vector<ColorRef>& row) {
    std::vector<ColorRef> out(row.size());
    // The modulo brings the last column round to the front: a, b, c becomes c, a, b.
    for (std::size_t i = 0; i < row.size(); ++i) out[(i + 1) % row.size()] = row[i];
    return out;
  }
  // A row of the logo with more than one colour, so that a shift shows.
  int VariedRow() const {
    // A row of one colour looks the same after a shift and would hide a missing scroll. The result
    // is -1 if no row varies, as when no logo was drawn.
    for (int y = 0; y < kLogoHeight; ++y) {
      const auto row = Row(y);
      if (row != Shifted(row)) return y;
    }
    return -1;
  }
  test::TempProgramFolder folder;
  test::HeadlessScreen screen{1024, 768};
};

TEST_F(MenuLogoTest, EverySettingShowsTheLogoAndOnlyAnOnAnimationScrollsIt) {
  const struct {
    bool bannerFile;
    std::uint8_t setting;
  } cases[] = {{true, 0}, {true, 1}, {true, 2}, {false, 0}, {false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bannerFile) + " " + std::to_string(c.setting));
    // Removes the banner left by the case before, or the cases for the built-in logo would show
    // the file's picture.
    std::remove(kBannerFileName);
    if (c.bannerFile) {
      ASSERT_TRUE(folder.copyFromProgramDir(kBannerFileName));
    }
    SetAnimation(c.setting);
    // Blackens the bar so that pixels of the previous case cannot pass for a newly drawn logo.
    FillBoxRGB(0, 0, 1023, 30, MakeRgb(0, 0, 0));

    LogoAnimationStart();
    const int y = VariedRow();
    ASSERT_GE(y, 0) << "a logo is drawn";
    EXPECT_EQ(screen.pixel(kX + 120, 0), kMenuBack) << "the area is cleared to the bar colour";
    const auto still = Row(y);

    // Just past one period, so the first step is due. The single tick added later is far from a
    // second period, and the row must not move again.
    screen.clock().Advance(LogoAnimationPeriod(1) + 1);
    LogoAnimationStep();
    EXPECT_EQ(Row(y), c.setting ? Shifted(still) : still);
    screen.clock().Advance(1);
    LogoAnimationStep();
    EXPECT_EQ(Row(y), c.setting ? Shifted(still) : still) << "one column per period";

    LogoAnimationStop();
    EXPECT_EQ(Row(y), still) << "the logo ends unshifted";
  }
}

TEST_F(MenuLogoTest, TheBannerFileTakesThePlaceOfTheBuiltInLogo) {
  SetAnimation(0);
  DrawMenuBarLogo();
  std::vector<std::vector<ColorRef>> builtIn;
  for (int y = 0; y < kLogoHeight; ++y) builtIn.push_back(Row(y));
  ASSERT_TRUE(folder.copyFromProgramDir(kBannerFileName));
  // Nothing is initialised again in between: the banner is looked for whenever the logo is drawn.
  DrawMenuBarLogo();
  std::vector<std::vector<ColorRef>> banner;
  for (int y = 0; y < kLogoHeight; ++y) banner.push_back(Row(y));
  EXPECT_NE(banner, builtIn);

  // A banner file that does not load leaves the built-in logo.
  test::writeFileBytes(kBannerFileName, "BM not a picture");
  DrawMenuBarLogo();
  std::vector<std::vector<ColorRef>> broken;
  for (int y = 0; y < kLogoHeight; ++y) broken.push_back(Row(y));
  EXPECT_EQ(broken, builtIn);

  LogoX = 0;
  // Painted at kX because LogoX no longer holds the place. The black must survive the next draw.
  FillBoxRGB(kX, 0, kX + 130, 30, MakeRgb(0, 0, 0));
  DrawMenuBarLogo();
  EXPECT_EQ(screen.pixel(kX + 5, 5), MakeRgb(0, 0, 0)) << "no logo while it has no room";
}

}  // namespace
}  // namespace pelo
