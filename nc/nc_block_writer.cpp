#include "nc/nc_block_writer.h"

#include <array>
#include <charconv>
#include <cstring>

#include "nc/nc_number_format.h"
#include "nc/nc_output_settings.h"
#include "nc/nc_ui_hooks.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

constexpr int kCopyMode = 13;  // raster operation: copy the pen

// n as decimal digits, zero-padded to width, written at out.
char* Digits(char* out, long long n, int width) {
  // Without padding the digits go straight into the block.
  if (n >= 0 && width <= 1) return NcPutDecimal(out, static_cast<std::uint64_t>(n));
  char digits[24];
  char* end = n >= 0 ? NcPutDecimal(digits, static_cast<std::uint64_t>(n))
                     : std::to_chars(digits, digits + sizeof digits, n).ptr;
  for (long long pad = width - (end - digits); pad > 0; --pad) *out++ = '0';
  std::memcpy(out, digits, static_cast<std::size_t>(end - digits));
  return out + (end - digits);
}

// The digits of a block number, zero-padded to width, at out; returns the
// end. The digits are kept and counted on in place for the next number.
inline char* CountedDigits(NcWriterState& st, char* out, long long n, int width) {
  if (n < 0 || n >= 1000000000000LL || width > 12) return Digits(out, n, width);
  char* kept = st.KeptBlockDigits;
  if (st.KeptBlockNumber != n) {
    st.KeptBlockDigitCount =
        static_cast<std::uint8_t>(NcPutDecimal(kept, static_cast<std::uint64_t>(n)) - kept);
    st.KeptBlockNumber = n;
  }
  const int count = st.KeptBlockDigitCount;
  for (int pad = width - count; pad > 0; --pad) *out++ = '0';
  // The kept digits are at most 12 and out has room for the longest word, so
  // a copy of a fixed 16 bytes serves every number.
  std::memcpy(out, kept, 16);
  out += count;
  int i = count - 1;
  while (i >= 0 && kept[i] == '9') kept[i--] = '0';
  if (i >= 0) {
    ++kept[i];
  } else {
    std::memmove(kept + 1, kept, static_cast<std::size_t>(count));
    kept[0] = '1';
    st.KeptBlockDigitCount = static_cast<std::uint8_t>(count + 1);
  }
  st.KeptBlockNumber = n + 1;
  return out;
}

// The most a block-number word takes.
constexpr std::size_t kBlockNumberRoom = 32;

// s at out; returns the end. The parts of a block are short: up to 16
// bytes they go as two copies of a fixed size that overlap, which read
// nothing outside s.
inline char* Put(char* out, std::string_view s) {
  const std::size_t n = s.size();
  const char* from = s.data();
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(out, from, n);
    } else {
      std::memcpy(out, from, 8);
      std::memcpy(out + n - 8, from + n - 8, 8);
    }
  } else if (n >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(out, from, 2);
    std::memcpy(out + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *out = *from;
  }
  return out + n;
}

std::string_view BlockEndOf(const NcWriterState& st) {
  if (st.Row) return st.Row->BlockEnd;
  const int d = st.Dialect;
  return d < kNcDialectCount ? kNcDialectTable[d].BlockEnd : "\r\n";
}

// The block-number word of the next block into out (at least 32 bytes);
// returns its end. Advances the number as the numbering mode says.
inline char* BlockNumberWord(NcWriterState& st, char* out) {
  const int mode = st.Settings.BlockNumbering;
  const NcDialectInfo& row = NcSequenceRow(st);
  bool numbered = false;
  if (mode >= 1 && mode <= 4) {
    numbered = true;
    if (mode == 2) {
      numbered = st.NumberNextPositioning;
      st.NumberNextPositioning = false;
    } else if (mode == 4) {
      numbered = st.NumberNextToolCall;
      st.NumberNextToolCall = false;
    }
  }
  if (numbered) {
    // Ten times a number near the largest limit does not fit 32 bits.
    const long long n = mode == 3 ? 10LL * st.BlockNumber : st.BlockNumber;
    const NcBlockNumberForm form = row.BlockNumberWord;
    if (!(form == NcBlockNumberForm::None && mode == 1)) st.BlockNumber += 1;
    if (form != NcBlockNumberForm::None) {
      const int width = row.PadsOnlyCounting && mode != 1 ? 0 : row.BlockNumberDigits;
      const bool colon = form == NcBlockNumberForm::Colon;
      if (colon)
        *out++ = ':';
      else if (form != NcBlockNumberForm::Bare)
        *out++ = 'N';
      out = CountedDigits(st, out, n, width);
      if (colon && mode != 3) *out++ = '0';
      *out++ = ' ';
    }
  }
  if (st.BlockNumber > st.BlockNumberLimit) st.BlockNumber = 1;
  return out;
}

// The block number and the parts (size bytes in all, short of the buffer)
// appended as one block, without joining them first: they are written
// straight into the buffer, which keeps room for the longest number.
inline void PutNumberedBlock(NcWriterState& st, std::size_t size,
                             const std::array<std::string_view, 4>& parts) {
  if (st.NcBufferFill + size + kBlockNumberRoom >= kNcBufferSize) NcBufferFlush(st);
  char* const start = st.NcBuffer + st.NcBufferFill;
  char* out = BlockNumberWord(st, start);
  for (const std::string_view part : parts) out = Put(out, part);
  const std::size_t total = static_cast<std::size_t>(out - start);
  st.NcBufferFill = static_cast<std::uint16_t>(st.NcBufferFill + total);
  st.NcBytesWritten += static_cast<std::int32_t>(total);
}

}  // namespace

void NcBufferFlush(NcWriterState& st) {
  std::uint16_t done = 0;
  FileBlockWrite(st.NcOutputFile, st.NcBuffer, st.NcBufferFill, done);
  if (done < st.NcBufferFill) st.NcWriteFailed = true;
  st.NcBufferFill = 0;
}

void NcBufferAppend(NcWriterState& st, std::string_view text) {
  if (text.empty()) return;
  if (st.NcBufferFill + text.size() >= kNcBufferSize) NcBufferFlush(st);
  st.NcBytesWritten += static_cast<std::int32_t>(text.size());
  // A text that alone fills the buffer goes out in chunks of one byte less
  // than the buffer, so the buffer never overflows.
  while (text.size() >= kNcBufferSize) {
    std::size_t chunk = kNcBufferSize - 1;
    std::memcpy(st.NcBuffer, text.data(), chunk);
    st.NcBufferFill = static_cast<std::uint16_t>(chunk);
    NcBufferFlush(st);
    text.remove_prefix(chunk);
  }
  std::memcpy(st.NcBuffer + st.NcBufferFill, text.data(), text.size());
  st.NcBufferFill = static_cast<std::uint16_t>(st.NcBufferFill + text.size());
}

void NcWriteRawLine(NcWriterState& st, std::string_view text) {
  NcBufferAppend(st, text);
  NcBufferAppend(st, "\r\n");
}

void NcBlockEnd(const NcWriterState& st, std::string& text) {
  text = BlockEndOf(st);
}

void NcBlockNumberWord(NcWriterState& st, std::string& text) {
  char word[32];
  text.assign(word, BlockNumberWord(st, word));
}

void NcWriteBlock(NcWriterState& st, std::string_view text) {
  NcWriteBlock(st, text, {}, {});
}

void NcWriteBlock(NcWriterState& st, std::string_view head, std::string_view tail) {
  NcWriteBlock(st, head, tail, {});
}

void NcWriteBlock(NcWriterState& st, std::string_view a, std::string_view b, std::string_view c) {
  // The first blank of the joined text is dropped.
  std::string_view& first = !a.empty() ? a : !b.empty() ? b : c;
  if (first.empty()) return;
  if (first.front() == ' ') first.remove_prefix(1);
  const std::size_t words = a.size() + b.size() + c.size();
  if (words == 0) return;
  const std::string_view end = BlockEndOf(st);
  if (words + end.size() + kBlockNumberRoom >= kNcBufferSize) {
    // A block of any length keeps its block end.
    char number[kBlockNumberRoom];
    std::string block(number, static_cast<std::size_t>(BlockNumberWord(st, number) - number));
    block.append(a).append(b).append(c).append(end);
    NcBufferAppend(st, block);
    return;
  }
  PutNumberedBlock(st, words + end.size(), {a, b, c, end});
}

void NcWriteEndedBlock(NcWriterState& st, std::string_view head, std::string_view words,
                       std::string_view tail) {
  const std::size_t size = head.size() + words.size() + tail.size();
  if (size + kBlockNumberRoom >= kNcBufferSize) {
    NcWriteBlock(st, head, words, tail.substr(0, tail.size() - BlockEndOf(st).size()));
    return;
  }
  PutNumberedBlock(st, size, {head, words, tail, {}});
}

void NcWriteBlockUpper(NcWriterState& st, std::string_view text) {
  std::string upper(text);
  UpperCaseDE(upper);
  NcWriteBlock(st, upper);
}

void NcCopyTextFile(NcWriterState& st, const std::string& fileName) {
  if (!FileExistsEx(fileName)) return;
  TextFile file;
  FileAssign(file, fileName);
  if (!FileResetText(file)) return;
  std::string line;
  while (!SysEof(file)) {
    FileReadLn(file, line, 255);
    NcWriteBlock(st, line);
  }
  FileClose(file);
}

bool NcEscAbortRequested() {
  if (!KeyPressed()) return false;
  const bool yes = CheckEscAbort();
  SetDrawMode(kCopyMode, 13);
  return yes;
}

}  // namespace pelo
