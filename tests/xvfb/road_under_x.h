#pragma once
// The real program driven through the X server's own input (xdotool), as a
// hand would drive it: clicks of 20 ms, typed text and keys, and the
// screen looked at for what they changed.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "program_under_x.h"

extern char** environ;

namespace pelo::test {

using namespace std::chrono_literals;

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

// Runs xdotool with the given arguments; false when it cannot run.
inline bool Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool Blueish(const Rgb& p) {
  return p.b > p.r + 60;
}
inline bool Dark(const Rgb& p) {
  return p.r + p.g + p.b < 3 * 80;
}

class Road : public ProgramUnderX {
 public:
  explicit Road(const std::string& tag = "pelo_road") : ProgramUnderX(tag) {
    // A full installation, so that no list of missing files comes first.
    for (const char* name :
         {"QZSBiPrg.DAT", "LEER.HZE", "V4Irad.TXT", "VHF.DEV", "ZUORD.ASC", "QZSBild.DAT"}) {
      if (!std::filesystem::exists(folder() / name))
        std::ofstream(folder() / name) << "installed file\r\n";
    }
  }

  // A click of 20 ms through the server, as a hand would make it.
  // button 1 the left, 3 the right one, held for the time given.
  void click(int x, int y, int button = 1, std::chrono::milliseconds held = 20ms) {
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    std::this_thread::sleep_for(150ms);
    ASSERT_TRUE(Xdotool({"mousedown", std::to_string(button)}));
    std::this_thread::sleep_for(held);
    ASSERT_TRUE(Xdotool({"mouseup", std::to_string(button)}));
  }
  void type(const std::string& text) { ASSERT_TRUE(Xdotool({"type", "--delay", "40", text})); }
  void keys(std::vector<std::string> names) {
    names.insert(names.begin(), "key");
    ASSERT_TRUE(Xdotool(names));
  }

  Rgb at(int x, int y) {
    Rgb p{};
    pixel(x, y, p);
    return p;
  }
  int count(int x1, int y1, int x2, int y2, const std::function<bool(const Rgb&)>& test) {
    int n = 0;
    for (const Rgb& p : region(x1, y1, x2 - x1, y2 - y1)) n += test(p);
    return n;
  }

  std::string title() { return windowName(); }

  // The window's size once the program runs, and its middle.
  int width = 0, height = 0, cx = 0, cy = 0;

  // Starts the program and waits for the guided navigation, which opens by
  // itself at the right edge.
  void startToNavigation() {
    ASSERT_TRUE(start());
    ASSERT_TRUE(findWindow());
    ASSERT_TRUE(size(width, height));
    cx = width / 2, cy = height / 2;
    ASSERT_TRUE(WaitUntil([&] { return navigationShown(); }, 30s))
        << "the guided navigation did not open";
    std::this_thread::sleep_for(1s);
  }
  bool navigationShown() { return at(width - 8, 300) == Rgb{220, 230, 238}; }
  // Its last entry, "Navigation beenden".
  void closeNavigation() {
    click(width - 70, 375);
    ASSERT_TRUE(WaitUntil([&] { return !navigationShown(); }, 10s)) << "the navigation stays open";
  }

  // The file dialog in the middle of the window: its title bar, and a name
  // typed into its name field and opened.
  bool fileDialogShown() { return Blueish(at(cx - 200, cy - 205)); }
  void openInFileDialog(const std::string& name) {
    click(cx - 20, cy + 30);
    std::this_thread::sleep_for(300ms);
    type(name);
    click(cx + 207, cy + 30);
  }

  // The size form of a new relief: width 100 mm (the depth follows), then
  // its OK; the caption shows the size.
  void sizeReliefTo100mm() {
    click(225, 217);
    std::this_thread::sleep_for(300ms);
    keys({"ctrl+a", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
          "BackSpace", "BackSpace"});
    type("100");
    keys({"Return"});
    std::this_thread::sleep_for(500ms);
    click(402, 175);
    ASSERT_TRUE(WaitUntil([&] { return title().find("{100.0") != std::string::npos; }, 20s))
        << "the relief was not sized to 100 mm: " << title();
  }

  // "Weiter" twice in the guided navigation at the right edge of a window
  // of the given width, each enabling the next entry.
  void navigationNextTwice(int right) {
    const Rgb navigation{220, 230, 238};
    const auto entryLit = [&](int y) {
      return count(right - 110, y - 4, right - 30, y + 4, Dark) > 10;
    };
    ASSERT_TRUE(WaitUntil([&] { return at(right - 8, 300) == navigation; }, 10s));
    std::this_thread::sleep_for(500ms);
    click(right - 99, 311);
    ASSERT_TRUE(WaitUntil([&] { return entryLit(249); }, 10s)) << "\"Weiter\" was lost";
    std::this_thread::sleep_for(500ms);
    click(right - 99, 311);
    ASSERT_TRUE(WaitUntil([&] { return entryLit(270); }, 10s)) << "the second \"Weiter\" was lost";
  }
};

#define SKIP_WITHOUT_DISPLAY_OR_XDOTOOL()                                                 \
  do {                                                                                    \
    const char* display = std::getenv("DISPLAY");                                         \
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test starts Xvfb)"; \
    if (!Xdotool({"version"})) GTEST_SKIP() << "xdotool is not installed";                \
  } while (0)

// A grey 8-bit BMP of w x h pixels: an ellipse of grey 200 with a raised
// white rectangle in its middle, on black.
inline void WriteEllipsePicture(const std::filesystem::path& file, int w, int h) {
  const int rowBytes = (w + 3) / 4 * 4;
  std::ofstream out(file, std::ios::binary);
  auto u16 = [&](int v) { out.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8)); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 255));
  };
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  out.write("BM", 2);
  u32(offset + static_cast<std::uint32_t>(rowBytes) * h);
  u32(0);
  u32(offset);
  u32(40);
  u32(w);
  u32(h);
  u16(1);
  u16(8);
  u32(0);
  u32(static_cast<std::uint32_t>(rowBytes) * h);
  u32(2835);
  u32(2835);
  u32(256);
  u32(0);
  for (int i = 0; i < 256; ++i) u32(static_cast<std::uint32_t>(i * 0x010101));
  std::vector<char> row(rowBytes);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double ex = (x - w / 2.0) / (w / 3.0), ey = (y - h / 2.0) / (h / 3.0);
      int v = ex * ex + ey * ey < 1 ? 200 : 0;
      if (x > 3 * w / 8 && x < 5 * w / 8 && y > 7 * h / 18 && y < 11 * h / 18) v = 255;
      row[x] = static_cast<char>(v);
    }
    out.write(row.data(), rowBytes);
  }
}

}  // namespace pelo::test
