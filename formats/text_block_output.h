#pragma once
// The text exports' output buffer: text is collected and written in blocks
// of at most `capacity` bytes (a single longer piece goes as one block).
// A block that is not written whole stops every further write; the export
// then reports the failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace pelo {

class TextBlockOutput {
 public:
  TextBlockOutput(FileRec& f, std::size_t capacity) : file_(f), capacity_(capacity) {}
  void add(std::string_view text) {
    if (failed_) return;
    if (data_.size() + text.size() > capacity_) flush();
    data_.append(text);
  }
  void flush() {
    if (!failed_ && !data_.empty()) {
      std::uint16_t written = 0;
      FileBlockWrite(file_, data_.data(), static_cast<std::uint16_t>(data_.size()), written);
      if (written != data_.size()) failed_ = true;
    }
    data_.clear();
  }
  // A line ended by CR LF; the line and its end go into one block.
  void addLine(std::string_view text) {
    if (failed_) return;
    if (data_.size() + text.size() + 2 > capacity_) flush();
    data_.append(text);
    data_.append("\r\n");
  }
  bool failed() const { return failed_; }

 private:
  FileRec& file_;
  std::size_t capacity_;
  std::string data_;
  bool failed_ = false;
};

}  // namespace pelo
