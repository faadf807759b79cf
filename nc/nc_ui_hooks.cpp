#include "nc/nc_ui_hooks.h"

#include <cstdio>

namespace pelo {

namespace {

NcUiHooks QuietHooks() {
  NcUiHooks h;
  h.WaitYesNo = [] { return false; };
  h.ClearMessageArea = [] {};
  h.ShowMessageLine = [](int, const std::string&, int, int) {};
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

}  // namespace pelo
