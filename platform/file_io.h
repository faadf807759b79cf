#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_state.h"

namespace pelo {

// The file record of the run time: a bound name, the open state, the record
// size of a record file, and a buffer for text files. Record files transfer
// whole records; text files are read and written character by character
// through the buffer. One type serves both kinds.
struct FileRec {
  enum class State : std::uint8_t { Closed, Record, TextRead, TextWrite };

  std::string name;  // the bound name, as given
  bool bound = false;
  State state = State::Closed;
  int fd = -1;
  std::uint32_t recSize = 128;
  int mode = 2;           // open mode of a record file: 0 read-only, 1 write-only, 2 read-write
  std::int64_t pos = 0;   // byte position of a record file
  std::vector<char> buf;  // text buffer
  std::size_t bufPos = 0;
  std::size_t bufLen = 0;
  bool textEof = false;
  // A replacing write (SysRewriteReplacing): the temporary file that is open
  // and the resolved name it replaces when it is closed; empty otherwise.
  std::string replacePath;
  std::string replaceTarget;
  bool writeFailed = false;  // a write or flush of a replacing write failed

  FileRec() = default;
  ~FileRec();
  FileRec(const FileRec&) = delete;
  FileRec& operator=(const FileRec&) = delete;
  FileRec(FileRec&& other) noexcept;
  FileRec& operator=(FileRec&& other) noexcept;

  bool isOpen() const { return state != State::Closed; }
};
using TextFile = FileRec;

int IOResult();

// The run time's primitives. They never log, never touch ErrorState and on
// failure leave a code in IoResultPending. Names are resolved ignoring case.
void SysAssign(FileRec& f, std::string_view name);
void SysReset(FileRec& f, std::uint32_t recSize);  // uses FileMode
void SysResetMode(FileRec& f, std::uint32_t recSize, int mode);
void SysRewrite(FileRec& f, std::uint32_t recSize);
void SysResetText(TextFile& f);
void SysRewriteText(TextFile& f);
void SysAppendText(TextFile& f);
// Closes the file. A replacing write is flushed to the disk first and then
// renamed over its target in one step; when any of its writes failed, or the
// flush, close or rename fails, the temporary file is removed instead, the
// target stays as it was and a write error is pending.
void SysClose(FileRec& f);
void SysErase(FileRec& f);
void SysRename(FileRec& f, std::string_view newName);
// Transfers whole records; got is the number of whole records moved.
void SysBlockRead(FileRec& f, void* buffer, std::int64_t count, std::int64_t& got);
void SysBlockWrite(FileRec& f, const void* buffer, std::int64_t count, std::int64_t& written);
void SysSeek(FileRec& f, std::int64_t record);
std::int64_t SysFilePos(FileRec& f);   // in records
std::int64_t SysFileSize(FileRec& f);  // in records
void SysTruncate(FileRec& f);          // cuts a record file at its position
bool SysEof(FileRec& f);
// Text files: one character, or false at the end of the file.
bool SysReadChar(TextFile& f, char& c);
void SysWrite(TextFile& f, std::string_view text);
void SysWriteLn(TextFile& f, std::string_view text);
// A line of a text file up to CR, LF or CR LF; at most maxLen characters are
// kept, the rest of the line is read and lost.
void SysReadLn(TextFile& f, std::string& line, std::size_t maxLen = 255);

// Replacing writes of a user's file. The data go to a temporary file in the
// target's folder (the target's name with ".part~" appended), which replaces
// the target only when it is closed complete and on the disk (SysClose). A
// writer that gives up calls SysAbandon; a FileRec destroyed while a
// replacing write is open abandons it too. So a power cut, a kill or a full
// disk never leaves a half-written file under the target's name, and the
// previous file survives every failure.
void SysRewriteReplacing(FileRec& f, std::uint32_t recSize);
void SysRewriteTextReplacing(TextFile& f);
// Closes and removes the temporary file of a replacing write; the target is
// untouched. A plain open file is just closed.
void SysAbandon(FileRec& f);
std::string ReplacementFileName(std::string_view target);

// Logging file wrappers: on failure they set ErrorState to an IoErrorCode
// and append a line to the event log; they leave ErrorState alone on
// success.
void FileAssign(FileRec& f, std::string_view name);
void FileReset(FileRec& f, std::uint32_t recSize, int openMode = 2);
void FileRewrite(FileRec& f, std::uint32_t recSize);
bool FileResetText(TextFile& f);
void FileRewriteText(TextFile& f);
void FileRewriteReplacing(FileRec& f, std::uint32_t recSize);
void FileRewriteTextReplacing(TextFile& f);
void FileClose(FileRec& f);
// FileClose, and whether it succeeded (for a replacing write: whether the
// target was replaced). ErrorState keeps its earlier value on success.
bool FileCloseSucceeded(FileRec& f);
void FileErase(FileRec& f);
void FileRename(FileRec& f, std::string_view newName);
// Replaces an existing file of the new name; the replacement is one atomic
// rename, so the target is never lost when the move fails.
void RenameFileEx(std::string_view oldName, std::string_view newName);
// Gives an existing file a second name, replacing a file of that name, so
// that both names read the same bytes until one of them is replaced. False
// where the file system has no such names (nothing is changed then but the
// removal of the old second name).
bool LinkFileAs(std::string_view name, std::string_view secondName);
void FileBlockRead(FileRec& f, void* buffer, std::uint16_t count, std::uint16_t& got);
void FileBlockReadL(FileRec& f, void* buffer, std::int32_t count, std::int32_t& got);
void FileBlockWrite(FileRec& f, const void* buffer, std::uint16_t count, std::uint16_t& written);
void FileBlockWriteL(FileRec& f, const void* buffer, std::int32_t count, std::int32_t& written);
std::int32_t FilePosChecked(FileRec& f);
std::int32_t FileSizeChecked(FileRec& f);
// DOS attribute bits: 1 read-only, 2 hidden, 4 system, 32 archive. Only the
// read-only bit has an effect here (it takes the write permission away).
void FileSetAttrChecked(std::string_view name, std::uint16_t attributes);
void FileReadLn(TextFile& f, std::string& line, std::size_t maxLen = 255);
void FileReadLnLF(TextFile& f, std::string& line, std::size_t maxLen = 255);
void FileReadLnCR(TextFile& f, std::string& line, std::size_t maxLen = 255);
void FileReadLnMode(TextFile& f, int mode, std::string& line, std::size_t maxLen = 255);
// While it lives, the failures of the Sys calls on its thread are kept in
// `code` (the first one) instead of the program's pending result: a helper
// thread's files are its own, and the program's state stays untouched.
class FailureCapture {
 public:
  FailureCapture();
  ~FailureCapture();
  FailureCapture(const FailureCapture&) = delete;
  FailureCapture& operator=(const FailureCapture&) = delete;
  int code = 0;

 private:
  FailureCapture* outer_;
};
// A failure a helper thread kept, reported on the program's thread as the
// checked calls report theirs: the I/O check, ErrorState := code and the
// log line. False when there was none.
bool FileTakeFailure(int ioCode, std::int32_t code, const std::string& text);

// FileReadLnMode into `scratch`, returned as a view, without the check of
// the I/O result: for a helper thread whose failures a FailureCapture keeps.
std::string_view FileReadLnModeQuietThrough(TextFile& f, int mode, std::string& scratch);

// A line of at most 255 characters whose end is already in the read
// buffer, as FileReadLnMode would read it, taken where it stands there.
[[gnu::always_inline]] inline bool LineInReadBuffer(TextFile& f, int mode, std::string_view& line) {
  constexpr std::size_t kLimit = 255;
  // Only a line whose end is already buffered is taken in place; the rest
  // of the cases are the slow road's.
  if (f.state == FileRec::State::TextRead && f.bufPos < f.bufLen) {
    const char* begin = f.buf.data() + f.bufPos;
    const std::size_t avail = f.bufLen - f.bufPos;
    const std::size_t scan = std::min(avail, kLimit + 1);
    if (mode == 1 || mode == 2) {
      // Up to the ending, shorter than the limit and free of the dropped
      // character.
      const char ending = mode == 2 ? '\n' : '\r', other = mode == 2 ? '\r' : '\n';
      std::size_t n = 0;
      // Eight bytes at a time, as the lines are short: a byte equal to a
      // line-end character is a zero byte of the word xor that character
      // repeated.
      constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
      for (; n + 8 <= scan; n += 8) {
        std::uint64_t w;
        std::memcpy(&w, begin + n, 8);
        const std::uint64_t a = w ^ (kOnes * '\n'), b = w ^ (kOnes * '\r');
        const std::uint64_t hit = ((a - kOnes) & ~a & kHigh) | ((b - kOnes) & ~b & kHigh);
        if (hit) {
          n += static_cast<std::size_t>(__builtin_ctzll(hit)) / 8;
          break;
        }
      }
      while (n < scan && begin[n] != ending && begin[n] != other) ++n;
      if (n < scan && n < kLimit && begin[n] == ending) {
        f.bufPos += n + 1;
        line = {begin, n};
        return true;
      }
    } else {
      // Standard lines end at LF, CR or CR LF; characters past the limit
      // are read and dropped.
      std::size_t n = 0;
      while (n < avail && begin[n] != '\n' && begin[n] != '\r') ++n;
      if (n < avail && (begin[n] == '\n' || n + 1 < avail)) {
        std::size_t used = n + 1;
        if (begin[n] == '\r' && begin[n + 1] == '\n') ++used;
        f.bufPos += used;
        line = {begin, std::min(n, kLimit)};
        return true;
      }
    }
  }
  return false;
}

// The same line as FileReadLnMode with the limit 255, without the check of
// the I/O result (as above). A line that lies whole in the read buffer is
// returned where it stands there, valid until the next read of the file;
// any other goes through `scratch`.
[[gnu::always_inline]] inline std::string_view FileReadLnModeViewQuiet(TextFile& f, int mode,
                                                                       std::string& scratch) {
  std::string_view line;
  if (LineInReadBuffer(f, mode, line)) return line;
  return FileReadLnModeQuietThrough(f, mode, scratch);
}

// Takes the pending I/O result; when it was not 0, shows "IOResult:" and the
// number at the top of the screen and logs it. Returns the number.
int CheckIOResult();

}  // namespace pelo
