#pragma once
// The groups of a DXF file, read on a helper thread ahead of the reader:
// both lines of each pair, trimmed of blanks, the code converted and the
// value as a float where the code carries one. The reader takes them one
// by one on its own thread, in batches handed over through a pipe.
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/record_block_pipe.h"

namespace pelo {

// A group code line as a 16-bit integer; false when it is none.
bool DxfParseGroupCode(std::string_view text, std::int16_t& code);

class DxfGroupStream {
 public:
  // How the groups ended.
  enum class End : std::uint8_t {
    kFile,       // the end of the file
    kReadError,  // a line could not be read
    kBadGroup,   // a code line that is no number, or a value beyond the floats
  };

  // Reads `in` (open, in the line-end mode of FileReadLnMode) from here on;
  // nothing else may touch it until the stream is gone.
  DxfGroupStream(TextFile& in, int mode);
  ~DxfGroupStream();
  DxfGroupStream(const DxfGroupStream&) = delete;
  DxfGroupStream& operator=(const DxfGroupStream&) = delete;

  // The next group; false after the last, then end() says why. The value
  // stays valid until the next call.
  bool next(std::int16_t& code, std::string_view& value, float& number);
  End end() const { return end_; }
  // The I/O result of a failed read (kReadError), or of a failed look at
  // the end of the file, which counts as its end (kFile); 0 otherwise.
  int ioResult() const { return ioResult_; }

 private:
  struct Group {
    std::int16_t code;
    float number;
    std::uint32_t offset, length;  // of the value in the batch's text
  };
  struct Batch {
    std::vector<Group> groups;
    std::string text;
    bool last = false;
    End end = End::kFile;
    int ioResult = 0;
  };

  void readAll();

  TextFile& in_;
  int mode_;
  BlockPipe<Batch> batches_{4};
  Batch current_;
  std::size_t at_ = 0;
  bool done_ = false;
  End end_ = End::kFile;
  int ioResult_ = 0;
  std::thread reader_;
};

}  // namespace pelo
