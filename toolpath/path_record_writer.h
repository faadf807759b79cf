#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// Writes path records to a newly created file through a file slot, a block
// of 5000 at a time. A short write is remembered; later records are dropped.
class PathRecordWriter {
 public:
  explicit PathRecordWriter(std::string_view name);
  ~PathRecordWriter();
  PathRecordWriter(const PathRecordWriter&) = delete;
  PathRecordWriter& operator=(const PathRecordWriter&) = delete;

  bool open() const { return slot_ != 0; }
  void write(const PathRecord& r);
  // Writes what is buffered and closes the file; false after a short write.
  bool close();
  std::int64_t written() const { return count_; }

 private:
  void flush();

  std::int16_t slot_ = 0;
  std::vector<PathRecord> buffer_;
  std::int64_t count_ = 0;
  bool failed_ = false;
};

}  // namespace pelo
