/*
 * Reads and writes files of path records in whole blocks, by way of the quiet file wrappers. The
 * reader and the appender each own an open file and close it in their destructor, while
 * WritePathFile opens, writes and closes within one call. Whether a file is usable is judged by
 * its open state, and writes to an unopened one are skipped.
 */
#include "reliefmill/path_block_reader.h"

#include <algorithm>

#include "platform/quiet_files.h"
#include "toolpath/path_record_stream.h"

namespace pelo {

PathBlockReader::PathBlockReader(std::string_view name) {
  SysAssign(file_, name);
  ResetQuiet(file_, sizeof(PathRecord), 0);
  IOResult();
  open_ = file_.isOpen();
}

PathBlockReader::~PathBlockReader() {
  if (open_) CloseQuiet(file_);
}

// The same buffer serves each call, so the returned reference holds the block only until next() is
// called again.
const std::vector<PathRecord>& PathBlockReader::next(std::size_t count) {
  block_.resize(count);
  std::int32_t got = 0;
  if (open_ && count > 0)
    BlockReadQuiet(file_, block_.data(), static_cast<std::int32_t>(count), got);
  block_.resize(static_cast<std::size_t>(std::max(got, 0)));
  return block_;
}

PathAppender::PathAppender(std::string_view name) {
  open_ = OpenRecordFileAtEnd(file_, name, sizeof(PathRecord));
}

PathAppender::~PathAppender() {
  if (open_) CloseQuiet(file_);
}

void PathAppender::write(const std::vector<PathRecord>& records) {
  if (!open_ || records.empty()) return;
  WriteRecordBlock(file_, records.data(), static_cast<std::int32_t>(records.size()), failed_);
}

void WritePathFile(std::string_view name, const std::vector<PathRecord>& records) {
  FileRec f;
  SysAssign(f, name);
  RewriteQuiet(f, sizeof(PathRecord));
  IOResult();
  if (!f.isOpen()) return;
  bool failed = false;
  if (!records.empty())
    WriteRecordBlock(f, records.data(), static_cast<std::int32_t>(records.size()), failed);
  CloseQuiet(f);
}

}  // namespace pelo
