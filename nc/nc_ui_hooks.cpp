#include "nc/nc_ui_hooks.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace pelo {

namespace {

NcUiHooks QuietHooks() {
  NcUiHooks h;
  h.ShowErrorNo = [](int) {};
  h.ShowMessageBox = [](const std::string&) {};
  h.AskYesNo = [](const std::string&) { return false; };
  h.KeyPressed = [] { return false; };
  h.ReadKey = [] { return 0; };
  h.WaitYesNo = [] { return false; };
  h.MessageText = [](int, int) { return std::string(); };
  h.ClearMessageArea = [] {};
  h.ShowMessageLine = [](int, const std::string&, int, int) {};
  h.HideCursor = [] {};
  h.SetDrawMode = [](int, int) {};
  h.SleepMs = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  h.RunToolChangerForm = [](int&, int&) { return 3; };
  h.RedrawView = [](const std::string&) {};
  return h;
}

NcUiHooks& Slots() {
  static NcUiHooks hooks = QuietHooks();
  return hooks;
}

}  // namespace

NcUiHooks& NcUi() {
  return Slots();
}

void NcUiResetHooks() {
  Slots() = QuietHooks();
}

std::string NcRealToStr(int width, int decimals, float value) {
  char buf[64];
  if (decimals < width) {
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, static_cast<double>(value));
    std::string s = buf;
    if (width == 8 && s.size() > 8) s.resize(8);
    return s.substr(0, 20);
  }
  std::snprintf(buf, sizeof buf, "%10.*f", decimals, static_cast<double>(value));
  std::string s = buf;
  if (decimals == 3) {
    for (int i = 0; i < 3 && !s.empty() && s.back() == '0'; ++i) s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  std::size_t first = s.find_first_not_of(' ');
  s = first == std::string::npos ? std::string() : s.substr(first);
  return s.substr(0, 20);
}

std::string NcUpperCase(const std::string& text) {
  std::string s = text;
  for (char& ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') {
      c = static_cast<unsigned char>(c - 32);
    } else if (c == 0xE4 || c == 0xF6 || c == 0xFC) {
      c = static_cast<unsigned char>(c - 0x20);  // ae, oe, ue
    }
    ch = static_cast<char>(c);
  }
  return s;
}

}  // namespace pelo
