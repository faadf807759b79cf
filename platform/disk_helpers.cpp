/*
 * Provides DOS-style file searches, name splitting, existence tests and disk and memory figures on
 * top of POSIX calls and std::filesystem. A search reads its whole folder at the start and keeps
 * the sorted matches in the caller's SearchRec; later steps walk that list, so files created or
 * removed meanwhile do not change it. Mask tests, sizes by name and the clean-up of leftover
 * replacement files are built on that search. File system failures come back as codes, false or
 * default values.
 */
#include "platform/disk_helpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/file_names.h"

namespace pelo {

namespace {

// Negative values become 0 and large ones INT32_MAX, so 3 GiB (3221225472) comes out as 2147483647
// instead of wrapping to a negative number.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
}

// Index just after the last slash: "a/b.txt" gives 2 and "b.txt" gives 0. For "a/" it equals the
// length, which leaves an empty file part.
std::size_t NameStart(std::string_view name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The part of a name after its folder: "N" removes from the last dot on
// (firstDot false) or from the first dot on (firstDot true); no dot gives an
// empty name part.
void SplitPathImpl(std::string_view name, char letter, std::string& part, bool firstDot) {
  std::size_t start = NameStart(name);
  // Dots are searched for in the file part alone, so the one in "v1.2/readme" is not taken for an
  // extension.
  std::string_view file = name.substr(start);
  switch (letter) {
    case 'D':
      part = std::string(name.substr(0, start));
      break;
    case 'E': {
      std::size_t dot = file.rfind('.');
      part = dot == std::string_view::npos ? std::string() : std::string(file.substr(dot));
      break;
    }
    // For "x/a.tar.gz" the first dot gives "a" and the last gives "a.tar"; the extension is ".gz"
    // either way.
    case 'N': {
      std::size_t dot = firstDot ? file.find('.') : file.rfind('.');
      part = dot == std::string_view::npos ? std::string() : std::string(file.substr(0, dot));
      break;
    }
    default:
      break;
  }
}

void Cut(std::string& s, std::size_t max) {
  if (s.size() > max) s.resize(max);
}

// "*.txt" and "a.*" count as masks; "a*.txt" and "a?.txt" do not and get the plain test in
// FileExistsEx2.
bool IsMask(std::string_view name) {
  std::string nameOnly, ext;
  SplitPath(name, 'N', nameOnly);
  SplitPath(name, 'E', ext);
  std::string_view file = name.substr(NameStart(name));
  return file == "*" || nameOnly == "*" || ext == ".*";
}

}  // namespace

int FileFindFirst(std::string_view pattern, std::uint16_t attributes, SearchRec& search) {
  search = SearchRec{};
  // Set before the folder is opened, so FileFindNext after a failed start returns 18 rather than
  // -1.
  search.used = true;
  std::size_t start = NameStart(pattern);
  std::string folder = ResolveFileName(pattern.substr(0, start));
  std::string_view mask = pattern.substr(start);
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return 3;
  // The bits the caller did not ask for. Attributes 0 give 2 + 4 + 16 = 22, which rejects folders;
  // kAttrAnyFile (63) gives 0 and rejects nothing. Read-only and archive bits never exclude an
  // entry.
  const std::uint16_t exclude =
      static_cast<std::uint16_t>(~attributes & (kAttrHidden | kAttrSystem | kAttrDirectory));
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (mask.empty() || !NameMatchesMask(entry, mask)) continue;
    struct stat st;
    // No separator is added here, so folder must be empty or end in a slash.
    std::string full = folder + std::string(entry);
    // stat follows symbolic links: a link to a folder counts as a folder, and a dangling link or
    // an entry deleted since readdir is skipped.
    if (::stat(full.c_str(), &st) != 0) continue;
    std::uint16_t attr = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    if (!(st.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
    if (attr & exclude) continue;
    search.entries.push_back({std::string(entry), S_ISDIR(st.st_mode) ? 0 : st.st_size, attr,
                              static_cast<std::int64_t>(st.st_mtime)});
  }
  ::closedir(d);
  // readdir promises no order. The exact spelling breaks ties, so "A" and "a" also come out in a
  // fixed order.
  std::sort(search.entries.begin(), search.entries.end(), [](const auto& a, const auto& b) {
    std::string la = LowerCaseAscii(a.name), lb = LowerCaseAscii(b.name);
    return la != lb ? la < lb : a.name < b.name;
  });
  if (search.entries.empty()) return 2;
  return FileFindNext(search);
}

int FileFindNext(SearchRec& search) {
  if (!search.used) return -1;
  if (search.next >= search.entries.size()) return 18;
  const SearchRec::Entry& e = search.entries[search.next++];
  search.name = e.name;
  search.size = e.size;
  search.attr = e.attr;
  search.time = e.time;
  return 0;
}

void FileFindClose(SearchRec& search) {
  if (!search.used) return;
  search.entries.clear();
  search.next = 0;
  search.used = false;
}

void ExpandPath(std::string_view name, std::string& full) {
  std::error_code ec;
  if (name.empty()) {
    full = std::filesystem::current_path(ec).string();
    if (full.empty() || full.back() != '/') full += '/';
    return;
  }
  // Normalising works on the text alone: "/a/b/../c" becomes "/a/c" even when b is a symbolic
  // link.
  full = std::filesystem::absolute(std::filesystem::path(name), ec).lexically_normal().string();
}

void SplitPath(std::string_view name, char letter, std::string& part) {
  SplitPathImpl(name, letter, part, false);
}

void SplitPath2(std::string_view name, char letter, std::string& part) {
  SplitPathImpl(name, letter, part, true);
}

void SplitPathParts(std::string_view name, std::string& folder, std::string& extension,
                    std::string& namePart, std::size_t maxFolder, std::size_t maxExtension,
                    std::size_t maxName) {
  // name must not view one of the output strings, because folder is written before the other two
  // parts are read from it.
  SplitPath(name, 'D', folder);
  SplitPath(name, 'E', extension);
  SplitPath(name, 'N', namePart);
  Cut(folder, maxFolder);
  Cut(extension, maxExtension);
  Cut(namePart, maxName);
}

void SplitPathParts2(std::string_view name, std::string& folder, std::string& extension,
                     std::string& namePart, std::size_t maxFolder, std::size_t maxExtension,
                     std::size_t maxName) {
  SplitPath2(name, 'D', folder);
  SplitPath2(name, 'E', extension);
  SplitPath2(name, 'N', namePart);
  Cut(folder, maxFolder);
  Cut(extension, maxExtension);
  Cut(namePart, maxName);
}

void ExtractDir(std::string_view name, std::string& folder) {
  SplitPath(name, 'D', folder);
}

bool FileExistsPlain(std::string_view name) {
  if (name.empty()) return false;
  struct stat st;
  std::string path = ResolveFileName(name);
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FileExistsEx2(std::string_view name) {
  if (IsMask(name)) {
    SearchRec s;
    bool found = FileFindFirst(name, kAttrAnyFile, s) == 0;
    FileFindClose(s);
    return found;
  }
  return FileExistsPlain(name);
}

std::int64_t FileSizeByName2(std::string_view name) {
  if (name.empty()) return 0;
  SearchRec s;
  // For a mask this is the size of the first match in sorted order; a folder counts as 0.
  std::int64_t size = FileFindFirst(name, kAttrAnyFile, s) == 0 ? s.size : 0;
  FileFindClose(s);
  return size;
}

FileIdentityRecord FileIdentity(std::string_view name) {
  FileIdentityRecord id;
  if (name.empty()) return id;
  struct stat st;
  // A missing file leaves the defaults, so the records of two missing files compare equal.
  if (::stat(ResolveFileName(name).c_str(), &st) != 0) return id;
  id.exists = true;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::int64_t>(st.st_size);
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
  id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return id;
}

void DeleteFileIfExists2(std::string_view name) {
  if (!FileExistsEx2(name)) return;
  FileRec f;
  SysAssign(f, name);
  SysErase(f);
  IOResult();
}

void BakFileName2(std::string_view name, std::string& result) {
  // Folder and name part; a name without a dot keeps its whole name rather
  // than becoming ".BAK" beside every other such name.
  std::string folder, namePart;
  // "dir/a.b.txt" gives "dir/a.b.BAK" and "dir/README" gives "dir/README.BAK".
  SplitPath(name, 'D', folder);
  SplitPath(name, 'N', namePart);
  std::string_view file = name.substr(folder.size());
  if (file.find('.') == std::string_view::npos) namePart = std::string(file);
  result = folder + namePart + ".BAK";
}

bool ForceDirs(std::string_view path) {
  if (path.empty()) return false;
  std::string resolved = ResolveFileName(path);
  std::error_code ec;
  std::filesystem::create_directories(resolved, ec);
  // The folder itself is tested because create_directories also returns false when it already
  // existed.
  return DirExists(resolved);
}

bool DirExists(std::string_view path) {
  if (path.empty()) return false;
  std::string p = ResolveFileName(path);
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int32_t DiskFreeClamped(int /*drive*/) {
  struct statvfs vfs;
  if (::statvfs(".", &vfs) != 0) return -1;
  // Clamping follows the failure test, so -1 can only mean a failed query. 1000000 blocks of 4096
  // bytes already reach the cap.
  return Clamp32(static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize));
}

std::int64_t FolderFreeBytes(std::string_view folder) {
  const std::string resolved = folder.empty() ? std::string(".") : ResolveFileName(folder);
  struct statvfs vfs;
  if (::statvfs(resolved.c_str(), &vfs) != 0) return -1;
  return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

std::int32_t AvailPhysMemory2() {
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    // Stays negative when no MemAvailable line is read, which leads on to the sysinfo fallback.
    long long kb = -1;
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    std::fclose(f);
    if (kb >= 0) return Clamp32(kb * 1024);
  }
  struct sysinfo si;
  if (::sysinfo(&si) != 0) return 0;
  return Clamp32(static_cast<std::int64_t>(si.freeram) * si.mem_unit);
}

// The grammar is checked by hand and strtold sees accepted text only, so "0x10", "inf" and "nan"
// are refused. Leading spaces are skipped, but trailing ones are an error: "12 " gives code 3.
long double StrToRealVal(std::string_view text, int& code) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  std::size_t numberStart = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so ".5" and "5." pass, while "." gives code
  // 2 and an empty text code 1.
  if (digits == 0) {
    code = static_cast<int>(std::min(i, n)) + 1;
    return 0.0L;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
    if (expDigits == 0) {
      code = static_cast<int>(i) + 1;
      return 0.0L;
    }
  }
  if (i < n) {
    code = static_cast<int>(i) + 1;
    return 0.0L;
  }
  code = 0;
  // strtold needs a terminated string, which a string_view does not guarantee.
  std::string number(text.substr(numberStart));
  return std::strtold(number.c_str(), nullptr);
}

void RemoveStaleReplacements(std::string_view folder) {
  std::string prefix(folder);
  // An empty folder stays empty, since adding a slash would turn the current folder into the root.
  if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
  // The search returns bare names, so the prefix is put back on; erasing starts after the search
  // is closed.
  std::vector<std::string> stale;
  SearchRec found;
  for (int rc = FileFindFirst(prefix + "*.part~", 0, found); rc == 0; rc = FileFindNext(found))
    if ((found.attr & kAttrDirectory) == 0) stale.push_back(prefix + found.name);
  FileFindClose(found);
  for (const std::string& name : stale) DeleteFileIfExists2(name);
}

}  // namespace pelo
