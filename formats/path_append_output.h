#pragma once
// The imports' output: path records appended to one path file at a time
// through a buffer of one block of 5000, with room for a spare record that
// a caller may add to a full buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"

namespace pelo {

class PathAppendOutput {
 public:
  PathAppendOutput() = default;
  ~PathAppendOutput() { close(); }
  PathAppendOutput(const PathAppendOutput&) = delete;
  PathAppendOutput& operator=(const PathAppendOutput&) = delete;

  // Opens an existing file for appending, after closing the last one.
  bool open(const std::string& name) {
    close();
    FileAssign(file_, name);
    FileReset(file_, sizeof(PathRecord), 2);
    if (!file_.isOpen()) return false;
    SysSeek(file_, SysFileSize(file_));
    return true;
  }
  bool full() const { return buffer_.size() >= static_cast<std::size_t>(kDatBlockRecords); }
  // A full buffer is written first, unless the record is the spare; false
  // (and the record dropped) when that block could not be written.
  bool put(const PathRecord& r, bool spare = false) {
    if (!spare && full() && !flush()) return false;
    buffer_.push_back(r);
    return true;
  }
  // false when the block was not written whole.
  bool flush() {
    bool ok = true;
    if (!buffer_.empty() && file_.isOpen()) {
      std::int32_t written = 0;
      const auto n = static_cast<std::int32_t>(buffer_.size());
      FileBlockWriteL(file_, buffer_.data(), n, written);
      ok = written == n;
    }
    buffer_.clear();
    return ok;
  }
  // The record position the next written record takes (after a flush).
  std::int32_t position() {
    return file_.isOpen() ? static_cast<std::int32_t>(SysFilePos(file_)) : 0;
  }
  FileRec& file() { return file_; }
  void close() {
    flush();
    if (file_.isOpen()) FileClose(file_);
  }

 private:
  FileRec file_;
  std::vector<PathRecord> buffer_;
};

}  // namespace pelo
