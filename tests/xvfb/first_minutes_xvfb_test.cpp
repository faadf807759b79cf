// The real program under the X server of scripts/test, as a new user meets
// it: a distance measured and cancelled leaves no line in the view, the
// message strip shows its two looks, and the exit icon is not left pressed
// when the exit question is answered No.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "program_under_x.h"
// After program_under_x.h, which brings Xlib in after gtest.
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using pelo::test::ProgramUnderX;
using pelo::test::Rgb;

constexpr Rgb kIdleStrip{220, 220, 255}, kPanelBack{192, 192, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};
// The work top of the default settings: the message strip ends above it.
constexpr int kWorkTop = 51;
// The icon panel and the toolbar stand at the right edge of the window; their
// places are counted from there. The measure icon ("Abstand messen", last of
// the second row of the relief edit group) and the exit icon ("Programm
// beenden", fourth of the second row of the relief file group) of the icon
// panel.
constexpr int kMeasureFromRight = 26, kMeasureY = 300, kExitFromRight = 77, kExitY = 205;
// The toolbar button that redraws the view (1102).
constexpr int kRedrawFromRight = 164, kRedrawY = 37;
// Inside the view, clear of the workspace frame.
constexpr int kViewX1 = 45, kViewY1 = 75, kViewX2 = 555, kViewY2 = 585;

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

// The program in a folder of a full installation, so that no list of
// missing files stands in front of the menus.
class FirstMinutes : public ProgramUnderX {
 public:
  FirstMinutes() : ProgramUnderX("pelo_first") {
    for (const char* name :
         {"QZSBiPrg.DAT", "LEER.HZE", "V4Irad.TXT", "VHF.DEV", "ZUORD.ASC", "QZSBild.DAT"}) {
      if (!std::filesystem::exists(folder() / name))
        std::ofstream(folder() / name) << "installed file\r\n";
    }
  }

  void click(int x, int y, unsigned button = Button1) {
    mouse(MotionNotify, x, y);
    std::this_thread::sleep_for(100ms);
    mouse(ButtonPress, x, y, button);
    std::this_thread::sleep_for(100ms);
    mouse(ButtonRelease, x, y, button);
    std::this_thread::sleep_for(200ms);
  }

  std::string journal() const { return file("MENUREC.TXT"); }

  // The width of the window, known once the program runs.
  int right = 768;

  // Started, with the main loop running: the guided navigation that opens
  // once at the start, over the icon panel, is closed by a right click.
  void startToMainLoop() {
    ASSERT_TRUE(start());
    ASSERT_TRUE(findWindow());
    int width = 0, height = 0;
    ASSERT_TRUE(size(width, height));
    right = width;
    const Rgb navigation{220, 230, 238};
    Rgb p{};
    const int px = right - 8;
    ASSERT_TRUE(WaitUntil([&] { return pixel(px, 300, p) && p == navigation; }, 30s))
        << "the guided navigation did not open";
    for (int attempt = 0; attempt < 40 && pixel(px, 300, p) && !(p == kPanelBack); ++attempt) {
      click(300, 500, Button3);
      WaitUntil([&] { return pixel(px, 300, p) && p == kPanelBack; }, 500ms);
    }
    ASSERT_TRUE(p == kPanelBack) << "the guided navigation stays open";
  }
  // Clicks the icon at (x, y) until the journal shows its entry once more.
  void choose(int x, int y, const std::string& entry) {
    const std::size_t before = count(entry);
    for (int attempt = 0; attempt < 20 && count(entry) == before; ++attempt) {
      click(x, y);
      WaitUntil([&] { return count(entry) > before; }, 1s);
    }
    ASSERT_GT(count(entry), before) << journal();
  }
  std::size_t count(const std::string& entry) const {
    const std::string log = journal();
    std::size_t n = 0;
    for (std::size_t at = log.find(entry); at != std::string::npos; at = log.find(entry, at + 1))
      ++n;
    return n;
  }

  // Black pixels inside the view.
  int darkInView() {
    const auto pixels = region(kViewX1, kViewY1, kViewX2 - kViewX1, kViewY2 - kViewY1);
    if (pixels.empty()) return -1;
    int n = 0;
    for (const Rgb& p : pixels) n += p.r < 60 && p.g < 60 && p.b < 60;
    return n;
  }

  // The look of an icon-panel slot by its frame: 0 at rest, 1 raised,
  // 2 pressed, -1 none of them.
  int slotLook(int cx, int cy) {
    Rgb top{}, left{}, bottom{}, right{};
    if (!pixel(cx, cy - 12, top) || !pixel(cx - 12, cy, left) || !pixel(cx, cy + 12, bottom) ||
        !pixel(cx + 12, cy, right))
      return -1;
    if (top == kPanelBack && left == kPanelBack && bottom == kPanelBack && right == kPanelBack)
      return 0;
    auto dark = [](const Rgb& p) { return p.r + p.g + p.b < 3 * 140; };
    if (top == kWhite && left == kWhite && dark(bottom) && dark(right)) return 1;
    if (dark(top) && dark(left) && !dark(bottom) && !dark(right)) return 2;
    return -1;
  }
};

#define SKIP_WITHOUT_DISPLAY()                                                            \
  do {                                                                                    \
    const char* display = std::getenv("DISPLAY");                                         \
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test starts Xvfb)"; \
  } while (0)

TEST(FirstMinutesXvfb, AMeasurementCancelledWithEscLeavesNoLineInTheView) {
  SKIP_WITHOUT_DISPLAY();
  for (const bool zoom : {false, true}) {
    FirstMinutes run;
    run.startToMainLoop();
    if (HasFatalFailure()) return;
    run.choose(run.right - kMeasureFromRight, kMeasureY, "Abstand messen");
    if (HasFatalFailure()) return;
    const int before = run.darkInView();
    ASSERT_GE(before, 0);
    // The first point, then the rubber line follows the cursor.
    run.click(200, 300);
    for (int i = 0; i <= 10; ++i) {
      run.mouse(MotionNotify, 200 + 20 * i, 300 + 10 * i);
      std::this_thread::sleep_for(30ms);
    }
    EXPECT_TRUE(WaitUntil([&] { return run.darkInView() > before + 50; }, 5s))
        << "no rubber line seen" << (zoom ? " (zoom)" : "");
    if (zoom) {
      // The wheel zooms the view under the rubber line; it is drawn again
      // from the first point once the cursor moves.
      run.mouse(ButtonPress, 400, 400, Button4);
      run.mouse(ButtonRelease, 400, 400, Button4);
      std::this_thread::sleep_for(500ms);
      run.mouse(MotionNotify, 420, 410);
      EXPECT_TRUE(WaitUntil([&] { return run.darkInView() > before + 20; }, 5s))
          << "no rubber line seen after the zoom";
    }
    run.key(XK_Escape);
    EXPECT_TRUE(WaitUntil([&] { return run.count("Abstand messen : AbbruchEsc") > 0; }, 5s))
        << run.journal();
    EXPECT_TRUE(WaitUntil([&] { return run.darkInView() <= before; }, 3s))
        << run.darkInView() << " dark pixels left in the view, " << before << " before"
        << (zoom ? " (zoom)" : "");
    run.sendDeleteWindow();
    EXPECT_EQ(run.waitExit(20s), 0);
  }
}

TEST(FirstMinutesXvfb, TheMessageStripIsWhiteForAPromptAndIdleAfterTheNextCommand) {
  SKIP_WITHOUT_DISPLAY();
  FirstMinutes run;
  run.startToMainLoop();
  if (HasFatalFailure()) return;
  run.choose(run.right - kMeasureFromRight, kMeasureY, "Abstand messen");
  if (HasFatalFailure()) return;
  int width = 0, height = 0;
  ASSERT_TRUE(run.size(width, height));
  // The strip left of the toolbar, inside its frame.
  auto strip = [&] { return run.region(4, 20, 480, kWorkTop - 24); };
  auto all = [](const std::vector<Rgb>& pixels, const Rgb& colour) {
    if (pixels.empty()) return false;
    for (const Rgb& p : pixels)
      if (!(p == colour)) return false;
    return true;
  };
  auto some = [](const std::vector<Rgb>& pixels, const Rgb& colour) {
    for (const Rgb& p : pixels)
      if (p == colour) return true;
    return false;
  };
  // The prompt of the first point: the strip is white and holds text.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto s = strip();
        return some(s, kWhite) && !some(s, kIdleStrip) && !all(s, kWhite);
      },
      5s))
      << "the prompt does not show in a white strip";
  run.key(XK_Escape);
  ASSERT_TRUE(WaitUntil([&] { return run.count("AbbruchEsc") > 0; }, 5s)) << run.journal();

  // The next command repaints the strip idle: light blue, and a black line
  // across the whole window just above the work top.
  run.choose(run.right - kRedrawFromRight, kRedrawY, "Grafik Neu");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([&] { return all(strip(), kIdleStrip); }, 5s))
      << "the strip is not idle after the redraw";
  EXPECT_TRUE(all(run.region(0, kWorkTop - 1, width, 1), kBlack));
  // The menu bar above it is still there.
  Rgb bar{};
  EXPECT_TRUE(run.pixel(4, 4, bar) && bar == kIdleStrip);
  run.sendDeleteWindow();
  EXPECT_EQ(run.waitExit(20s), 0);
}

TEST(FirstMinutesXvfb, TheExitIconIsNotLeftPressedWhenTheExitQuestionIsAnsweredNo) {
  SKIP_WITHOUT_DISPLAY();
  FirstMinutes run;
  run.startToMainLoop();
  if (HasFatalFailure()) return;
  int width = 0, height = 0;
  ASSERT_TRUE(run.size(width, height));
  // The exit question stands in the middle of the window.
  const int boxX = width / 2, boxY = height / 2;
  const int noX = boxX + 43, noY = boxY + 33;
  const int exitX = run.right - kExitFromRight;
  // Known by its blue title bar over its grey face.
  auto boxShown = [&] {
    Rgb title{}, face{};
    return run.pixel(boxX, boxY - 50, title) && title == Rgb{24, 160, 238} &&
           run.pixel(boxX, boxY + 10, face) && face == Rgb{208, 208, 208};
  };
  for (const bool byKey : {false, true}) {
    const std::size_t before = run.count("Programm beenden");
    for (int attempt = 0; attempt < 40 && !boxShown(); ++attempt) {
      run.mouse(MotionNotify, exitX, kExitY);
      std::this_thread::sleep_for(200ms);
      run.click(exitX, kExitY);
      WaitUntil(boxShown, 1s);
    }
    ASSERT_TRUE(boxShown()) << run.journal();
    EXPECT_GT(run.count("Programm beenden"), before);
    if (byKey)
      run.key(XK_n);
    else
      run.click(noX, noY);
    ASSERT_TRUE(WaitUntil([&] { return !boxShown(); }, 5s)) << "the exit question stays open";
    EXPECT_EQ(run.waitExit(300ms), -1) << "the program ended after No";
    if (byKey) {
      // The pointer is still on the icon: it is drawn raised.
      run.mouse(MotionNotify, exitX + 1, kExitY);
      EXPECT_TRUE(WaitUntil([&] { return run.slotLook(exitX, kExitY) == 1; }, 3s))
          << "look " << run.slotLook(exitX, kExitY);
    } else {
      EXPECT_NE(run.slotLook(exitX, kExitY), 2);
      // The pointer goes on into the view: the icon is drawn at rest.
      run.mouse(MotionNotify, 300, 450);
      EXPECT_TRUE(WaitUntil([&] { return run.slotLook(exitX, kExitY) == 0; }, 3s))
          << "look " << run.slotLook(exitX, kExitY);
    }
  }
  run.sendDeleteWindow();
  EXPECT_EQ(run.waitExit(20s), 0);
}

}  // namespace
