/*
 * Collects records in a vector and hands them to the file slot one block at a time through the
 * global PathBlockBuffer. Slot 0 stands for no open file, so write then ignores its record and a
 * second close only returns the earlier result again.
 */
#include "toolpath/path_record_writer.h"

#include <algorithm>

#include "platform/file_slots.h"

namespace pelo {

PathRecordWriter::PathRecordWriter(std::string_view name) {
  DatOpen(name, kDatPathCreate, slot_);
  if (slot_ == 0) return;
  DatBuffers(kDatPathCreate, true);
  buffer_.reserve(kDatBlockRecords);
}

PathRecordWriter::~PathRecordWriter() {
  close();
}

void PathRecordWriter::write(const PathRecord& r) {
  if (slot_ == 0) return;
  buffer_.push_back(r);
  ++count_;
  if (buffer_.size() == static_cast<std::size_t>(kDatBlockRecords)) flush();
}

void PathRecordWriter::flush() {
  // After a short write the vector is still emptied, so it never holds more than one block while
  // the remaining records are discarded.
  if (buffer_.empty() || failed_) {
    buffer_.clear();
    return;
  }
  // The block buffer is shared with whoever reads at the same time: what it
  // holds is put back after the write.
  std::vector<PathRecord> held(PathBlockBuffer, PathBlockBuffer + buffer_.size());
  std::copy(buffer_.begin(), buffer_.end(), PathBlockBuffer);
  std::int32_t done = 0;
  DatWrite(slot_, static_cast<std::int32_t>(buffer_.size()), done);
  std::copy(held.begin(), held.end(), PathBlockBuffer);
  if (done != static_cast<std::int32_t>(buffer_.size())) failed_ = true;
  buffer_.clear();
}

bool PathRecordWriter::close() {
  if (slot_ == 0) return !failed_;
  flush();
  DatClose(slot_);
  DatBuffers(kDatPathCreate, false);
  slot_ = 0;
  return !failed_;
}

}  // namespace pelo
