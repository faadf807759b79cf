#include "dialogs/awaited_services.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "dialogs/dialog_loop.h"
#include "dialogs/toolkit_stand_ins.h"
#include "host/clock.h"
#include "platform/input.h"
#include "platform/main_window.h"

namespace pelo::awaited {

namespace {

std::tm Now() {
  const std::time_t t = std::time(nullptr);
  std::tm m{};
  localtime_r(&t, &m);
  return m;
}

}  // namespace

void GetTimeParts(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                  std::uint16_t& hundredths) {
  const std::tm m = Now();
  hour = static_cast<std::uint16_t>(m.tm_hour);
  minute = static_cast<std::uint16_t>(m.tm_min);
  second = static_cast<std::uint16_t>(m.tm_sec);
  // The hundredths follow the program's clock, so that tests can move them.
  hundredths = static_cast<std::uint16_t>((HostTickCount() / 10) % 100);
}

void TimeString(std::string& text) {
  const std::tm m = Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d h ", m.tm_hour, m.tm_min, m.tm_sec);
  text = buf;
}

void DateString(std::string& text) {
  const std::tm m = Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%02d  ", m.tm_mday, m.tm_mon + 1, m.tm_year % 100);
  text = buf;
}

std::int32_t StrToIntVal(std::string_view text, int& code) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) {
    code = static_cast<int>(text.size()) + 1;
    return 0;
  }
  const std::size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  const std::size_t digits = i;
  std::int64_t v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) break;
    ++i;
  }
  if (i == digits || i < text.size() || v > 2147483648LL ||
      (v == 2147483648LL && text[start] != '-')) {
    code = static_cast<int>(i) + 1;
    return 0;
  }
  code = 0;
  return static_cast<std::int32_t>(text[start] == '-' ? -v : v);
}

namespace {

std::uint8_t NavigationCode(std::uint8_t scan) {
  if (scan >= 59 && scan <= 66) return static_cast<std::uint8_t>(scan - 51);
  switch (scan) {
    case 68:
      return 17;
    case 72:
      return 4;
    case 80:
      return 5;
    case 81:
      return 6;
    case 73:
      return 7;
    default:
      return 0;
  }
}

void ShowField(int col, int row, int width, const std::string& text, int back, int fore) {
  std::string shown = text.substr(0, static_cast<std::size_t>(width));
  shown.resize(static_cast<std::size_t>(width), ' ');
  dlgstandin::TextCellOut(col, row, shown, static_cast<ColorCode>(back),
                          static_cast<ColorCode>(fore), false);
}

}  // namespace

void EditLine(int col, int row, int width, int mode, std::string& text, int backColour,
              int textColour, std::uint8_t& code) {
  code = 0;
  if (width < 1) width = 1;
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  bool first = true;
  ShowField(col, row, width, text, backColour, textColour);
  while (code == 0) {
    std::int16_t mx, my;
    ReadMouse(mx, my);
    if (ViewState == 2) {
      code = 3;
      break;
    }
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) code = 2;
    if (buttons == 4 || buttons == 6) code = 3;
    if (buttons == 1) code = 9;
    if (code != 0) break;
    if (!KeyPressed()) {
      DialogWait();
      continue;
    }
    std::uint8_t key = ReadKey();
    if (key == 0) {
      const std::uint8_t nav = NavigationCode(ReadKey());
      if (nav != 0) code = nav;
      first = false;
      continue;
    }
    if (key == 13 || key == 9) {
      code = 2;
    } else if (key == 27) {
      code = 3;
    } else if (key == 8) {
      if (!text.empty()) text.pop_back();
    } else if (key >= 32) {
      if (mode == 1 || mode == 6) key = static_cast<std::uint8_t>(std::toupper(key));
      if (mode >= 2 && mode != 5 && key == ',') key = '.';
      const bool numberKey = (key >= '0' && key <= '9') || key == '.' || key == '-' || key == '+';
      if (mode >= 2 && first && numberKey) text.clear();
      if (static_cast<int>(text.size()) < width) text += static_cast<char>(key);
    }
    first = false;
    ShowField(col, row, width, text, backColour, textColour);
  }
}

void ReadNavigationKey(std::uint8_t& code) {
  const std::uint8_t nav = NavigationCode(ReadKey());
  if (nav != 0) code = nav;
}

}  // namespace pelo::awaited
