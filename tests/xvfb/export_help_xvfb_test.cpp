// The milling simulation reached from the menus: a picture milled through
// the guided workflow, then "Ausgabe", its export entry, the export help
// and its volume view in the real window; the simulation stamps the tool
// paths into a relief that the view shows in the blue-white palette.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "road_under_x.h"

namespace {

using namespace std::chrono_literals;
using namespace pelo::test;

TEST(ExportHelpXvfb, TheVolumeViewOpensFromAusgabeAfterAMillingRun) {
  SKIP_WITHOUT_DISPLAY_OR_XDOTOOL();
  Road run("pelo_export_help");
  WriteEllipsePicture(run.folder() / "logo.bmp", 800, 600);
  ASSERT_NO_FATAL_FAILURE(run.startToNavigation());
  const int width = run.width;
  const int right = width, cx = run.cx, cy = run.cy;

  // The picture opened through the navigation and sized to 100 mm.
  const auto dialogTitle = [&] { return run.fileDialogShown(); };
  run.click(right - 98, 207);
  ASSERT_TRUE(WaitUntil(dialogTitle, 10s)) << "\"Öffnen\" of the navigation was lost";
  std::this_thread::sleep_for(500ms);
  run.openInFileDialog((run.folder() / "logo.bmp").string());
  const auto sizeForm = [&] { return Blueish(run.at(150, 167)); };
  ASSERT_TRUE(WaitUntil(sizeForm, 30s)) << "\"Öffnen\" was lost";
  std::this_thread::sleep_for(500ms);
  ASSERT_NO_FATAL_FAILURE(run.sizeReliefTo100mm());

  // "Weiter" twice, then the milling step with tool 1 for roughing.
  ASSERT_NO_FATAL_FAILURE(run.navigationNextTwice(width));
  std::this_thread::sleep_for(500ms);
  run.click(right - 85, 270);
  ASSERT_TRUE(WaitUntil([&] { return Blueish(run.at(10, 168)); }, 20s))
      << "the milling step was lost";
  const Rgb face = run.at(300, 380);
  std::this_thread::sleep_for(500ms);
  run.click(191, 217);
  std::this_thread::sleep_for(300ms);
  run.keys({"BackSpace", "BackSpace"});
  run.type("1");
  run.keys({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return !(run.at(200, 400) == face); }, 10s))
      << "the roughing tool cell click was lost";
  std::this_thread::sleep_for(500ms);
  run.click(209, 258);
  ASSERT_TRUE(WaitUntil([&] { return run.at(200, 400) == face; }, 10s))
      << "the strategy choice was lost";
  std::this_thread::sleep_for(500ms);
  const Rgb beforeHelp = run.at(900, 250);
  run.click(224, 274);
  ASSERT_TRUE(WaitUntil([&] { return !(run.at(900, 250) == beforeHelp); }, 10s))
      << "the side choice was lost";
  std::this_thread::sleep_for(300ms);
  run.click(147, 423);
  const auto boxShown = [&] { return Blueish(run.at(cx, cy - 62)); };
  ASSERT_TRUE(WaitUntil(boxShown, 10s)) << "OK of the milling dialog was lost";
  std::this_thread::sleep_for(500ms);
  run.click(cx - 2, cy + 44);
  const auto orientation = [&] { return run.at(cx - 150, cy + 50) == Rgb{255, 255, 255}; };
  ASSERT_TRUE(WaitUntil(orientation, 120s)) << "the run did not end in the 3D preview";
  std::this_thread::sleep_for(500ms);
  run.click(cx + 71, cy + 54);
  ASSERT_TRUE(WaitUntil([&] { return !orientation(); }, 10s)) << "OK of the orientation was lost";

  // A title bar's gradient runs from dark to light blue with green above
  // red, which neither the side panel nor the blue-white relief has.
  const auto titleBar = [](const Rgb& p) {
    return p.g > p.r + 8 && p.b > p.g + 20 && p.b > p.r + 35;
  };
  const auto titleAt = [&](int x1, int x2, int y) {
    return run.count(x1, y, x2, y + 1, titleBar) * 10 > (x2 - x1) * 4;
  };

  // "Ausgabe" of the milling group of the icon panel (the navigation
  // closed first), its "NC-Ausgabe...", the export help among the recent
  // exports, and its volume view: each list opens at the click before.
  std::this_thread::sleep_for(1s);
  run.click(right - 60, 340, 3);
  std::this_thread::sleep_for(1s);
  run.click(right - 52, 109);
  std::this_thread::sleep_for(1s);
  run.click(right - 155, 333);
  ASSERT_TRUE(WaitUntil([&] { return titleAt(right - 190, right - 5, 313); }, 10s))
      << "\"NC-Ausgabe...\" did not open the export menu";
  std::this_thread::sleep_for(500ms);
  run.click(right - 65, 381);
  ASSERT_TRUE(WaitUntil([&] { return titleAt(right - 330, right - 10, 393); }, 10s))
      << "\"Exporthilfen\" did not open the export help";
  std::this_thread::sleep_for(500ms);
  run.click(right - 143, 650);
  ASSERT_TRUE(WaitUntil([&] { return titleAt(right - 350, right - 10, 695); }, 10s))
      << "\"Volumenansicht\" of the export help was lost";
  const auto volume = [](const Rgb& p) { return p.r < 190 && p.b > p.r + 40 && p.b > p.g + 40; };
  const auto edge = [](const Rgb& p) { return p.b > 100 && p.r < 60 && p.g < 60; };
  const int viewArea = (1000 - 100) * (950 - 250);
  EXPECT_LT(run.count(100, 250, 1000, 950, volume), viewArea / 10)
      << "a volume is shown before the simulation";
  std::this_thread::sleep_for(500ms);
  run.click(right - 125, 762);
  ASSERT_TRUE(WaitUntil([&] { return !titleAt(right - 350, right - 10, 695); }, 10s))
      << "\"Simulation starten\" was lost";

  // The simulated relief fills the view in the blue-white palette, its
  // milled edges shaded dark, with the result menu beside it.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return titleAt(right - 190, right - 5, 807) &&
               run.count(100, 250, 1000, 950, volume) > viewArea * 8 / 10;
      },
      120s))
      << "the simulation did not end in its result menu over the stamped volume";
  EXPECT_GT(run.count(100, 250, 1000, 950, edge), 500) << "the volume shows no milled edges";
  // Leaving the result menu comes back to the export help, which opens
  // at the cursor again: the left part of its title bar, where the narrower
  // result menu does not reach.
  const auto helpShown = [&] {
    const std::vector<Rgb> pixels = run.region(right - 325, 60, 120, 900);
    for (int y = 0; y + 1 < 900 && !pixels.empty(); ++y) {
      int n = 0;
      for (int x = 0; x < 120; ++x) n += titleBar(pixels[std::size_t(y) * 120 + std::size_t(x)]);
      if (n * 10 > 120 * 6) return true;
    }
    return false;
  };
  EXPECT_FALSE(helpShown()) << "the export help stays under the result menu";
  std::this_thread::sleep_for(500ms);
  run.click(right - 130, 850, 3);
  EXPECT_TRUE(WaitUntil(helpShown, 20s))
      << "the export help did not come back after the volume view";
}

}  // namespace
