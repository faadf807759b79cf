#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_text.h"

namespace pelo {

// DOS file attribute bits of folder searches.
inline constexpr std::uint16_t kAttrReadOnly = 1;
inline constexpr std::uint16_t kAttrHidden = 2;
inline constexpr std::uint16_t kAttrSystem = 4;
inline constexpr std::uint16_t kAttrDirectory = 16;
inline constexpr std::uint16_t kAttrArchive = 32;
inline constexpr std::uint16_t kAttrAnyFile = 63;

// A folder search: the folder part of the pattern is found ignoring case,
// the mask (with * and ?) matches names ignoring case; names come back as
// stored. Normal files always match; folders, hidden and system entries only
// when the attribute mask asks for them.
struct SearchRec {
  std::string name;
  std::int64_t size = 0;
  std::uint16_t attr = 0;
  std::int64_t time = 0;  // modification time, seconds since 1970
  bool used = false;

  struct Entry {
    std::string name;
    std::int64_t size;
    std::uint16_t attr;
    std::int64_t time;
  };
  std::vector<Entry> entries;
  std::size_t next = 0;
};

// 0 when an entry was found, 18 when none (more) matched, 3 for a missing
// folder; FileFindNext on an unused record returns -1.
int FileFindFirst(std::string_view pattern, std::uint16_t attributes, SearchRec& search);
int FileFindNext(SearchRec& search);
void FileFindClose(SearchRec& search);
inline int FileFindFirst2(std::string_view p, std::uint16_t a, SearchRec& s) {
  return FileFindFirst(p, a, s);
}
inline int FileFindNext2(SearchRec& s) {
  return FileFindNext(s);
}
inline void FileFindClose2(SearchRec& s) {
  FileFindClose(s);
}

// The full path of name; for an empty name the current folder with a
// trailing separator.
void ExpandPath(std::string_view name, std::string& full);
inline void ExpandPath2(std::string_view name, std::string& full) {
  ExpandPath(name, full);
}

// Letter 'D' the folder with its trailing separator, 'E' the extension with
// its dot, 'N' the name without folder and extension (everything from the
// last dot on removed); other letters leave part unchanged.
void SplitPath(std::string_view name, char letter, std::string& part);
// As SplitPath, but the name part ends at the first dot.
void SplitPath2(std::string_view name, char letter, std::string& part);
void SplitPathParts(std::string_view name, std::string& folder, std::string& extension,
                    std::string& namePart, std::size_t maxFolder = 255,
                    std::size_t maxExtension = 255, std::size_t maxName = 255);
void SplitPathParts2(std::string_view name, std::string& folder, std::string& extension,
                     std::string& namePart, std::size_t maxFolder = 255,
                     std::size_t maxExtension = 255, std::size_t maxName = 255);
void ExtractDir(std::string_view name, std::string& folder);

bool FileExistsPlain(std::string_view name);
inline bool FileExistsPlain2(std::string_view name) {
  return FileExistsPlain(name);
}
inline bool FileExistsPlain3(std::string_view name) {
  return FileExistsPlain(name);
}
// True for a mask ("*" as name part, or ".*" as extension) when any entry
// matches, otherwise the plain test.
bool FileExistsEx2(std::string_view name);
// Size in bytes from a folder search; 0 for an empty name or no match.
std::int64_t FileSizeByName2(std::string_view name);
inline std::int64_t FileSizeByName3(std::string_view name) {
  return FileSizeByName2(name);
}
// What tells one state of a file from another: the file it is (device and
// inode), its size and its change times. exists is false for a missing file.
struct FileIdentityRecord {
  bool exists = false;
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const FileIdentityRecord&) const = default;
};
FileIdentityRecord FileIdentity(std::string_view name);
// Erases the file when it exists; reports nothing.
void DeleteFileIfExists2(std::string_view name);
// Removes the temporary files ("*.part~") that replacing writes killed
// half-way left in the folder ("" is the current one); their targets were
// never touched.
void RemoveStaleReplacements(std::string_view folder);
void BakFileName2(std::string_view name, std::string& result);
bool ForceDirs(std::string_view path);
bool DirExists(std::string_view path);

// Free bytes on the drive of the current folder (drive 0) or of the given
// drive number, capped at the largest signed 32-bit number.
std::int32_t DiskFreeClamped(int drive);
// Free bytes on the file system that holds the folder (the current folder
// when empty), -1 when it cannot be asked.
std::int64_t FolderFreeBytes(std::string_view folder);
// Free physical memory in bytes, capped at the largest signed 32-bit number.
std::int32_t AvailPhysMemory2();
// The value of a number text and the conversion code: 0 when the whole text
// is a number, else the 1-based position of the first character that is not.
long double StrToRealVal(std::string_view text, int& code);

}  // namespace pelo
