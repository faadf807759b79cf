// The real program under the X server of scripts/test: started in a copy of
// its program folder, looked at while it shows its start picture, and closed
// the way a window manager closes a window (a WM_DELETE_WINDOW message).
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
};

class ProgramRun {
 public:
  ProgramRun() {
    folder_ = fs::temp_directory_path() / ("pelo_run_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::copy(std::getenv("PELO_PROGRAM_DIR"), folder_, fs::copy_options::recursive);
    // A run of the program in the built folder leaves its log there.
    fs::remove(folder_ / "MENUREC.TXT");
  }
  ~ProgramRun() {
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
    // No sound card under the X server of the tests.
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    display_ = XOpenDisplay(nullptr);
    // Windows of other clients may go away while they are looked at.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return display_ != nullptr;
  }

  // The program's top-level window, found by the process id SDL puts on it.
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

  bool pixel(int x, int y, Rgb& out) {
    XImage* img = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return false;
    const unsigned long p = XGetPixel(img, 0, 0);
    out = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
           static_cast<int>(p & 0xFF)};
    XDestroyImage(img);
    return true;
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

  // The exit code, or -1 when the program did not end in time.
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
  std::uintmax_t size(const std::string& name) const {
    std::error_code ec;
    const auto n = fs::file_size(folder_ / name, ec);
    return ec ? static_cast<std::uintmax_t>(-1) : n;
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  Display* display_ = nullptr;
  Window window_ = 0;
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

  // The start picture is a colour ramp over the view, each row in one
  // colour: blue towards the top, red and yellow towards the bottom. The
  // view of the 768 x 596 window starts below the work top and the ruler.
  // The picture stands for two seconds; a loaded machine may take long to
  // get there.
  bool seen = false;
  for (int attempt = 0; attempt < 1000 && !seen; ++attempt) {
    Rgb top{}, topRight{}, bottom{};
    if (run.pixel(100, 80, top) && run.pixel(500, 80, topRight) && run.pixel(100, 560, bottom)) {
      seen = top.b > 200 && top.r < 50 && top.r == topRight.r && top.g == topRight.g &&
             top.b == topRight.b && bottom.r > 200 && bottom.b < 50;
    }
    if (!seen) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(seen) << "the start picture did not show";

  run.sendDeleteWindow();
  EXPECT_EQ(run.waitExit(20s), 0);

  const std::string log = run.file("MENUREC.TXT");
  EXPECT_EQ(Count(log, "Start "), 1);
  EXPECT_EQ(Count(log, "Ende: "), 1);
  EXPECT_EQ(run.size("PELO.PAR"), 63913u);
  EXPECT_EQ(run.size("RELAR0.BAK"), 0u);
}

}  // namespace
