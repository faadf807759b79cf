/*
 * Moves whole files between disk and memory or from one file to another, for callers that know a
 * work file by its name. Reads and writes go through the quiet wrappers in capped blocks. The
 * three transfer functions clear the shared OperationState to see whether their own opening or
 * copy failed, then put back an earlier code, so the first failure survives a chain of calls.
 */
#include "toolpath/offset_work_files.h"

#include <algorithm>
#include "platform/disk_helpers.h"

#include "platform/file_io.h"
#include "platform/quiet_files.h"

namespace pelo {

bool OffsetFileExists(const std::string& name) {
  return FileExistsPlain(name);
}

void OffsetDeleteFile(const std::string& name) {
  if (FileExistsPlain(name)) DeleteFileQuiet(name);
}

// Integer division drops a partial last record: 70 bytes at 32 per record give 2. recordSize must
// not be zero.
std::int64_t OffsetFileRecords(const std::string& name, std::size_t recordSize) {
  return FileSizeByName2(name) / static_cast<std::int64_t>(recordSize);
}

bool OffsetReadFile(const std::string& name, std::size_t recordSize,
                    std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (!FileExistsPlain(name)) return false;
  FileRec f;
  SysAssign(f, name);
  const std::uint16_t before = OperationState;
  // An old code left standing would make a good open look failed. With 1008 from before and 1001
  // from this open, 1008 is put back; with 0 from before, 1001 stays.
  OperationState = 0;
  ResetQuiet(f, static_cast<std::uint32_t>(recordSize), 0);
  if (OperationState != 0) {
    if (before != 0) OperationState = before;  // the first failure stays
    return false;
  }
  OperationState = before;
  const std::int64_t records = SysFileSize(f);
  bytes.resize(static_cast<std::size_t>(records) * recordSize);
  // Blocks of at most 65535 records, as the quiet wrappers move them.
  std::int64_t done = 0;
  while (done < records) {
    const std::int32_t ask =
        static_cast<std::int32_t>(std::min<std::int64_t>(records - done, 65535));
    std::int32_t got = 0;
    BlockReadQuiet(f, bytes.data() + done * recordSize, ask, got);
    done += got;
    if (got < ask) break;
  }
  CloseQuiet(f);
  // After a short read the buffer is cut to the records that arrived and the result is false, so
  // bytes can hold data even then.
  bytes.resize(static_cast<std::size_t>(done) * recordSize);
  return done == records;
}

bool OffsetWriteFile(const std::string& name, const void* data, std::size_t bytes, bool append) {
  FileRec f;
  SysAssign(f, name);
  const std::uint16_t before = OperationState;
  OperationState = 0;
  if (append && FileExistsPlain(name)) {
    ResetQuiet(f, 1, 2);
    if (OperationState == 0) SysSeek(f, SysFileSize(f));
  } else {
    // Also taken when appending to a name that does not exist yet. With zero bytes to write, the
    // loop below is skipped and an empty file remains.
    RewriteQuiet(f, 1);
  }
  if (OperationState != 0) {
    if (before != 0) OperationState = before;
    return false;
  }
  OperationState = before;
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes) {
    const std::int32_t ask = static_cast<std::int32_t>(std::min<std::size_t>(bytes - done, 65535));
    std::int32_t written = 0;
    BlockWriteQuiet(f, p + done, ask, written);
    done += static_cast<std::size_t>(written);
    if (written < ask) {
      ok = false;
      break;
    }
  }
  CloseQuiet(f);
  return ok;
}

bool OffsetCopyFile(const std::string& source, const std::string& target, bool append) {
  if (!FileExistsPlain(source)) return false;
  const std::uint16_t before = OperationState;
  OperationState = 0;
  // Appending to a file not there yet starts it.
  CopyOrAppendFile(source, target, append && FileExistsPlain(target));
  const bool ok = OperationState == 0;
  if (ok || before != 0) OperationState = before;
  return ok;
}

}  // namespace pelo
