#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/os_services.h"

namespace pelo {

namespace {

constexpr std::size_t kMaxText = 20;

std::string Fixed(int decimals, float value) {
  // An exact negative zero is shown as 0.
  const double v = value == 0.0f ? 0.0 : static_cast<double>(value);
  // Up to six decimals a float times the power of ten is exact in a double,
  // so rounding it to an integer (to nearest, ties to even, as printf does)
  // gives printf's digits without its cost.
  static constexpr double kScale[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  if (decimals <= 6 && std::fabs(v) < 1e12) {
    long long n = std::llrint(v * kScale[decimals]);
    char buf[40];
    char* out = buf;
    if (v < 0) *out++ = '-';  // printf keeps the sign of a value that rounds to zero
    if (n < 0) n = -n;
    long long whole = n;
    for (int i = 0; i < decimals; ++i) whole /= 10;
    out = std::to_chars(out, buf + sizeof buf, whole).ptr;
    if (decimals > 0) {
      *out++ = '.';
      char* last = out + decimals;
      for (char* p = last - 1; p >= out; --p) {
        *p = static_cast<char>('0' + n % 10);
        n /= 10;
      }
      out = last;
    }
    return std::string(buf, out);
  }
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Length of the integer part with its sign.
std::size_t IntegerLength(const std::string& s) {
  const std::size_t dot = s.find('.');
  return dot == std::string::npos ? s.size() : dot;
}

std::string OverflowMark(int width) {
  const std::size_t n = width > 0 ? std::min<std::size_t>(width, kMaxText) : 8;
  return std::string(n, '*');
}

// Cuts s to at most max characters; when the integer part would lose digits
// the overflow mark stands in its place.
bool CutKeepsNumber(std::string& s, std::size_t max) {
  if (s.size() <= max) return true;
  if (IntegerLength(s) > max) return false;
  s.resize(max);
  return true;
}

}  // namespace

void RealToStr(int width, int decimals, std::string& text, float value) {
  if (decimals < 0) decimals = 0;
  std::string s = Fixed(decimals, value);
  if (decimals < width) {
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    if (width == 8 && !CutKeepsNumber(s, 8)) {
      text = OverflowMark(width);
      return;
    }
  } else if (decimals == 3 && width < 3) {
    for (int i = 0; i < 3 && s.back() == '0'; ++i) s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (!CutKeepsNumber(s, kMaxText)) s = OverflowMark(width);
  text = s;
}

std::string RealToStr(int width, int decimals, float value) {
  std::string s;
  RealToStr(width, decimals, s, value);
  return s;
}

void IntToStrW(std::int16_t value, std::int16_t width, std::string& text) {
  text = std::to_string(value);
  if (width > 0 && static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  if (text.size() > kMaxText) text.resize(kMaxText);
}

void IntToStrW32(std::int32_t value, std::int16_t width, std::string& text) {
  text = std::to_string(value);
  if (width > 0 && static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  // The text keeps 10 characters; leading blanks go first, and a number
  // that is longer on its own is kept whole rather than cut into another.
  while (text.size() > 10 && text.front() == ' ') text.erase(0, 1);
}

void FormatSecondsHMS(std::int32_t seconds, std::string& text) {
  const std::int32_t hours = seconds / 3600;
  const std::int32_t rest = seconds % 3600;
  auto part = [](std::int32_t v) {
    std::string s = std::to_string(v);
    if (s.size() == 1) s.insert(0, 1, '0');
    return s;
  };
  text = part(hours) + ":" + part(rest / 60) + ":" + part(rest % 60);
}

void ByteToBinaryText(std::uint8_t value, std::string& text) {
  text = "(";
  for (int bit = 7; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
  text += ")B";
}

void NibbleToBinaryText(std::uint8_t value, std::string& text) {
  text.clear();
  if (value > 15) value = 0;
  for (int bit = 3; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
}

void MarkStartTime() {
  TimeOfDay& t = JobStartTime;
  GetTimeParts(t.hour, t.minute, t.second, t.hundredths);
}

}  // namespace pelo
