// The real program under the X server of scripts/test, seen through its
// menus: after start-up its menu bar, side panel and icon panel are on the
// screen, and a mouse click on an icon of the panel chooses that command,
// which the journal records.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "program_under_x.h"

namespace {

using namespace std::chrono_literals;
using pelo::test::ProgramUnderX;
using pelo::test::Rgb;

// The program in a folder of a full installation, so that no list of
// missing files stands in front of the menus.
class MenuProgram : public ProgramUnderX {
 public:
  MenuProgram() : ProgramUnderX("pelo_menus") {
    for (const char* name :
         {"QZSBiPrg.DAT", "LEER.HZE", "V4Irad.TXT", "VHF.DEV", "ZUORD.ASC", "QZSBild.DAT"}) {
      if (!std::filesystem::exists(folder() / name))
        std::ofstream(folder() / name) << "installed file\r\n";
    }
  }
};

TEST(MenusXvfb, MenusShowAndAClickOnAnIconIsJournalled) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test starts Xvfb)";

  MenuProgram run;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.findWindow());
  int width = 0, height = 0;
  ASSERT_TRUE(run.size(width, height));
  const int maxX = width - 1;
  const int panelX = maxX - 176;
  // The icon panel of the relief group fills the side panel below the menu
  // bar (menu mode 2 of the default settings): its background, and the
  // first icon below the group title, the relief file opener, at slot 13
  // (the journal names it by its first line in the menu file).
  const int panelTop = 51 + 16;
  const int slotX = panelX + 9, slotY = panelTop + 29 + 2 * 32;
  const Rgb menuBack{220, 220, 255}, panelBack{192, 192, 255};
  bool shown = false;
  Rgb bar{}, panel{}, icon{};
  for (int attempt = 0; attempt < 750 && !shown; ++attempt) {
    if (run.pixel(4, 4, bar) && run.pixel(maxX - 20, height - 20, panel) &&
        run.pixel(slotX + 13, slotY + 13, icon)) {
      shown = bar == menuBack && panel == panelBack && !(icon == panelBack);
    }
    if (!shown) std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(shown) << "menu bar and icon panel did not show in a window of " << width << " x "
                     << height << ": bar " << bar.r << "," << bar.g << "," << bar.b << " panel "
                     << panel.r << "," << panel.g << "," << panel.b << " icon " << icon.r << ","
                     << icon.g << "," << icon.b << "\n"
                     << run.file("MENUREC.TXT");
  // The menu bar carries text.
  int dark = 0;
  for (int x = 8; x < 200; ++x) {
    Rgb p{};
    if (run.pixel(x, 9, p) && !(p == menuBack)) ++dark;
  }
  EXPECT_GT(dark, 10);
  // The banner _PELO.BMP of the program folder stands at the bar's right
  // end, before the status icons: its letters are in its own blue.
  const Rgb bannerBlue{0x18, 0x40, 0xA0};
  int blue = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = maxX - 300; x < maxX; ++x) {
      Rgb p{};
      if (run.pixel(x, y, p) && p == bannerBlue) ++blue;
    }
  EXPECT_GT(blue, 100) << "no banner in the menu bar";

  // A click on the icon chooses its command once the main loop runs (after
  // the start pause); until the journal shows it, the click is repeated.
  const int cx = slotX + 12, cy = slotY + 12;
  const std::regex chosen(R"(#1751 : \d\d\.\d\d\.\d\d  \d\d:\d\d:\d\d h  Relief .ffnen)");
  std::string log;
  for (int attempt = 0; attempt < 60 && !std::regex_search(log, chosen); ++attempt) {
    // The guided navigation opens once at the start; a right click closes it.
    run.mouse(ButtonPress, cx, cy, Button3);
    std::this_thread::sleep_for(100ms);
    run.mouse(ButtonRelease, cx, cy, Button3);
    std::this_thread::sleep_for(300ms);
    run.mouse(MotionNotify, cx, cy);
    std::this_thread::sleep_for(100ms);
    run.mouse(ButtonPress, cx, cy);
    std::this_thread::sleep_for(100ms);
    run.mouse(ButtonRelease, cx, cy);
    std::this_thread::sleep_for(300ms);
    log = run.file("MENUREC.TXT");
  }
  EXPECT_TRUE(std::regex_search(log, chosen)) << log;

  run.sendDeleteWindow();
  EXPECT_EQ(run.waitExit(20s), 0);
}

}  // namespace
