#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif
#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// The number text of the run's dialect.
std::string NcFormatNumber(const NcWriterState& st, float v);
// The same text appended to text, built in place in the common form.
void NcAppendNumber(const NcWriterState& st, float v, std::string& text);
// The word letter of the rotary axis (RotaryAxisLetter 1 A, 2 B, 3 C)
// behind its blank; null for any other value.
const char* NcRotaryLetterText(int letter);
// x rounded to an integer, ties to even, as std::nearbyint does in the
// default mode, without the library call below 2^51.
inline double NcNearestInteger(double x);
// x (below 2^63 in magnitude) rounded to the nearest integer, ties to even,
// in one instruction where the machine has one.
inline long long NcNearestLong(double x);
// Rounds v in place to the dialect's resolution (to nearest, ties to
// even), inline: the move loop rounds every coordinate more than once.
inline void NcRoundToResolution(const NcWriterState& st, float& v);
// The value rounded to an integer (ties to even), plain decimal.
std::string FormatRoundedInteger(float v);
void NcAppendRoundedInteger(float v, std::string& text);
// A blank, letter and v in the run's number form at out, which has room for
// 64 bytes; returns the end.
char* NcPutNumberWord(const NcWriterState& st, char* out, char letter, float v);
// n right-aligned in width with leading zeros; a longer number is whole.
std::string FormatZeroPaddedInteger(std::int32_t n, int width);

// A word without its first character, the blank in front of it; a word the
// wrap leaves empty (no rotary letter) stays empty.
std::string NcWithoutLeadingBlank(const std::string& word);
std::string NcFormatXWord(const NcWriterState& st, float x);
std::string NcFormatYWord(const NcWriterState& st, float y);
// The same words appended to text.
void NcAppendXWord(const NcWriterState& st, float x, std::string& text);
void NcAppendYWord(const NcWriterState& st, float y, std::string& text);
std::string NcFormatDOffset(std::int32_t n);
std::string NcFormatZAsSpindleWord(float z);

// The axis words of a move that changed since the last position; rounds the
// record's x, y and z in place and updates LastPosition.
void NcFormatMoveXYZ(NcWriterState& st, PathRecord& rec, std::string& text);
// The same words at out (kNcPlainMoveRoom bytes) for the common controller:
// the letters X, Y and Z, the trimmed number form, no wrap and no lathe.
// Returns their end, or null, changing nothing, for any other controller.
constexpr std::size_t kNcPlainMoveRoom = 3 * 64;
char* NcFormatPlainMoveXYZ(NcWriterState& st, PathRecord& rec, char* out);
// The A, B and C words (degrees) of an angle record that changed.
void NcFormatRotaryWords(NcWriterState& st, const PathRecord& angles, std::string& text);
// X and Y words of a record, always both; updates LastPosition x and y.
void NcFormatXYWords(NcWriterState& st, PathRecord& rec, std::string& text);

// n in decimal digits at out, without a library call for the block numbers
// and whole millimetres of a program; returns the end. out has room for 20.
inline char* NcPutDecimal(char* out, std::uint64_t n);

inline char* NcPutDecimal(char* out, std::uint64_t n) {
  if (n >= 100000000) return std::to_chars(out, out + 20, n).ptr;
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto v = static_cast<std::uint32_t>(n);
  const int digits = v < 10         ? 1
                     : v < 100      ? 2
                     : v < 1000     ? 3
                     : v < 10000    ? 4
                     : v < 100000   ? 5
                     : v < 1000000  ? 6
                     : v < 10000000 ? 7
                                    : 8;
  char* end = out + digits;
  char* p = end;
  std::uint32_t rest = v;
  while (rest >= 100) {
    const std::uint32_t pair = rest % 100;
    rest /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * pair, 2);
  }
  if (rest >= 10) {
    std::memcpy(p - 2, kPairs + 2 * rest, 2);
  } else {
    p[-1] = static_cast<char>('0' + rest);
  }
  return end;
}

inline double NcNearestInteger(double x) {
  if (!(std::fabs(x) < 0x1p51)) return std::nearbyint(x);
  // Adding and taking off 1.5 * 2^52 rounds the fraction away; the sign of
  // a value that rounds to zero is kept.
  constexpr double kShift = 0x1.8p52;
  return std::copysign((x + kShift) - kShift, x);
}

inline long long NcNearestLong(double x) {
#if defined(__x86_64__)
  // The conversion rounds as the current mode says, to nearest by default.
  return _mm_cvtsd_si64(_mm_set_sd(x));
#else
  return static_cast<long long>(NcNearestInteger(x));
#endif
}

// The float of a count of thousandths that v rounded to; a value that
// rounds to zero keeps its sign.
inline float NcFromThousandths(long long n, float v) {
  return n != 0 ? static_cast<float>(static_cast<double>(n) * 0.001) : std::copysign(0.0f, v);
}

inline void NcRoundToResolution(const NcWriterState& st, float& v) {
  const std::int32_t k =
      st.Row ? st.Row->StepsPerMm
             : kNcDialectTable[st.Dialect < kNcDialectCount ? st.Dialect : 0].StepsPerMm;
  const double scaled = static_cast<double>(v) * k;
  // Below 2^24 thousandths the product with 0.001 rounds to the same float
  // as the division (checked for every such count), and costs a fraction.
  // The test fails for a value that is no number or infinite.
  if (k == 1000 && std::fabs(scaled) < 0x1p24 - 1) {
    v = NcFromThousandths(NcNearestLong(scaled), v);
    return;
  }
  if (!std::isfinite(v)) return;
  v = static_cast<float>(NcNearestInteger(scaled) / k);
}

}  // namespace pelo
