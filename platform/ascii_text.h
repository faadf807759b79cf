#pragma once
// Case, blank and extension helpers for names and short texts. Only the
// letters a to z change case: the bytes of the DOS code page (the umlauts)
// and every other byte pass as they are, whatever the C locale says, so
// that a name compares the same on every machine. The German upper case
// with umlauts is UpperCaseDE (platform/message_texts.h).
#include <string>
#include <string_view>

namespace pelo {

constexpr char UpperAsciiChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerAsciiChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string UpperCaseAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperAsciiChar(c);
  return r;
}

inline std::string LowerCaseAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerAsciiChar(c);
  return r;
}

// Without the blanks (spaces only) at the start, at the end, or at both.
inline std::string TrimLeft(std::string_view text) {
  const std::size_t i = text.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

inline std::string TrimRight(std::string_view text) {
  const std::size_t i = text.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

// Without the blanks at both ends, as a view of the text.
inline std::string_view TrimBlanksView(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

inline std::string TrimBlanks(std::string_view text) {
  return std::string(TrimBlanksView(text));
}

// The extension of the last part of a path, with its dot, in upper case;
// empty when that part has no dot (a dot in a folder name does not count).
inline std::string UpperExtension(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return UpperCaseAscii(name.substr(dot));
}

}  // namespace pelo
