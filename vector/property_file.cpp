#include "vector/property_file.h"

#include <cmath>
#include <cstdio>

#include "platform/file_slots.h"
#include "platform/quiet_files.h"

namespace pelo {

namespace {

constexpr std::int64_t kCopyChunk = 10000;

// The lines of a text file, ended by CR LF or LF, each cut to 255
// characters; a missing file has none.
std::vector<std::string> ReadLines(const char* name) {
  std::vector<std::string> lines;
  FileRec f;
  FileAssign(f, name);
  ResetQuiet(f, 1, 0);
  if (!f.isOpen()) {
    OperationState = 0;
    return lines;
  }
  std::string data;
  std::vector<char> chunk(kCopyChunk);
  for (;;) {
    std::int32_t got = 0;
    BlockReadQuiet(f, chunk.data(), static_cast<std::int32_t>(chunk.size()), got);
    if (got <= 0) break;
    data.append(chunk.data(), static_cast<std::size_t>(got));
  }
  CloseQuiet(f);
  OperationState = 0;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 255) line.resize(255);
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool WriteWhole(const char* name, const std::string& data) {
  FileRec f;
  FileAssign(f, name);
  FileRewrite(f, 1);
  if (!f.isOpen()) return false;
  std::int32_t written = 0;
  if (!data.empty())
    FileBlockWriteL(f, data.data(), static_cast<std::int32_t>(data.size()), written);
  FileClose(f);
  return written == static_cast<std::int32_t>(data.size());
}

std::string CutText(const std::string& text) {
  return text.size() > kPropertyTextMax ? text.substr(0, kPropertyTextMax) : text;
}

// The bytes start..end of an open file of record size 1 into a new file.
bool CopyRange(FileRec& file, std::int64_t start, std::int64_t end, const char* target) {
  FileRec out;
  FileAssign(out, target);
  FileRewrite(out, 1);
  if (!out.isOpen()) return false;
  bool ok = true;
  if (end > start) {
    SysSeek(file, start);
    IOResult();
    std::vector<char> chunk(kCopyChunk);
    std::int64_t left = end - start;
    while (left > 0 && ok) {
      const auto want = static_cast<std::int32_t>(std::min(left, kCopyChunk));
      std::int32_t got = 0;
      FileBlockReadL(file, chunk.data(), want, got);
      if (got <= 0) break;
      std::int32_t written = 0;
      FileBlockWriteL(out, chunk.data(), got, written);
      ok = written == got;
      left -= got;
      if (got < want) break;
    }
  }
  FileClose(out);
  return ok;
}

}  // namespace

int PropertyNumberFromZ(float z) {
  const double v = -(static_cast<double>(z) + 1000.0);
  if (!(v > 0.0 && v < 32000.0)) return -1;
  return static_cast<int>(std::lround(v));
}

std::string PropertyHeaderLine(std::int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06d", static_cast<int>(number));
  return text;
}

std::int32_t PropertyHeaderNumber(const std::string& line) {
  if (line.size() < 2 || line[0] != '#') return -1;
  // All digits are read, so a number of more than six digits, which the
  // writer puts in full, comes back as written.
  std::int64_t value = 0;
  std::size_t i = 1;
  for (; i < line.size() && i <= 10; ++i) {
    if (line[i] < '0' || line[i] > '9') break;
    value = value * 10 + (line[i] - '0');
  }
  if (i == 1 || (i < line.size() && line[i] != ' ') || value > 0x7fffffff) return -1;
  return static_cast<std::int32_t>(value);
}

std::string ReadPropertyText(std::int32_t number) {
  const auto lines = ReadLines(kPropertyFileName);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (PropertyHeaderNumber(lines[i]) != number) continue;
    if (i + 1 < lines.size() && PropertyHeaderNumber(lines[i + 1]) < 0) return lines[i + 1];
    return {};
  }
  return {};
}

std::int32_t NextPropertyNumber() {
  if (!FileExistsEx(kPropertyFileName)) CreateEmptyFile(kPropertyFileName);
  std::int32_t highest = 0;
  for (const auto& line : ReadLines(kPropertyFileName)) {
    const std::int32_t n = PropertyHeaderNumber(line);
    if (n > highest) highest = n;
  }
  return highest + 1;
}

bool StorePropertyText(std::int32_t number, const std::string& text) {
  const auto lines = ReadLines(kPropertyFileName);
  const std::string value = CutText(text);
  std::string out;
  bool stored = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    out += "\r\n";
    if (stored || PropertyHeaderNumber(lines[i]) != number) continue;
    stored = true;
    if (!value.empty()) out += value + "\r\n";
    while (i + 1 < lines.size() && PropertyHeaderNumber(lines[i + 1]) < 0) ++i;
  }
  if (!stored) {
    out += PropertyHeaderLine(number) + "\r\n";
    if (!value.empty()) out += value + "\r\n";
  }
  if (FileExistsEx(kPropertyFileName)) RenameFileEx(kPropertyFileName, kPropertyBackupName);
  return WriteWhole(kPropertyFileName, out);
}

void PropertyListAdd(PropertyList& list, float z) {
  const int n = PropertyNumberFromZ(z);
  if (n < 1 || list.numbers.size() >= kPropertyListMax) return;
  for (const auto known : list.numbers)
    if (known == n) return;
  list.numbers.push_back(n);
}

bool WriteReferencedProperties(FileRec& file, const PropertyList& list) {
  const auto lines = ReadLines(kPropertyFileName);
  std::string out;
  for (const auto n : list.numbers) {
    out += PropertyHeaderLine(n) + "\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (PropertyHeaderNumber(lines[i]) != n) continue;
      if (i + 1 < lines.size() && PropertyHeaderNumber(lines[i + 1]) < 0 && !lines[i + 1].empty())
        out += CutText(lines[i + 1]) + "\r\n";
      break;
    }
  }
  if (out.empty()) return true;
  std::int32_t written = 0;
  FileBlockWriteL(file, out.data(), static_cast<std::int32_t>(out.size()), written);
  return written == static_cast<std::int32_t>(out.size());
}

void ExtractProperties(FileRec& file, std::int64_t start, std::int64_t end, bool merge,
                       std::map<std::int32_t, std::int32_t>* renumbered) {
  if (!merge) {
    if (FileExistsEx(kPropertyFileName)) RenameFileEx(kPropertyFileName, kPropertyBackupName);
    CopyRange(file, start, end, kPropertyFileName);
    return;
  }
  if (!CopyRange(file, start, end, kPropertyInsertName)) return;
  const auto lines = ReadLines(kPropertyInsertName);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int32_t n = PropertyHeaderNumber(lines[i]);
    if (n < 0) continue;
    std::string text;
    if (i + 1 < lines.size() && PropertyHeaderNumber(lines[i + 1]) < 0) text = lines[++i];
    std::int32_t target = n;
    if (!ReadPropertyText(n).empty()) {
      target = NextPropertyNumber();
      if (renumbered) (*renumbered)[n] = target;
    }
    StorePropertyText(target, text);
  }
}

}  // namespace pelo
