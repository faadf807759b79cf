/*
 * Opens, reads and writes whole runs of fixed-size records through the quiet file calls, reporting
 * failure by return value, flag or OperationState.
 */
#include "toolpath/path_record_stream.h"

#include <algorithm>

#include "platform/error_state.h"
#include "platform/quiet_files.h"

namespace pelo {

bool OpenRecordFileAtEnd(FileRec& f, std::string_view name, std::uint32_t recSize) {
  SysAssign(f, name);
  ResetQuiet(f, recSize, 2);
  IOResult();
  if (!f.isOpen()) {
    // Clears the code of the failed open, so that a file that merely did not exist yet is not
    // reported as an error.
    OperationState = 0;
    RewriteQuiet(f, recSize);
    IOResult();
  }
  if (!f.isOpen()) return false;
  SysSeek(f, SysFileSize(f));
  return true;
}

bool ReadAllPathRecords(std::string_view name, std::vector<PathRecord>& records) {
  records.clear();
  FileRec f;
  SysAssign(f, name);
  ResetQuiet(f, sizeof(PathRecord), 0);
  IOResult();
  if (!f.isOpen()) return false;
  const std::int64_t size = std::min<std::int64_t>(SysFileSize(f), INT32_MAX);
  records.resize(static_cast<std::size_t>(size));
  std::int32_t got = 0;
  if (size > 0) BlockReadQuiet(f, records.data(), static_cast<std::int32_t>(size), got);
  records.resize(static_cast<std::size_t>(std::max(got, 0)));
  CloseQuiet(f);
  return true;
}

void WriteRecordBlock(FileRec& f, const void* data, std::int32_t count, bool& failed) {
  if (failed || !f.isOpen()) return;
  std::int32_t written = 0;
  BlockWriteQuiet(f, data, count, written);
  // A short write counts as failure; the flag then drops later blocks, and an earlier code is not
  // overwritten.
  if (written < count) {
    failed = true;
    if (OperationState == 0) OperationState = kIoBlockReadWrite;
  }
}

}  // namespace pelo
