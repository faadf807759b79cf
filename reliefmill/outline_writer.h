#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_io.h"
#include "platform/path_record.h"
#include "toolpath/path_record_stream.h"

namespace pelo {

// Writes the planar outline of a relief strategy into a newly created path
// file: moves and lines with z 0, buffered 2000 records at a time (quiet
// wrappers; a failure leaves OperationState). The first record after the
// piece flag was set is a move, every other one a line; the flag is set when
// the writer opens. A colour above 0 also draws every record in the view.
class OutlineWriter {
 public:
  explicit OutlineWriter(std::string_view name, std::int16_t colour = 0);
  ~OutlineWriter() { close(); }
  OutlineWriter(const OutlineWriter&) = delete;
  OutlineWriter& operator=(const OutlineWriter&) = delete;

  void newPiece() { move_ = true; }
  void add(double x, double y);
  // As add, but a line that lies within 0.001 of the last written record in
  // both x and y is dropped.
  void addPoint(std::uint8_t type, double x, double y);
  void write(std::uint8_t type, double x, double y);
  bool hasLast() const { return hasLast_; }
  const PathRecord& last() const { return last_; }
  std::size_t written() const { return count_; }
  // Writes what is buffered and closes the file; false after a failure.
  bool close();

 private:
  FileRec file_;
  RecordBlockWriter<PathRecord> out_;
  std::int16_t colour_;
  bool open_ = false;
  bool move_ = true;
  bool hasLast_ = false;
  PathRecord last_{};
  std::size_t count_ = 0;
};

}  // namespace pelo
