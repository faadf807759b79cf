// The real program under the X server of scripts/test, seen through its
// menus: after start-up its menu bar, side panel and icon panel are on the
// screen, and a mouse click on an icon of the panel chooses that command,
// which the journal records.
#include <gtest/gtest.h>
// Xlib after gtest: its macros (None, Bool, Status) break gtest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class MenuProgram {
 public:
  MenuProgram() {
    folder_ = fs::temp_directory_path() / ("pelo_menus_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::copy(std::getenv("PELO_PROGRAM_DIR"), folder_, fs::copy_options::recursive);
    // The files of a full installation, so that no list of missing files
    // stands in front of the menus.
    for (const char* name :
         {"QZSBiPrg.DAT", "LEER.HZE", "V4Irad.TXT", "VHF.DEV", "ZUORD.ASC", "QZSBild.DAT"}) {
      if (!fs::exists(folder_ / name)) std::ofstream(folder_ / name) << "installed file\r\n";
    }
  }
  ~MenuProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
    fs::remove_all(folder_);
  }

  bool start() {
    const std::string exe = (folder_ / "pelo").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    display_ = XOpenDisplay(nullptr);
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return display_ != nullptr;
  }

  bool findWindow() {
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    for (int attempt = 0; attempt < 200 && !window_; ++attempt) {
      Window root, parent, *children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !window_; ++i) {
          Atom type;
          int format;
          unsigned long items, after;
          unsigned char* data = nullptr;
          if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                 &format, &items, &after, &data) == Success &&
              data && items == 1 &&
              *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid_)) {
            // SDL also makes windows of its own that are never shown.
            XWindowAttributes a;
            if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
              window_ = children[i];
          }
          if (data) XFree(data);
        }
        if (children) XFree(children);
      }
      if (!window_) std::this_thread::sleep_for(50ms);
    }
    return window_ != 0;
  }

  bool size(int& width, int& height) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window_, &a)) return false;
    width = a.width, height = a.height;
    return true;
  }

  bool pixel(int x, int y, Rgb& out) {
    XImage* img = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return false;
    const unsigned long p = XGetPixel(img, 0, 0);
    out = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
           static_cast<int>(p & 0xFF)};
    XDestroyImage(img);
    return true;
  }

  // Mouse events as the server would send them to the window.
  void mouse(int type, int x, int y) {
    XEvent e{};
    if (type == MotionNotify) {
      e.xmotion = {};
      e.xmotion.type = MotionNotify;
      e.xmotion.window = window_;
      e.xmotion.root = DefaultRootWindow(display_);
      e.xmotion.x = x, e.xmotion.y = y;
      e.xmotion.same_screen = True;
      e.xmotion.state = held_ ? Button1Mask : 0;
      XSendEvent(display_, window_, True, PointerMotionMask, &e);
    } else {
      e.xbutton = {};
      e.xbutton.type = type;
      e.xbutton.window = window_;
      e.xbutton.root = DefaultRootWindow(display_);
      e.xbutton.x = x, e.xbutton.y = y;
      e.xbutton.button = Button1;
      e.xbutton.same_screen = True;
      e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
      held_ = type == ButtonPress;
      XSendEvent(display_, window_, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &e);
    }
    XFlush(display_);
  }

  void sendDeleteWindow() {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &e);
    XFlush(display_);
  }

  int waitExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

  std::string file(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  Display* display_ = nullptr;
  Window window_ = 0;
  bool held_ = false;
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

  // A click on the icon chooses its command once the main loop runs (after
  // the start pause); until the journal shows it, the click is repeated.
  const int cx = slotX + 12, cy = slotY + 12;
  const std::regex chosen(R"(#1751 : \d\d\.\d\d\.\d\d  \d\d:\d\d:\d\d h  Reliefdatei .ffnen)");
  std::string log;
  for (int attempt = 0; attempt < 60 && !std::regex_search(log, chosen); ++attempt) {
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
