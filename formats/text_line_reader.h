#pragma once

#include <cstdio>
#include <string>

namespace pelo {

// Reads a text file line by line through a buffer. Line-end modes: 1 ends a
// line at CR and drops LF, 2 ends it at LF and drops CR, any other mode ends
// it at CR LF, LF or CR. At most maxLength characters of a line are kept;
// the rest of the line is read and dropped.
class TextLineReader {
 public:
  TextLineReader() = default;
  ~TextLineReader() { close(); }
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  bool open(const std::string& fileName);
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // False at the end of the file (nothing read) or on a read error.
  bool readLine(std::string& line, int mode, std::size_t maxLength = 255);
  bool eof();
  bool failed() const { return failed_; }
  // Bytes consumed so far.
  long long position() const { return consumed_; }

 private:
  bool fill();
  int peek();
  int get();

  std::FILE* file_ = nullptr;
  char buf_[65536];
  std::size_t pos_ = 0, len_ = 0;
  bool failed_ = false;
  long long consumed_ = 0;
};

}  // namespace pelo
