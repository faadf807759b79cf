// The real program under the X server of scripts/test: started in a copy of
// its program folder, looked at while it shows its start picture, and closed
// the way a window manager closes a window (a WM_DELETE_WINDOW message).
#include <chrono>
#include <string>
#include <thread>

#include "program_under_x.h"

namespace {

using namespace std::chrono_literals;
using pelo::test::Rgb;

struct ProgramRun : pelo::test::ProgramUnderX {
  ProgramRun() : ProgramUnderX("pelo_run") {}
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ProgramRunXvfb, ShowsTheStartPictureAndShutsDownOnceWhenTheWindowIsClosed) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test starts Xvfb)";

  ProgramRun run;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.findWindow());

  // The start picture is the blue to white ramp over the view, each row in
  // one colour: nearly white towards the top, dark blue towards the bottom. The
  // view starts below the work top and the ruler and ends at the window's
  // bottom.
  // The picture stands for two seconds; a loaded machine may take long to
  // get there.
  int width = 0, height = 0;
  ASSERT_TRUE(run.size(width, height));
  // Shown maximised: without a window manager the program itself makes the
  // window as large as the screen.
  int screenWidth = 0, screenHeight = 0;
  run.screenSize(screenWidth, screenHeight);
  EXPECT_EQ(width, screenWidth);
  EXPECT_EQ(height, screenHeight);
  bool seen = false;
  Rgb top{}, topRight{}, bottom{};
  int reads = 0;
  for (int attempt = 0; attempt < 1000 && !seen; ++attempt) {
    if (run.pixel(100, 80, top) && run.pixel(500, 80, topRight) &&
        run.pixel(100, height - 36, bottom)) {
      ++reads;
      seen = top.r > 150 && top.r == top.g && top.b > top.r && top.r == topRight.r &&
             top.g == topRight.g && top.b == topRight.b && bottom.r < 60 && bottom.r == bottom.g &&
             bottom.b > 120;
    }
    if (!seen) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(seen) << "the start picture did not show; " << reads << " reads, last top " << top.r
                    << "," << top.g << "," << top.b << " bottom " << bottom.r << "," << bottom.g
                    << "," << bottom.b;

  // Closed once start-up has opened the log (the start pause follows), so
  // that the end of the run is logged too.
  for (int attempt = 0; attempt < 500 && run.file("MENUREC.TXT").find("#9802") == std::string::npos;
       ++attempt)
    std::this_thread::sleep_for(20ms);
  run.sendDeleteWindow();
  EXPECT_EQ(run.waitExit(20s), 0);

  const std::string log = run.file("MENUREC.TXT");
  EXPECT_EQ(Count(log, "Start "), 1);
  EXPECT_EQ(Count(log, "Ende: "), 1);
  EXPECT_EQ(run.size("PELO.PAR"), 63913u);
  EXPECT_EQ(run.size("RELAR0.BAK"), 0u);
}

}  // namespace
