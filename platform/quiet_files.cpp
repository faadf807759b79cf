/*
 * Wraps the file primitives so that a failure stays behind as a code in OperationState, and builds
 * the loading, saving, measuring and copying of path files on those wrappers. A typical wrapper
 * clears the pending I/O result, runs one primitive and lets QuietFailed judge it. A caller can
 * therefore run open, transfer and close in a row and look at OperationState once at the end,
 * provided it was 0 at the start. Block loops need no error branch of their own, because a failed
 * transfer reports a count of 0 and so ends them.
 */
#include "platform/quiet_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/file_names.h"
#include "platform/file_slots.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

// Takes the result of the primitive just run. On failure the code goes into
// OperationState unless an earlier step left one there: the first failure
// of an operation is the one its owner gets to see.
bool QuietFailed(std::uint16_t code) {
  if (IOResult() == 0) return false;
  if (OperationState == 0) OperationState = code;
  return true;
}

// Reads a whole path file and calls visit for each record; the file is
// opened read-only and closed again.
template <typename Visit>
void ForEachRecord(std::string_view name, Visit visit) {
  FileRec f;
  SysAssign(f, name);
  ResetQuiet(f, sizeof(PathRecord), 0);
  std::vector<PathRecord> block(kDatBlockRecords);
  std::int32_t got = 0;
  // A block that comes back short is the last one. A file whose length is an exact multiple of the
  // block size takes one more read, which yields 0.
  do {
    BlockReadQuiet(f, block.data(), kDatBlockRecords, got);
    for (std::int32_t i = 0; i < got; ++i)
      if (!visit(block[static_cast<std::size_t>(i)])) {
        // The break leaves only the inner loop; got = 0 makes the outer condition fail as well, so
        // a visitor returning false ends the whole scan.
        got = 0;
        break;
      }
  } while (got == kDatBlockRecords);
  CloseQuiet(f);
}

bool IsPoint(const PathRecord& r) {
  return r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D;
}

}  // namespace

void CloseQuiet(FileRec& f) {
  // Drops a result left by an earlier primitive, which QuietFailed would otherwise blame on this
  // close.
  IOResult();
  SysClose(f);
  QuietFailed(kIoAssignClose);
}

void ResetQuiet(FileRec& f, std::uint32_t recSize, int openMode) {
  IOResult();
  // FileMode is shared by all opens, so it is set just for this one and put back to 2 before the
  // result is examined, on failure too.
  FileMode = openMode;
  SysReset(f, recSize);
  FileMode = 2;
  QuietFailed(kIoOpenExisting);
}

bool ResetTextQuiet(TextFile& f) {
  IOResult();
  SysResetText(f);
  return !QuietFailed(kIoOpenExisting);
}

void RewriteQuiet(FileRec& f, std::uint32_t recSize) {
  IOResult();
  SysRewrite(f, recSize);
  QuietFailed(kIoCreate);
}

void RewriteQuietReplacing(FileRec& f, std::uint32_t recSize) {
  IOResult();
  SysRewriteReplacing(f, recSize);
  QuietFailed(kIoCreate);
}

void BlockReadQuiet(FileRec& f, void* buffer, std::int32_t count, std::int32_t& got) {
  IOResult();
  std::int64_t n = 0;
  SysBlockRead(f, buffer, count, n);
  got = static_cast<std::int32_t>(n);
  // A partial count from a failed read is not passed on: callers that loop while got equals the
  // block size stop here.
  if (QuietFailed(kIoBlockReadWrite)) got = 0;
}

void BlockWriteQuiet(FileRec& f, const void* buffer, std::int32_t count, std::int32_t& written) {
  IOResult();
  std::int64_t n = 0;
  SysBlockWrite(f, buffer, count, n);
  written = static_cast<std::int32_t>(n);
  if (QuietFailed(kIoBlockReadWrite)) written = 0;
}

// Carriage returns are dropped wherever they stand. Characters past maxLen are still consumed, so
// with maxLen 3 the line "ABCDE" gives "ABC" and the next call starts on the following line. With
// maxLen 255 reading stops at 255 characters instead: a line of 300 comes back as 255 and then 45.
void ReadLnLFQuiet(TextFile& f, std::string& line, std::size_t maxLen) {
  IOResult();
  line.clear();
  char c;
  while (line.size() < 255 && SysReadChar(f, c)) {
    if (c == '\n') break;
    if (c == '\r') continue;
    if (line.size() < maxLen) line += c;
  }
  QuietFailed(kIoEmptyNameReadLn);
}

void DeleteFileQuiet(std::string_view name) {
  IOResult();
  // A missing file counts as already deleted and leaves no code.
  if (!FileExistsPlain(name)) return;
  FileRec f;
  SysAssign(f, name);
  SysErase(f);
  QuietFailed(kIoOpenExisting);
}

void RenameFileQuiet(std::string_view oldName, std::string_view newName) {
  IOResult();
  // After an earlier failure the source may be incomplete, so the existing target is left alone.
  if (OperationState > 0) return;
  std::string from = ResolveFileName(oldName);
  std::string to = ResolveFileName(newName);
  struct stat a, b;
  // lstat looks at a symbolic link itself, as rename does, not at the file it points to.
  if (::lstat(from.c_str(), &a) != 0) {
    OperationState = kIoRename;
    return;
  }
  // Equal device and inode mean that both names resolved to the same file. Renaming a file to its
  // own resolved name would change nothing, so the new name is used as the caller spelled it.
  if (::lstat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
    to = std::string(newName);  // a change of case only
  if (std::rename(from.c_str(), to.c_str()) != 0) OperationState = kIoRename;
}

// The caller sets count first. Old records are released, not carried over, so records must be null
// or come from new[]. A count of 0 or less gives a null array and capacity 0.
void AllocPathList2(PathList& list) {
  delete[] list.records;
  list.records = list.count > 0 ? new PathRecord[static_cast<std::size_t>(list.count)]() : nullptr;
  list.capacity = list.count > 0 ? list.count : 0;
}

void FreePathList2(PathList& list) {
  delete[] list.records;
  // Nulling the pointer along with the counts makes a second free harmless.
  list = PathList{};
}

void LoadPathListQuiet(std::string_view name, PathList& list) {
  FreePathList2(list);
  FileRec f;
  SysAssign(f, name);
  ResetQuiet(f, sizeof(PathRecord), 0);
  IOResult();
  // A file that did not open is treated as one of size 0, so the steps below run through and end
  // with an empty list.
  std::int64_t size = f.isOpen() ? SysFileSize(f) : 0;
  list.count = static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
  AllocPathList2(list);
  std::int32_t got = 0;
  BlockReadQuiet(f, list.records, list.count, got);
  CloseQuiet(f);
  // All or nothing: a list read only in part is freed, so the caller gets either the full record
  // count or an empty list.
  if (got < list.count || list.count == 0) FreePathList2(list);
}

void SavePathListQuiet(std::string_view name, const PathList& list, std::int32_t& written) {
  FileRec f;
  SysAssign(f, name);
  RewriteQuiet(f, sizeof(PathRecord));
  BlockWriteQuiet(f, list.records, list.count, written);
  CloseQuiet(f);
}

// The target must already exist, since ResetQuiet opens and does not create. Mode 2 is needed for
// both seeking and writing.
void AppendPathListQuiet(std::string_view name, const PathList& list, std::int32_t& written) {
  FileRec f;
  SysAssign(f, name);
  ResetQuiet(f, sizeof(PathRecord), 2);
  IOResult();
  if (f.isOpen()) SysSeek(f, SysFileSize(f));
  BlockWriteQuiet(f, list.records, list.count, written);
  IOResult();
  // Cuts the file at the current position, which after the write is the end of the appended
  // records.
  if (f.isOpen()) SysTruncate(f);
  CloseQuiet(f);
}

// Returns 0 for an empty file and for one that cannot be opened; only OperationState tells the two
// apart.
std::int32_t PathFileRecordCountQuiet(std::string_view name) {
  FileRec f;
  SysAssign(f, name);
  ResetQuiet(f, sizeof(PathRecord), 0);
  IOResult();
  std::int64_t size = f.isOpen() ? SysFileSize(f) : 0;
  CloseQuiet(f);
  return static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
}

void PathFileXYBounds(std::string_view name, PathBounds2D& bounds) {
  XYBoundsInit2(bounds);
  ForEachRecord(name, [&](const PathRecord& r) {
    if (IsPoint(r)) {
      // Packed fields are copied out, never bound to references.
      const float x = r.x, y = r.y;
      // Four separate tests, not else branches: the first point has to set minimum and maximum
      // alike. A single point (5, 7) ends up as both corners.
      if (x < bounds.min.x) bounds.min.x = x;
      if (y < bounds.min.y) bounds.min.y = y;
      if (x > bounds.max.x) bounds.max.x = x;
      if (y > bounds.max.y) bounds.max.y = y;
    }
    return true;
  });
}

// Points exactly on the edge count as inside. The scan stops at the first point outside, and a
// file that yields no records gives false.
bool PathFileOutsideXYBounds(std::string_view name, const PathBounds2D& bounds) {
  bool outside = false;
  ForEachRecord(name, [&](const PathRecord& r) {
    if (IsPoint(r) &&
        (r.x < bounds.min.x || r.x > bounds.max.x || r.y < bounds.min.y || r.y > bounds.max.y))
      outside = true;
    return !outside;
  });
  return outside;
}

void XYBoundsInit2(PathBounds2D& bounds) {
  XYBoundsInit(bounds);
}
void XYZBoundsInit2(PathBounds& bounds) {
  XYZBoundsInit(bounds);
}
void PathRecordClear2(PathRecord& record) {
  PathRecordClear(record);
}

// Moves every side by d, so width and height change by 2d: x from 0 to 10 grown by 2 runs from -2
// to 12. A negative d shrinks the box.
void XYBoundsGrow(PathBounds2D& bounds, float d) {
  bounds.min.x -= d;
  bounds.min.y -= d;
  bounds.max.x += d;
  bounds.max.y += d;
}

void XYBoundsUnion(const PathBounds2D& a, const PathBounds2D& b, PathBounds2D& result) {
  // Built in a local so that result may be the same object as a or b.
  PathBounds2D r;
  auto lo = [](float p, float q) { return p < q ? p : q; };
  auto hi = [](float p, float q) { return p > q ? p : q; };
  r.min = {a.min.type, lo(a.min.x, b.min.x), lo(a.min.y, b.min.y)};
  r.max = {a.max.type, hi(a.max.x, b.max.x), hi(a.max.y, b.max.y)};
  result = r;
}

void CreateEmptyFileQuiet(std::string_view name) {
  FileRec f;
  SysAssign(f, name);
  RewriteQuiet(f, 1);
  CloseQuiet(f);
}

void CopyOrAppendFile(std::string_view source, std::string_view target, bool append) {
  constexpr std::int32_t kBlock = 65535;
  FileRec in, out;
  SysAssign(in, source);
  ResetQuiet(in, 1, 0);
  SysAssign(out, target);
  if (append) {
    ResetQuiet(out, 1, 2);
    IOResult();
    if (out.isOpen()) SysSeek(out, SysFileSize(out));
  } else {
    RewriteQuiet(out, 1);
  }
  std::vector<char> buffer(kBlock);
  std::int32_t got = 0, written = 0;
  do {
    BlockReadQuiet(in, buffer.data(), kBlock, got);
    // With a record size of 1 the counts are bytes: 70000 bytes go over as 65535 and then 4465,
    // and the short second block ends the loop.
    if (got > 0) BlockWriteQuiet(out, buffer.data(), got, written);
  } while (got > kBlock - 1);
  CloseQuiet(in);
  CloseQuiet(out);
}

int PathFileKindByName(std::string_view name) {
  std::string u(name);
  UpperCaseDE(u);
  // The extension is looked for anywhere in the name and this pair is tested first, so "A.TMP.PLI"
  // gives 0.
  if (u.find(".LG1") != std::string::npos || u.find(".TMP") != std::string::npos) return 0;
  if (u.find(".H2R") != std::string::npos || u.find(".PLI") != std::string::npos) return 1;
  return 2;
}

void CopyPathFileConvert(std::string_view source, std::string_view target, bool overwrite) {
  const int from = PathFileKindByName(source);
  const int to = PathFileKindByName(target);
  // Decided before either file is opened, so an unknown kind leaves the target untouched.
  if (from == 2 || to == 2) {
    OperationState = 1;
    return;
  }
  if (from == to) {
    CopyOrAppendFile(source, target, !overwrite);
    return;
  }
  constexpr std::int32_t kBlock = 2000;
  FileRec in, out;
  SysAssign(in, source);
  // The record size follows the kind of each file, so the counts below are records on both sides,
  // although their byte lengths differ.
  ResetQuiet(in, from == 0 ? sizeof(PathRecord) : sizeof(PathRecord2D), 0);
  SysAssign(out, target);
  const std::uint32_t outSize = to == 0 ? sizeof(PathRecord) : sizeof(PathRecord2D);
  if (overwrite) {
    RewriteQuiet(out, outSize);
  } else {
    ResetQuiet(out, outSize, 2);
    IOResult();
    if (out.isOpen()) SysSeek(out, SysFileSize(out));
  }
  std::vector<PathRecord> wide(kBlock);
  std::vector<PathRecord2D> narrow(kBlock);
  std::int32_t got = 0, written = 0;
  // One direction runs per call. 4500 records go over as 2000, 2000 and 500.
  do {
    if (from == 1) {
      BlockReadQuiet(in, narrow.data(), kBlock, got);
      for (std::int32_t i = 0; i < got; ++i)
        wide[static_cast<std::size_t>(i)] = PathRecord2DTo3D(narrow[static_cast<std::size_t>(i)]);
      if (got > 0) BlockWriteQuiet(out, wide.data(), got, written);
    } else {
      BlockReadQuiet(in, wide.data(), kBlock, got);
      for (std::int32_t i = 0; i < got; ++i) {
        const PathRecord& r = wide[static_cast<std::size_t>(i)];
        // The narrow record has no z, so a height is lost here and cannot be regained by
        // converting back.
        narrow[static_cast<std::size_t>(i)] = {r.type, r.x, r.y};
      }
      if (got > 0) BlockWriteQuiet(out, narrow.data(), got, written);
    }
  } while (got == kBlock);
  CloseQuiet(in);
  CloseQuiet(out);
}

void PLayerTempName(int n, std::string& name) {
  name = "PLayer" + std::to_string(n) + ".TMP";
}

void DeletePLayerFiles(int from) {
  std::string name;
  // Number 11 is the last one deleted: from 9 removes PLayer9 to PLayer11, and from above 11
  // removes nothing.
  for (int n = from; n <= 11; ++n) {
    PLayerTempName(n, name);
    DeleteFileIfExists2(name);
  }
}

void CamEditDbReset() {
  SearchRec s;
  // Names are collected first and erased after the search is closed, so the directory does not
  // change while it is being listed.
  std::vector<std::string> doomed;
  for (int r = FileFindFirst("*.TMP", kAttrArchive, s); r == 0; r = FileFindNext(s))
    if (s.name.find("CAMEdQDat") != std::string::npos) doomed.push_back(s.name);
  FileFindClose(s);
  for (const std::string& name : doomed) {
    FileRec f;
    FileAssign(f, name);
    FileErase(f);
  }
  CreateEmptyFile("CAMEdDB.TMP");
}

}  // namespace pelo
