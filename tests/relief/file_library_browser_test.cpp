/*
 * Checks the library browser from its plain helpers for name order, extensions and scrolling up to
 * whole runs on a headless screen. The fixture supplies the message texts, an empty lib folder and
 * a fixed WorkTop, the global that also decides whether the browser finds room. Tests that use the
 * mouse queue their clicks first, at places taken from LayOutLibraryBrowser, and then call the
 * selector, which works through them until it returns.
 */
#include "relief/ui/file_library_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

TEST(FileLibraryNames, SortedCaseBlindAndStable) {
  // A.SLD and a.sld are equal without regard to case and keep their order of input, while b.sld
  // moves from first to last.
  Names names{"b.sld", "A.SLD", "a.sld"};
  SortLibraryNames(names);
  EXPECT_EQ(names, (Names{"A.SLD", "a.sld", "b.sld"}));
}

TEST(FileLibraryNames, ExtensionsOfThePattern) {
  EXPECT_EQ(LibraryExtensions("*.sld;*.lg1;*.h2r"), (Names{".SLD", ".LG1", ".H2R"}));
  // Ten patterns go in and eight extensions come out: .hrp and .rlf are dropped.
  EXPECT_EQ(LibraryExtensions("*.bmp;*.gif;*.jpg;*.jpeg;*.pcx;*.stl;*.dxf;*.hrl;*.hrp;*.rlf"),
            (Names{".BMP", ".GIF", ".JPG", ".JPEG", ".PCX", ".STL", ".DXF", ".HRL"}));
  EXPECT_TRUE(LibraryExtensions("*.*").empty());
}

TEST(FileLibraryNames, ScrollingStopsAtTheLastRow) {
  // count is the number of names + 1.
  const struct {
    // A row button moves the first entry by 4 and a page button by 12. Upwards the result is held
    // at 1 (3 - 4 gives 1). Downwards it is held at the last start: 5 + 4 gives 7 for a count of
    // 11, and 25 + 12 gives 32 for a count of 40.
    int first, count;
    LibraryScroll button;
    int expected;
  } cases[] = {
      {1, 11, kLibraryRowDown, 5},    {5, 11, kLibraryRowDown, 7},   {7, 11, kLibraryRowDown, 7},
      {7, 11, kLibraryRowUp, 3},      {3, 11, kLibraryRowUp, 1},     {1, 2, kLibraryRowDown, 1},
      {1, 2, kLibraryPageDown, 1},    {1, 40, kLibraryPageDown, 13}, {13, 40, kLibraryPageDown, 25},
      {25, 40, kLibraryPageDown, 32}, {32, 40, kLibraryPageUp, 20},  {5, 40, kLibraryPageUp, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LibraryScrolled(c.first, c.count, c.button), c.expected)
        << c.first << " " << c.count << " " << c.button;
}

class FileLibraryBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    keepTop_ = WorkTop;
    WorkTop = 51;
    // Ends in a slash because file names are appended to it directly.
    dir_ = folder_.dir() + "lib/";
    fs::create_directories(dir_);
  }
  void TearDown() override {
    WorkTop = keepTop_;
    CloseMessageTextFile();
  }
  void drawing(const std::string& name) {
    test::WritePathRecords(dir_ + name, {{kPathMove, 0, 0, 0}, {kPathDraw, 30, 20, 0}});
  }
  // Clicks the middle of an area. Button 4 is the right button.
  void clickArea(const ClickArea& a, int button = 2) {
    script_.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, button);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{800, 600};
  test::InputScript script_{screen_};
  std::string dir_;
  std::int16_t keepTop_ = 0;
};

TEST_F(FileLibraryBrowserTest, OnlyTheFirstEightExtensionsAreListed) {
  for (const char* n : {"z.bmp", "y.hrp", "x.rlf", "w.txt", "v.stl"})
    std::ofstream(dir_ + n) << "x";
  // A folder whose name has a listed extension must not appear among the files.
  fs::create_directories(dir_ + "sub.bmp");
  EXPECT_EQ(
      ListLibraryFiles(
          dir_, LibraryExtensions("*.bmp;*.gif;*.jpg;*.jpeg;*.pcx;*.stl;*.dxf;*.hrl;*.hrp;*.rlf")),
      (Names{"v.stl", "z.bmp"}));
  EXPECT_TRUE(ListLibraryFiles(dir_, LibraryExtensions("*.*")).empty());
  // The old name shows that the selector clears its output even when there is nothing to list. No
  // input is queued, so it has to return by itself.
  std::string chosen = "old";
  EXPECT_FALSE(OwnFileSelector(dir_, "*.*", chosen, 255));
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(FileLibraryBrowserTest, AClickedBoxAndOkHandTheNameBack) {
  // Written out of order on purpose: the boxes are sorted by name, so box 1 is a.lg1, box 2 b.lg1
  // and box 3 c.lg1. The later click on box 2 replaces the choice of box 3.
  for (const char* n : {"c.lg1", "a.lg1", "b.lg1"}) drawing(n);
  const LibraryBrowserLayout l = LayOutLibraryBrowser();
  // Box 3 first, then box 2, then OK. The first box shows the preview of
  // a.lg1: black lines on colour 15.
  int dark = 0;
  clickArea(l.boxes[2]);
  clickArea(l.boxes[1]);
  // Queued before OK, because the boxes can be read only while the browser is on the screen.
  script_.then([&] {
    for (int y = l.boxes[0].y1 + 2; y < l.boxes[0].y2 - 1; ++y)
      for (int x = l.boxes[0].x1 + 2; x < l.boxes[0].x2 - 1; ++x)
        dark += screen_.pixel(x, y) == MakeRgb(0, 0, 0);
  });
  clickArea(l.ok);
  std::string chosen;
  ASSERT_TRUE(FileLibraryCallback(dir_, "*.lg1", chosen));
  EXPECT_EQ(chosen, dir_ + "b.lg1");
  EXPECT_GT(dark, 20);
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(FileLibraryBrowserTest, OkWithoutAChoiceWaitsAndRightClickCancels) {
  drawing("a.lg1");
  const LibraryBrowserLayout l = LayOutLibraryBrowser();
  // OK with nothing chosen does nothing; the right-click menu left with Esc
  // cancels the selector.
  clickArea(l.ok);
  script_.click(300, 300, 4);
  script_.keys({test::kEsc});
  std::string chosen = "old";
  EXPECT_FALSE(OwnFileSelector(dir_, "*.lg1", chosen, 255));
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(script_.overruns, 0);
  // Abbruch cancels as well.
  clickArea(l.cancel);
  EXPECT_FALSE(OwnFileSelector(dir_, "*.lg1", chosen, 255));
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(FileLibraryBrowserTest, AScreenTooSmallShowsTheMessage) {
  drawing("a.lg1");
  test::MessageBoxCapture boxes;
  // With 200 instead of 51 too little of the 600 pixels is left below the top. A matching file
  // exists, so the refusal cannot come from an empty list.
  WorkTop = 200;
  std::string chosen;
  EXPECT_FALSE(OwnFileSelector(dir_, "*.lg1", chosen, 255));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // Both texts arrive in one box, joined by a line break.
  EXPECT_EQ(boxes.texts()[0], GetMessageText(3722, -39) + "\n" + GetMessageText(3723, -39));
}

}  // namespace
}  // namespace pelo
