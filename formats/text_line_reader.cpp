/*
 * Serves lines out of one fixed buffer: readLine takes characters through get, get looks through
 * peek, and peek calls fill once the buffer is used up. Only get advances the position, so looking
 * ahead loses nothing.
 */
#include "formats/text_line_reader.h"

namespace pelo {

bool TextLineReader::open(const std::string& fileName) {
  close();
  file_ = std::fopen(fileName.c_str(), "rb");
  failed_ = false;
  pos_ = len_ = 0;
  consumed_ = 0;
  return file_ != nullptr;
}

void TextLineReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool TextLineReader::fill() {
  if (!file_) return false;
  len_ = std::fread(buf_, 1, sizeof buf_, file_);
  pos_ = 0;
  if (len_ == 0 && std::ferror(file_)) failed_ = true;
  return len_ > 0;
}

int TextLineReader::peek() {
  if (pos_ >= len_ && !fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

int TextLineReader::get() {
  int c = peek();
  if (c >= 0) {
    ++pos_;
    ++consumed_;
  }
  return c;
}

bool TextLineReader::eof() {
  return peek() < 0;
}

bool TextLineReader::readLine(std::string& line, int mode, std::size_t maxLength) {
  line.clear();
  if (peek() < 0) return false;
  for (;;) {
    int c = get();
    if (c < 0) break;
    if (mode == 1) {
      if (c == '\r') break;
      if (c == '\n') continue;
    } else if (mode == 2) {
      if (c == '\n') break;
      if (c == '\r') continue;
    } else {
      if (c == '\n') break;
      if (c == '\r') {
        // peek refills when needed, so a CR LF split between two buffer loads still ends only one
        // line.
        if (peek() == '\n') get();
        break;
      }
    }
    if (line.size() < maxLength) line.push_back(static_cast<char>(c));
  }
  // A read error in mid-line gives false although line holds the characters read so far.
  return !failed_;
}

}  // namespace pelo
