#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_io.h"
#include "platform/path_record.h"
#include "toolpath/path_record_stream.h"

namespace pelo {

// Writes path records to a newly created file (logging wrappers), a block
// of 5000 at a time. A short write is remembered; later records are dropped.
class PathRecordWriter {
 public:
  explicit PathRecordWriter(std::string_view name);
  ~PathRecordWriter() { close(); }
  PathRecordWriter(const PathRecordWriter&) = delete;
  PathRecordWriter& operator=(const PathRecordWriter&) = delete;

  bool open() const { return open_; }
  void write(const PathRecord& r) {
    if (open_) out_.put(r);
  }
  // Writes what is buffered and closes the file; false after a short write.
  bool close();

 private:
  FileRec file_;
  RecordBlockWriter<PathRecord> out_;
  bool open_ = false;
};

}  // namespace pelo
