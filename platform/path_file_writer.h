#pragma once
// A path file made anew and filled through a buffer of `blockRecords`
// records, written whenever it is full. ok is false when the file could not
// be made and turns false on the first short write; records after it are
// dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

class PathFileWriter {
 public:
  PathFileWriter(const std::string& name, std::int32_t blockRecords) : block_(blockRecords) {
    FileAssign(file_, name);
    FileRewrite(file_, sizeof(PathRecord));
    ok = file_.isOpen();
    buffer_.reserve(static_cast<std::size_t>(block_));
  }
  ~PathFileWriter() { close(); }
  PathFileWriter(const PathFileWriter&) = delete;
  PathFileWriter& operator=(const PathFileWriter&) = delete;

  void put(const PathRecord& r) {
    buffer_.push_back(r);
    if (static_cast<std::int32_t>(buffer_.size()) >= block_) flush();
  }
  void flush() {
    if (ok && !buffer_.empty()) {
      std::int32_t written = 0;
      const auto n = static_cast<std::int32_t>(buffer_.size());
      FileBlockWriteL(file_, buffer_.data(), n, written);
      ok = written == n;
    }
    buffer_.clear();
  }
  void close() {
    flush();
    if (file_.isOpen()) FileClose(file_);
  }

  bool ok = false;

 private:
  std::int32_t block_;
  FileRec file_;
  std::vector<PathRecord> buffer_;
};

}  // namespace pelo
