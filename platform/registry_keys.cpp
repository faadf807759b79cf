/*
 * Looks up one value by scanning the key file from the top on each call; nothing is cached, so
 * edits to the file take effect at the next read.
 */
#include "platform/registry_keys.h"

#include <fstream>

#include "platform/program_folder.h"

namespace pelo {

namespace {

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds A to Z only; other characters must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

}  // namespace

bool RegistryReadString(std::string_view key, std::string_view name, std::string& value) {
  value.clear();
  std::ifstream in(ProgramFolder + kRegistryFileName, std::ios::binary);
  if (!in) return false;
  std::string raw;
  bool inKey = false;
  while (std::getline(in, raw)) {
    const std::string_view line = TrimLine(raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      inKey = SameText(line.substr(1, line.size() - 2), key);
      continue;
    }
    if (!inKey) continue;
    // Splits at the first equals sign: "Path = a=b" gives the name "Path" and the value "a=b".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !SameText(TrimLine(line.substr(0, eq)), name)) continue;
    value = std::string(TrimLine(line.substr(eq + 1)));
    return true;
  }
  return false;
}

}  // namespace pelo
