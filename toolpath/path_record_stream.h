#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

// Opens a record file for reading and writing at its end, creating it when
// it does not exist yet (quiet wrappers: a failure leaves OperationState).
bool OpenRecordFileAtEnd(FileRec& f, std::string_view name, std::uint32_t recSize);

// Reads a whole file of 13-byte records (quiet wrappers); a truncated last
// record is left out. False when the file cannot be opened.
bool ReadAllPathRecords(std::string_view name, std::vector<PathRecord>& records);

// Writes records of type T to an open file through a block buffer of the
// given size; a failed write sets OperationState and drops the rest.
template <typename T>
class RecordBlockWriter {
 public:
  RecordBlockWriter(FileRec& f, std::size_t block) : file_(f), block_(block) {
    buffer_.reserve(block);
  }
  ~RecordBlockWriter() { flush(); }
  RecordBlockWriter(const RecordBlockWriter&) = delete;
  RecordBlockWriter& operator=(const RecordBlockWriter&) = delete;

  void put(const T& record) {
    buffer_.push_back(record);
    if (buffer_.size() >= block_) flush();
  }
  void flush();
  std::size_t pending() const { return buffer_.size(); }
  bool failed() const { return failed_; }

 private:
  FileRec& file_;
  std::size_t block_;
  std::vector<T> buffer_;
  bool failed_ = false;
};

void WriteRecordBlock(FileRec& f, const void* data, std::int32_t count, bool& failed);

template <typename T>
void RecordBlockWriter<T>::flush() {
  if (buffer_.empty()) return;
  WriteRecordBlock(file_, buffer_.data(), static_cast<std::int32_t>(buffer_.size()), failed_);
  buffer_.clear();
}

}  // namespace pelo
