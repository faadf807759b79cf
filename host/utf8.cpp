/*
 * Converts between single code points and UTF-8 bytes; a caller walks a string by adding the
 * length DecodeUtf8 returns.
 */
#include "host/utf8.h"

namespace pelo {

// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  if (i >= s.size()) return 0;
  const auto b = static_cast<unsigned char>(s[i]);
  char32_t value = 0;
  int len = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    len = 2, value = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, value = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, value = b & 0x07;
  } else {
    // Continuation bytes, 0xC0, 0xC1 and values above 0xF4 cannot start a sequence.
    return 0;
  }
  // Checked before the loop, so a sequence cut off by the end of s is not read past it.
  if (i + static_cast<std::size_t>(len) > s.size()) return 0;
  for (int k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  cp = value;
  return len;
}

}  // namespace pelo
