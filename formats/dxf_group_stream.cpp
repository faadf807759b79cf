/*
 * Reads DXF group pairs, a code line and a value line, on a thread of its own and hands them over
 * in batches. readAll fills and pushes batches, and next takes them apart one group at a time on
 * the caller's side. How the input ended travels in the last batch, so groups read before an error
 * are still delivered first.
 */
#include "formats/dxf_group_stream.h"

#include <utility>

#include "formats/dxf_reader.h"
#include "platform/ascii_text.h"

namespace pelo {

namespace {

// Groups handed over at a time.
constexpr std::size_t kBatchGroups = 4096;

}  // namespace

bool DxfParseGroupCode(std::string_view text, std::int16_t& code) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Checked at each digit, so v cannot overflow. 32768 passes here only for the sake of -32768;
    // code is left alone on failure.
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v > 32767 || v < -32768) return false;
  code = static_cast<std::int16_t>(v);
  return true;
}

DxfGroupStream::DxfGroupStream(TextFile& in, int mode) : in_(in), mode_(mode) {
  // Started in the body, when the members readAll uses are constructed. The thread reads in_ from
  // here on.
  reader_ = std::thread([this] { readAll(); });
}

DxfGroupStream::~DxfGroupStream() {
  // Cancelled before the join, so the thread can stop at its next empty batch instead of reading
  // to the end.
  batches_.cancel();
  reader_.join();
}

void DxfGroupStream::readAll() {
  Batch batch;
  batch.groups.reserve(kBatchGroups);
  std::string codeScratch, valueScratch;
  // The thread's failures: a read that adds one has failed.
  const FailureCapture capture;
  // A failed look at the end is the end, as for the reader on the program's
  // thread; its result is handed on to be reported there later.
  auto atEnd = [&] {
    if (in_.bufPos < in_.bufLen) return false;
    const int before = capture.code;
    const bool end = SysEof(in_);
    if (capture.code != before && batch.ioResult == 0) batch.ioResult = capture.code;
    return end;
  };
  auto readLine = [&](std::string& scratch, std::string_view& line) {
    const int before = capture.code;
    line = FileReadLnModeViewQuiet(in_, mode_, scratch);
    if (capture.code == before) return true;
    batch.ioResult = capture.code;
    batch.end = End::kReadError;
    return false;
  };
  for (;;) {
    if ((batch.groups.empty() && batches_.cancelled()) || atEnd()) break;
    std::string_view codeLine, valueLine;
    if (!readLine(codeScratch, codeLine)) break;
    std::int16_t code;
    if (!DxfParseGroupCode(TrimBlanksView(codeLine), code)) {
      // The value line is read first, as a failed read wins over a bad code.
      if (!atEnd() && !readLine(valueScratch, valueLine)) break;
      batch.end = End::kBadGroup;
      break;
    }
    // A code at the very end of the input is passed on with an empty value.
    if (!atEnd() && !readLine(valueScratch, valueLine)) break;
    const std::string_view value = TrimBlanksView(valueLine);
    // An offset, not a view, because the text may move in memory as it grows.
    const auto offset = static_cast<std::uint32_t>(batch.text.size());
    batch.text.append(value);
    float number = 0;
    if (code >= 10 && code <= 999 && code != 310) {
      bool outOfRange = false;
      DxfParseReal(std::string_view(batch.text).substr(offset), number, outOfRange);
      if (outOfRange) {
        batch.end = End::kBadGroup;
        break;
      }
    }
    batch.groups.push_back({code, number, offset, static_cast<std::uint32_t>(value.size())});
    if (batch.groups.size() == kBatchGroups) {
      batches_.push(std::move(batch));
      batch = Batch();
      batch.groups.reserve(kBatchGroups);
    }
  }
  batch.last = true;
  batches_.push(std::move(batch));
  batches_.close();
}

// The value is a view into the current batch and lasts only until a later call fetches the next
// one. The loop also steps over an empty batch, such as a last one that carries just the end
// state.
bool DxfGroupStream::next(std::int16_t& code, std::string_view& value, float& number) {
  while (at_ >= current_.groups.size()) {
    if (done_) return false;
    if (current_.last || !batches_.pop(current_)) {
      done_ = true;
      end_ = current_.end;
      ioResult_ = current_.ioResult;
      return false;
    }
    at_ = 0;
  }
  const Group& g = current_.groups[at_++];
  code = g.code;
  number = g.number;
  value = std::string_view(current_.text).substr(g.offset, g.length);
  return true;
}

}  // namespace pelo
