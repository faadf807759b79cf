#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

// Reads a file of 13-byte path records block by block through the quiet
// wrappers: a file that cannot be opened leaves OperationState set and reads
// nothing.
class PathBlockReader {
 public:
  explicit PathBlockReader(std::string_view name);
  ~PathBlockReader();
  PathBlockReader(const PathBlockReader&) = delete;
  PathBlockReader& operator=(const PathBlockReader&) = delete;

  bool open() const { return open_; }
  // The next block of at most count records; a short block means the end.
  const std::vector<PathRecord>& next(std::size_t count);

 private:
  FileRec file_;
  std::vector<PathRecord> block_;
  bool open_ = false;
};

// Writes records to the end of a path file (created when missing) and
// closes it when destroyed.
class PathAppender {
 public:
  explicit PathAppender(std::string_view name);
  ~PathAppender();
  PathAppender(const PathAppender&) = delete;
  PathAppender& operator=(const PathAppender&) = delete;

  void write(const std::vector<PathRecord>& records);

 private:
  FileRec file_;
  bool open_ = false;
  bool failed_ = false;
};

// Writes the records as a new path file.
void WritePathFile(std::string_view name, const std::vector<PathRecord>& records);

}  // namespace pelo
