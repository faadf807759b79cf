// The road of a new user in the real window, driven through the X server's
// own input (xdotool) with clicks of 20 ms: a picture opened through the
// guided workflow and sized to 100 x 75 mm, milled with two tools of the
// library, shown in the 3D preview and written as a DIN/ISO program for the
// controller chosen in the NC output settings form. Each click is made once
// and must take effect; the screen is looked at after each step for panels
// that leave the window and dialogs left behind.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "road_under_x.h"

namespace {

using namespace std::chrono_literals;
using namespace pelo::test;

TEST(PictureToNcXvfb, APictureBecomesAnNcProgramWithClicksOf20Ms) {
  SKIP_WITHOUT_DISPLAY_OR_XDOTOOL();
  Road run;
  // A grey picture of 2400 x 1800 pixels, an ellipse with a raised
  // rectangle, as an 8-bit BMP.
  WriteEllipsePicture(run.folder() / "logo.bmp", 2400, 1800);
  ASSERT_NO_FATAL_FAILURE(run.startToNavigation());
  const int width = run.width, height = run.height;
  const int right = width, cx = run.cx, cy = run.cy;

  // The guided navigation's first entry opens a file.
  const auto dialogTitle = [&] { return run.fileDialogShown(); };
  run.click(right - 98, 207);
  ASSERT_TRUE(WaitUntil(dialogTitle, 10s)) << "\"Öffnen\" of the navigation was lost";

  // "Öffnen" with no name keeps the dialog open.
  std::this_thread::sleep_for(500ms);
  run.click(cx + 207, cy + 30);
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(dialogTitle()) << "the file dialog closed on an empty name";

  // The name typed, then "Öffnen": the size form of the new relief.
  run.openInFileDialog((run.folder() / "logo.bmp").string());
  const auto sizeForm = [&] { return Blueish(run.at(150, 167)); };
  ASSERT_TRUE(WaitUntil(sizeForm, 30s)) << "\"Öffnen\" was lost";
  ASSERT_TRUE(WaitUntil([&] { return !dialogTitle(); }, 5s)) << "the file dialog stays";

  // Width 100 mm (the depth follows), then the form's OK.
  std::this_thread::sleep_for(500ms);
  ASSERT_NO_FATAL_FAILURE(run.sizeReliefTo100mm());
  // The caption names the picture as it is on disk.
  EXPECT_NE(run.title().find("logo.bmp"), std::string::npos) << run.title();
  EXPECT_NE(run.title().find("mm x 74.99"), std::string::npos) << run.title();

  // "Weiter" twice, then the milling step, each enabling the next entry.
  ASSERT_NO_FATAL_FAILURE(run.navigationNextTwice(width));
  std::this_thread::sleep_for(500ms);
  const auto millingTitle = [&] { return Blueish(run.at(10, 168)); };
  const Rgb underTitle = run.at(10, 168);
  run.click(right - 85, 270);
  ASSERT_TRUE(WaitUntil(millingTitle, 20s)) << "the milling step was lost";

  // The dialog is drawn whole: its face covers the relief below the rows.
  const Rgb face = run.at(300, 380);
  EXPECT_EQ(run.count(8, 340, 460, 390, [&](const Rgb& p) { return !(p == face); }), 0)
      << "the relief shows through the milling dialog";

  // Tool 1 for roughing: its cell, the number, then the strategy list.
  std::this_thread::sleep_for(500ms);
  run.click(191, 217);
  std::this_thread::sleep_for(300ms);
  run.keys({"BackSpace", "BackSpace"});
  run.type("1");
  run.keys({"Return"});
  const auto listOpen = [&] { return !(run.at(200, 400) == face); };
  ASSERT_TRUE(WaitUntil(listOpen, 10s)) << "the roughing tool cell click was lost";
  std::this_thread::sleep_for(500ms);
  run.click(209, 258);
  ASSERT_TRUE(WaitUntil([&] { return run.at(200, 400) == face; }, 10s))
      << "the strategy choice was lost";
  // The side list, then the stepover row with its help panel right of the
  // dialog.
  std::this_thread::sleep_for(500ms);
  const Rgb beforeHelp = run.at(900, 250);
  run.click(224, 274);
  ASSERT_TRUE(WaitUntil([&] { return !(run.at(900, 250) == beforeHelp); }, 10s))
      << "the side choice was lost";
  // The help panel lies whole in the window: its grey frame ends before the
  // window's right edge.
  std::this_thread::sleep_for(300ms);
  int frameRight = -1;
  const auto row = run.region(0, 165, width, 1);
  for (int x = 0; x < width; ++x)
    if (row[x] == Rgb{220, 220, 220}) frameRight = x;
  EXPECT_GT(frameRight, 730);
  EXPECT_LT(frameRight, width - 2) << "the help panel leaves the window";

  // OK: the dialog goes, the warning about the flank angles comes.
  run.click(147, 423);
  const auto boxShown = [&] { return Blueish(run.at(cx, cy - 62)); };
  ASSERT_TRUE(WaitUntil(boxShown, 10s)) << "OK of the milling dialog was lost";
  EXPECT_TRUE(WaitUntil([&] { return run.at(10, 168) == underTitle; }, 5s))
      << "pieces of the milling dialog stay";
  EXPECT_TRUE(run.at(900, 250) == beforeHelp) << "the help panel stays";
  std::this_thread::sleep_for(500ms);
  run.click(cx - 2, cy + 44);

  // The run, then the preview's orientation dialog.
  const auto orientation = [&] { return run.at(cx - 150, cy + 50) == Rgb{255, 255, 255}; };
  ASSERT_TRUE(WaitUntil(orientation, 120s)) << "the run did not end in the 3D preview";
  std::this_thread::sleep_for(500ms);
  // The run is over: no progress bar stands at the top of the side panel.
  const auto barShown = [&] {
    return run.count(right - 170, 54, right - 10, 62,
                     [](const Rgb& p) { return p.r > 200 && p.g < 80 && p.b < 80; }) > 0;
  };
  EXPECT_FALSE(barShown()) << "the progress bar stays after the run";
  run.click(cx + 71, cy + 54);
  ASSERT_TRUE(WaitUntil([&] { return !orientation(); }, 10s)) << "OK of the orientation was lost";

  // The preview covers more than half of the view both ways.
  const int viewX1 = 40, viewY1 = 70, viewX2 = right - 180, viewY2 = height - 4;
  int x1 = viewX2, x2 = viewX1, y1 = viewY2, y2 = viewY1;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto pixels = run.region(viewX1, viewY1, viewX2 - viewX1, viewY2 - viewY1);
        if (pixels.empty()) return false;
        const Rgb back = pixels[0];
        x1 = viewX2, x2 = viewX1, y1 = viewY2, y2 = viewY1;
        for (int y = 0; y < viewY2 - viewY1; ++y)
          for (int x = 0; x < viewX2 - viewX1; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y) * (viewX2 - viewX1) + x];
            if (p == back || Dark(p)) continue;
            x1 = std::min(x1, x + viewX1), x2 = std::max(x2, x + viewX1);
            y1 = std::min(y1, y + viewY1), y2 = std::max(y2, y + viewY1);
          }
        return x2 - x1 > (viewX2 - viewX1) / 2 && y2 - y1 > (viewY2 - viewY1) / 2;
      },
      20s))
      << "the preview covers " << x1 << ".." << x2 << " x " << y1 << ".." << y2;

  // The export step of the navigation, DIN/ISO, and the program's name.
  std::this_thread::sleep_for(1s);
  run.click(right - 88, 291);
  const auto exportList = [&] { return Blueish(run.at(right - 150, 272)); };
  ASSERT_TRUE(WaitUntil(exportList, 10s)) << "\"Exportieren\" was lost";
  std::this_thread::sleep_for(500ms);
  run.click(right - 71, 297);
  // The NC output settings form at the window's right edge: the controller
  // list opens at the stored controller 0, whose row stands on a dark bar.
  const int formX1 = (width - 1) - 544, listX1 = formX1 + 4, firstRowY = 65 + 32 + 2;
  const auto barAt = [&](int row) { return Dark(run.at(listX1 + 2, firstRowY + 16 * row + 1)); };
  const Rgb white{255, 255, 255};
  ASSERT_TRUE(WaitUntil([&] { return barAt(0) && run.at(listX1 + 100, 360) == white; }, 10s))
      << "\"DIN/ISO\" was lost";
  // Controller 8, then OK: the file dialog asks for the program's name.
  std::this_thread::sleep_for(500ms);
  run.click(listX1 + 40, firstRowY + 16 * 8 + 8);
  ASSERT_TRUE(WaitUntil([&] { return barAt(8) && !barAt(0); }, 10s))
      << "the click on controller 8 was lost";
  std::this_thread::sleep_for(300ms);
  run.click((width - 1) - 160, 367);
  ASSERT_TRUE(WaitUntil(dialogTitle, 10s)) << "OK of the settings form was lost";
  std::this_thread::sleep_for(500ms);
  // The controller's own extension: the file dialog refuses another one.
  run.openInFileDialog("logo.iso");
  // The program under the typed name, in the case the writer gave it.
  const auto programName = [&] {
    for (const auto& e : std::filesystem::directory_iterator(run.folder())) {
      std::string name = e.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name.rfind("logo.", 0) == 0 && name != "logo.bmp") return e.path().filename().string();
    }
    return std::string();
  };
  const auto written = [&] {
    const std::string name = programName();
    return !name.empty() && run.size(name) > 1000;
  };
  ASSERT_TRUE(WaitUntil(written, 60s)) << "no NC program was written";
  ASSERT_TRUE(WaitUntil([&] { return !dialogTitle(); }, 10s)) << "the file dialog stays";
  EXPECT_TRUE(WaitUntil([&] { return !barShown(); }, 10s)) << "the bar stays after the export";
  const std::string program = run.file(programName());
  // The program is in the dialect of the controller chosen in the form.
  EXPECT_NE(program.find("(Export \"HEIDENHAIN Cont12\""), std::string::npos);
  EXPECT_NE(program.find("\r\n%1\r\n"), std::string::npos);
  EXPECT_NE(program.find("G90"), std::string::npos);
  // Both tools are called.
  EXPECT_NE(program.find("T2"), std::string::npos);
  EXPECT_NE(program.find("T9"), std::string::npos);
}

}  // namespace
