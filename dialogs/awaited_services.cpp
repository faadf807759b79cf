/*
 * Gives the local time as numbers or as fixed-width text, and reads a decimal integer with an
 * error position instead of an exception. The time functions each take a fresh reading, so two
 * calls in a row may fall on either side of a second or of midnight.
 */
#include "dialogs/awaited_services.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "host/clock.h"

namespace pelo::awaited {

namespace {

std::tm Now() {
  const std::time_t t = std::time(nullptr);
  std::tm m{};
  localtime_r(&t, &m);
  return m;
}

}  // namespace

// The hundredths and the seconds come from different clocks and do not roll over together. A tick
// count of 12345 gives 34.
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
    // Stopping here keeps v far from overflow and leaves i on the digit that went too far:
    // "99999999999" gives code 10.
    if (v > 2147483648LL) break;
    ++i;
  }
  // Trailing blanks are refused: "12 " gives code 3.
  if (i == digits || i < text.size() || v > 2147483648LL ||
      (v == 2147483648LL && text[start] != '-')) {
    code = static_cast<int>(i) + 1;
    return 0;
  }
  code = 0;
  return static_cast<std::int32_t>(text[start] == '-' ? -v : v);
}

}  // namespace pelo::awaited
