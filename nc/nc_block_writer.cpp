#include "nc/nc_block_writer.h"

#include <cstring>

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

bool IsConversationalHeidenhain(int d) {
  switch (d) {
    case 22:
    case 47:
    case 54:
    case 68:
    case 69:
    case 70:
    case 71:
    case 73:
    case 93:
    case 99:
    case 105:
      return true;
    default:
      return false;
  }
}

std::string ZeroPadded(long long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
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
  // A text that alone fills the buffer goes out in chunks of at most 4999
  // bytes, so the buffer never overflows.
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

void NcBlockEnd(const NcWriterState& st, std::string& text) {
  switch (st.Dialect) {
    case 1:
      text = " *\r\n";
      break;
    case 24:
      text = ";\r\n";
      break;
    default:
      text = "\r\n";
      break;
  }
}

void NcBlockNumberWord(NcWriterState& st, std::string& text) {
  text.clear();
  const int mode = st.Settings.BlockNumbering;
  const int d = st.Dialect;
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
    std::string digits;
    bool advance = true;
    if (d == 9 || d == 106) {
      digits = mode == 1 ? ZeroPadded(n, 6) : std::to_string(n);
    } else if (d == 87) {
      digits = ZeroPadded(n, 4);
    } else if (d == 48 && mode == 1) {
      advance = false;
    } else {
      digits = std::to_string(n);
    }
    if (advance) st.BlockNumber += 1;

    if (IsConversationalHeidenhain(d)) {
      text = digits + " ";
    } else if (d == 48) {
      text.clear();
    } else if (d == 74 || d == 75) {
      text = mode == 3 ? ":" + digits + " " : ":" + digits + "0 ";
    } else {
      text.assign("N").append(digits).push_back(' ');
    }
  }
  if (st.BlockNumber > st.BlockNumberLimit) st.BlockNumber = 1;
}

void NcWriteBlock(NcWriterState& st, std::string_view text) {
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return;
  std::string number;
  NcBlockNumberWord(st, number);
  std::string end;
  NcBlockEnd(st, end);
  const std::size_t total = number.size() + text.size() + end.size();
  if (total >= kNcBufferSize) {
    // A block of any length keeps its block end.
    NcBufferAppend(st, number + std::string(text) + end);
    return;
  }
  // The same as appending the joined block, without building it.
  if (st.NcBufferFill + total >= kNcBufferSize) NcBufferFlush(st);
  char* out = st.NcBuffer + st.NcBufferFill;
  std::memcpy(out, number.data(), number.size());
  std::memcpy(out + number.size(), text.data(), text.size());
  std::memcpy(out + number.size() + text.size(), end.data(), end.size());
  st.NcBufferFill = static_cast<std::uint16_t>(st.NcBufferFill + total);
  st.NcBytesWritten += static_cast<std::int32_t>(total);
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
