#pragma once
// The real program started in a copy of its program folder under the X
// server of scripts/test, seen and driven as an X client: its window found
// by process id, its pixels read, mouse events and the window manager's
// close message sent to it.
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

namespace pelo::test {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class ProgramUnderX {
 public:
  // The copy lives in a temporary folder named by tag and process id.
  explicit ProgramUnderX(const std::string& tag) {
    namespace fs = std::filesystem;
    folder_ = fs::temp_directory_path() / (tag + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::copy(std::getenv("PELO_PROGRAM_DIR"), folder_, fs::copy_options::recursive);
    // A run of the program in the built folder leaves its log there.
    fs::remove(folder_ / "MENUREC.TXT");
  }
  ~ProgramUnderX() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
    std::filesystem::remove_all(folder_);
  }
  ProgramUnderX(const ProgramUnderX&) = delete;
  ProgramUnderX& operator=(const ProgramUnderX&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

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
    // A program started again in the same folder is seen through the same
    // connection.
    if (display_) return true;
    display_ = XOpenDisplay(nullptr);
    // Windows of other clients may go away while they are looked at.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return display_ != nullptr;
  }

  // The program's top-level window, found by the process id SDL puts on it.
  // SDL may replace its first window by another one while it sets up its
  // renderer, so only a window that is on screen counts, and it is looked
  // for again whenever it is needed.
  bool findWindow() {
    using namespace std::chrono_literals;
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    for (int attempt = 0; attempt < 200; ++attempt) {
      window_ = 0;
      Window root, parent, *children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !window_; ++i) {
          Atom type;
          int format;
          unsigned long items, after;
          unsigned char* data = nullptr;
          XWindowAttributes attributes;
          if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                 &format, &items, &after, &data) == Success &&
              data && items == 1 &&
              *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid_) &&
              XGetWindowAttributes(display_, children[i], &attributes) &&
              attributes.map_state == IsViewable) {
            window_ = children[i];
          }
          if (data) XFree(data);
        }
        if (children) XFree(children);
      }
      if (window_) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  bool size(int& width, int& height) {
    if (!findWindow()) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window_, &a)) return false;
    width = a.width, height = a.height;
    return true;
  }

  // The size of the X screen.
  void screenSize(int& width, int& height) const {
    width = DisplayWidth(display_, DefaultScreen(display_));
    height = DisplayHeight(display_, DefaultScreen(display_));
  }

  // The UTF-8 caption of the window.
  std::string windowName() {
    if (!findWindow()) return {};
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(display_, window_, name, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data)
      out.assign(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return out;
  }

  bool pixel(int x, int y, Rgb& out) {
    if (!findWindow()) return false;
    XImage* img = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return false;
    const unsigned long p = XGetPixel(img, 0, 0);
    out = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
           static_cast<int>(p & 0xFF)};
    XDestroyImage(img);
    return true;
  }

  // The pixels of a rectangle, row by row; empty when it cannot be read.
  std::vector<Rgb> region(int x, int y, int width, int height) {
    std::vector<Rgb> out;
    if (!findWindow()) return out;
    XImage* img = XGetImage(display_, window_, x, y, width, height, AllPlanes, ZPixmap);
    if (!img) return out;
    out.reserve(static_cast<std::size_t>(width) * height);
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        const unsigned long p = XGetPixel(img, i, j);
        out.push_back({static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                       static_cast<int>(p & 0xFF)});
      }
    XDestroyImage(img);
    return out;
  }

  // A key pressed and let go, as the server would send it.
  void key(KeySym sym) {
    if (!findWindow()) return;
    for (int type : {KeyPress, KeyRelease}) {
      XEvent e{};
      e.xkey.type = type;
      e.xkey.window = window_;
      e.xkey.root = DefaultRootWindow(display_);
      e.xkey.keycode = XKeysymToKeycode(display_, sym);
      e.xkey.same_screen = True;
      XSendEvent(display_, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
      XFlush(display_);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Mouse events of a button (the left one unless named) as the server
  // would send them.
  void mouse(int type, int x, int y, unsigned button = Button1) {
    if (!findWindow()) return;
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
      e.xbutton.button = button;
      e.xbutton.same_screen = True;
      e.xbutton.state = type == ButtonRelease ? (button == Button3 ? Button3Mask : Button1Mask) : 0;
      held_ = type == ButtonPress;
      XSendEvent(display_, window_, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &e);
    }
    XFlush(display_);
  }

  void sendDeleteWindow() {
    if (!findWindow()) return;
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
    using namespace std::chrono_literals;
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
    const auto n = std::filesystem::file_size(folder_ / name, ec);
    return ec ? static_cast<std::uintmax_t>(-1) : n;
  }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  Display* display_ = nullptr;
  Window window_ = 0;
  bool held_ = false;
};

}  // namespace pelo::test
