#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pelo {

// A length-prefixed string of fixed capacity as it is stored in records and
// files: one length byte, then N character bytes (DOS code page where the
// program holds German letters). Bytes past the length are kept as they are,
// so a record read from a file is written back unchanged.
template <std::size_t N>
struct PString {
  static_assert(N >= 1 && N <= 255);
  std::uint8_t len;
  char chars[N];

  static constexpr std::size_t capacity = N;

  std::string str() const { return std::string(chars, std::min<std::size_t>(len, N)); }
  std::string_view view() const { return std::string_view(chars, std::min<std::size_t>(len, N)); }
  // Stores text cut to the capacity; the bytes after it are zeroed.
  void set(std::string_view text) {
    len = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::memset(chars, 0, N);
    if (len != 0) std::memcpy(chars, text.data(), len);
  }
  void clear() { set({}); }
};

static_assert(sizeof(PString<12>) == 13);
static_assert(sizeof(PString<255>) == 256);

}  // namespace pelo
