/*
 * Maps single byte codes between two code pages by searching one small pair table, read left to
 * right or right to left, and moves text between std::string and zero-terminated form. Codes
 * outside the table pass unchanged, and a converted string keeps its length.
 */
#include "platform/oem_text.h"

#include <cstring>

namespace pelo {

namespace {
// DOS code page 437 code and ANSI code of each converted letter.
constexpr std::uint8_t kPairs[][2] = {{129, 252}, {132, 228}, {142, 196}, {148, 246},
                                      {153, 214}, {154, 220}, {225, 223}, {227, 182},
                                      {241, 177}, {248, 176}, {253, 178}};
}  // namespace

std::uint8_t OemCharToAnsi(std::uint8_t ch) {
  if (!OemConvert) return ch;
  for (const auto& p : kPairs) {
    if (p[0] == ch) return p[1];
  }
  return ch;
}

std::uint8_t AnsiCharToOem(std::uint8_t ch) {
  for (const auto& p : kPairs) {
    if (p[1] == ch) return p[0];
  }
  return ch;
}

void PStrOemToAnsi(std::string& s) {
  for (char& c : s) c = static_cast<char>(OemCharToAnsi(static_cast<std::uint8_t>(c)));
}

const char* PStrToPChar(std::string& s, int maxLen) {
  // maxLen counts the terminating zero: 10 keeps 9 characters, and 0 or less keeps none.
  const std::size_t keep = maxLen > 0 ? static_cast<std::size_t>(maxLen - 1) : 0;
  if (s.size() > keep) s.resize(keep);
  return s.c_str();
}

const char* PStrToPCharAnsi(std::string& s, int maxLen) {
  PStrOemToAnsi(s);
  return PStrToPChar(s, maxLen);
}

void PCharToPStr(const char* p, std::string& s) {
  s.clear();
  if (!p) return;
  for (int i = 0; i < 255 && p[i]; ++i) s += p[i];
}

std::int32_t IntMul(std::int32_t a, std::int32_t b) {
  // The 64-bit product cannot overflow, as a signed 32-bit one could.
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b)));
}

}  // namespace pelo
