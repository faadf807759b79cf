#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace pelo {

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder dir (spelled as on disk, "" for the current folder)
// that equals leaf ignoring case; the smallest such name when several do.
bool FindEntry(const std::string& dir, std::string_view leaf, std::string& found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (!SameNameIgnoringCase(entry, leaf)) continue;
    if (!any || entry < found) found = std::string(entry);
    any = true;
  }
  ::closedir(d);
  return any;
}

bool MatchFrom(std::string_view name, std::string_view mask) {
  // Iterative glob with backtracking to the last star.
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string ResolveFileName(std::string_view name) {
  std::string given(name);
  if (given.empty() || Exists(given)) return given;

  // Walk the parts from the start; once a part is missing, the rest is kept
  // as given (nothing below a missing folder can exist).
  std::string result;
  std::size_t pos = 0;
  if (given[0] == '/') {
    result = "/";
    pos = 1;
  }
  bool missing = false;
  while (pos <= given.size()) {
    std::size_t slash = given.find('/', pos);
    bool last = slash == std::string::npos;
    std::string_view part =
        std::string_view(given).substr(pos, last ? std::string::npos : slash - pos);
    std::string spelled(part);
    if (!missing && !part.empty() && part != "." && part != "..") {
      std::string candidate = result + spelled;
      if (!Exists(candidate)) {
        std::string found;
        if (FindEntry(result, part, found))
          spelled = found;
        else
          missing = true;
      }
    }
    result += spelled;
    if (last) break;
    result += '/';
    pos = slash + 1;
  }
  return result;
}

bool NameMatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  // A mask ending in ".*" also matches a name without any dot.
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return MatchFrom(name, mask.substr(0, mask.size() - 2));
  return MatchFrom(name, mask);
}

}  // namespace pelo
