#include "formats/ascii_path.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "formats/export_arc_fitting.h"
#include "formats/text_block_output.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/progress_bar.h"

namespace pelo {
namespace {

struct Code {
  std::uint8_t type;
  const char* text;
};

// In the order in which the writer tests the types.
const Code kCodes[] = {{0, "F0"},   {1, "R0"},   {5, "R1"},   {10, "PE"},  {11, "PA"},
                       {12, "P3"},  {13, "KR"},  {14, "B1"},  {15, "B2"},  {16, "BE"},
                       {17, "ST"},  {18, "SP"},  {128, "BT"}, {150, "W1"}, {151, "W2"},
                       {152, "W3"}, {155, "W6"}, {156, "W7"}, {157, "W8"}};

const char* CodeOf(std::uint8_t type) {
  for (const Code& c : kCodes)
    if (c.type == type) return c.text;
  return nullptr;
}

const std::uint32_t kColorOfIndex[15] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                         0x800080, 0x000080, 0xC0C0C0, 0x808080, 0xFF0000,
                                         0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};

// The 16-colour index of a colour value (red in the low byte).
int ColorIndexOf(std::uint32_t rgb) {
  static const std::uint32_t kRgb[15] = {0x000000, 0x800000, 0x008000, 0x808000, 0xFFFFFFFF,
                                         0x800080, 0x000080, 0xC0C0C0, 0x808080, 0xFF0000,
                                         0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};
  for (int i = 0; i < 15; ++i)
    if (kRgb[i] == rgb) return i;
  return 15;
}

// The characters a name record holds: its string at bytes 1 to 12, at most
// 10 characters, cut at the first NUL.
std::string NameChars(const PathRecord& r) {
  auto* b = reinterpret_cast<const std::uint8_t*>(&r);
  std::size_t len = b[1] > 11 ? 11 : b[1];
  std::string s(reinterpret_cast<const char*>(b + 2), len);
  if (s.size() > 10) s.resize(10);
  return s;
}

// Blocks of less than 3000 bytes.
class Output {
 public:
  explicit Output(FileRec& f) : out_(f, 2999) {}
  void line(std::string_view text) { out_.add(text); }
  void flush() { out_.flush(); }
  bool failed() const { return out_.failed(); }

 private:
  TextBlockOutput out_;
};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The next run of number characters of a line, with an exponent written
// right behind it, converted; false when there is none, when it is not a
// number, or when its value is beyond the range of a record's float. A whole
// number has no decimal point and no fraction.
bool NextNumber(std::string_view line, std::size_t& pos, double& value, bool whole) {
  while (pos < line.size() && !IsNumberChar(line[pos])) ++pos;
  std::size_t start = pos;
  while (pos < line.size() && IsNumberChar(line[pos])) ++pos;
  std::string run(line.substr(start, pos - start));
  value = 0;
  if (run.empty()) return false;
  std::size_t i = 0;
  if (run[i] == '+' || run[i] == '-') ++i;
  int digits = 0, points = 0;
  for (std::size_t k = i; k < run.size(); ++k) {
    if (run[k] == '.')
      ++points;
    else if (IsDigit(run[k]))
      ++digits;
    else
      return false;  // a sign inside the run
  }
  if (digits == 0 || points > 1 || (whole && points > 0)) return false;
  // 1e39 is one number, not 1 followed by 39.
  if (pos < line.size() && (line[pos] == 'e' || line[pos] == 'E')) {
    std::size_t e = pos + 1;
    if (e < line.size() && (line[e] == '+' || line[e] == '-')) ++e;
    if (e < line.size() && IsDigit(line[e])) {
      while (e < line.size() && IsDigit(line[e])) ++e;
      run.append(line.substr(pos, e - pos));
      pos = e;
    }
  }
  value = std::strtod(run.c_str(), nullptr);
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
  return !whole || value == std::trunc(value);
}

}  // namespace

// Writes the number at out, at most ten characters, and returns its end:
// rounded to thousandths, printed in fixed form, cut to ten characters,
// trailing zeros of the decimals and a bare point dropped.
char* WriteAsciiPathNumber(char* out, double value) {
  double thousandths = std::nearbyint(value * 1000.0);
  char text[64];
  std::size_t len;
  if (std::fabs(thousandths) < 9e15) {
    auto t = static_cast<long long>(thousandths);
    bool negative = t < 0;
    unsigned long long u = negative ? static_cast<unsigned long long>(-t) : t;
    len = 0;
    if (negative) text[len++] = '-';
    len = static_cast<std::size_t>(std::to_chars(text + len, text + 40, u / 1000).ptr - text);
    const auto f = static_cast<unsigned>(u % 1000);
    text[len++] = '.';
    text[len++] = static_cast<char>('0' + f / 100);
    text[len++] = static_cast<char>('0' + f / 10 % 10);
    text[len++] = static_cast<char>('0' + f % 10);
  } else {
    len = static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.3f", thousandths / 1000.0));
  }
  if (len > 10) len = 10;
  std::size_t point = 0;
  while (point < len && text[point] != '.') ++point;
  if (point < len) {
    while (len > point + 1 && text[len - 1] == '0') --len;
    if (len == point + 1) --len;
  }
  if (len == 2 && text[0] == '-' && text[1] == '0') {
    text[0] = '0';
    len = 1;
  }
  std::memcpy(out, text, len);
  return out + len;
}

void AppendAsciiPathNumber(std::string& out, double value) {
  char text[16];
  out.append(text, static_cast<std::size_t>(WriteAsciiPathNumber(text, value) - text));
}

std::string AsciiPathNumber(double value) {
  std::string s;
  AppendAsciiPathNumber(s, value);
  return s;
}

std::uint32_t AsciiPathColorOfIndex(int index) {
  return index >= 0 && index < 15 ? kColorOfIndex[index] : 0xFFFFFF;
}

bool WriteAsciiPathFile(const std::string& pathFile, const std::string& textFile) {
  // A failure drops the new file and keeps one that was there.
  FileRec outFile;
  FileAssign(outFile, textFile);
  FileRewriteReplacing(outFile, 1);
  if (!outFile.isOpen()) return false;
  Output out(outFile);
  std::int16_t slot = 0;
  DatOpen(pathFile, kDatPathOpen, slot, 0);
  if (slot == 0) {
    SysAbandon(outFile);
    return false;
  }
  DatBuffers(kDatPathOpen, true);
  ProgressStart(FileSizeChecked(DatSlotFile(slot)));
  std::string name;
  // Two letters, three numbers of ten characters at most with their blanks,
  // or a colour index, and the line end.
  char line[64];
  bool haveName = false;
  const auto writeRecord = [&](const PathRecord& r) {
    const char* code = CodeOf(r.type);
    if (r.type == kPathToolName1) {
      name = NameChars(r);
      haveName = true;
      return !out.failed();
    }
    if (r.type == kPathToolName2) {
      if (!haveName) return !out.failed();
      name += NameChars(r);
      std::size_t nul = name.find('\0', 10);
      if (nul != std::string::npos) name.resize(nul);
      out.line("W3 " + name + "\r\n");
      haveName = false;
      return !out.failed();
    }
    if (!code) return !out.failed();
    char* p = line;
    *p++ = code[0];
    *p++ = code[1];
    *p++ = ' ';
    p = WriteAsciiPathNumber(p, r.x);
    *p++ = ' ';
    p = WriteAsciiPathNumber(p, r.y);
    *p++ = ' ';
    if (r.type == kPathTool151)
      p = std::to_chars(p, p + 12, ColorIndexOf(static_cast<std::uint32_t>(r.zInt()))).ptr;
    else
      p = WriteAsciiPathNumber(p, r.z);
    *p++ = '\r';
    *p++ = '\n';
    out.line(std::string_view(line, static_cast<std::size_t>(p - line)));
    return !out.failed();
  };
  ForEachSlotRecord(slot, writeRecord, {true, false});
  out.flush();
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  if (out.failed()) {
    SysAbandon(outFile);
    return false;
  }
  return FileCloseSucceeded(outFile);
}

bool ExportAsciiPathToFile(const std::string& pathFile, const std::string& textFile) {
  if (DatRecordCount(pathFile) < 2) return true;
  return WriteAsciiPathFile(FitArcsForExport(pathFile, 6.2831855f), textFile);
}

bool ReadAsciiPathFile(const std::string& textFile, const std::string& pathFile) {
  std::int16_t slot = 0;
  DatOpen(pathFile, kDatPathCreate, slot);
  if (slot == 0) return false;
  FileRec in;
  FileAssign(in, textFile);
  FileReset(in, 1, 0);
  if (!in.isOpen()) {
    DatClose(slot);
    return false;
  }
  DatBuffers(kDatPathCreate, true);
  std::int32_t pending = 0;
  bool error = false;
  auto flush = [&] {
    std::int32_t written = 0;
    if (pending > 0) DatWrite(slot, pending, written);
    if (written != pending) error = true;
    pending = 0;
  };
  auto append = [&](const PathRecord& r) {
    if (r.type == kPathBlank) return;
    if (pending == kDatBlockRecords) flush();
    PathBlockBuffer[pending++] = r;
  };

  auto parseLine = [&](std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && static_cast<unsigned char>(line[p]) < 'A') ++p;
    if (p >= line.size() || line.size() - p < 2) return;
    std::string code(line.substr(p, 2));
    std::size_t pos = p + 2;
    const Code* found = nullptr;
    for (const Code& c : kCodes)
      if (code == c.text) found = &c;
    if (!found) return;
    PathRecord r{found->type, 0, 0, 0};
    if (found->type == kPathToolName1) {
      // The name: the characters after the code and one separator.
      std::string name(line.substr(std::min(line.size(), pos + 1)));
      if (name.size() > 40) name.resize(40);
      PathRecord first{}, second{}, third{};
      first.type = kPathToolName1;
      second.type = kPathToolName2;
      third.type = kPathTool154;
      auto put = [](PathRecord& rec, const std::string& chars) {
        auto* b = reinterpret_cast<std::uint8_t*>(&rec);
        b[1] = static_cast<std::uint8_t>(chars.size() + 1);
        std::memcpy(b + 2, chars.data(), chars.size());
      };
      put(first, name.substr(0, 10));
      put(second, name.size() > 10 ? name.substr(10, 10) : std::string());
      append(first);
      append(second);
      append(third);
      return;
    }
    double x, y, z;
    bool ok = NextNumber(line, pos, x, false) && NextNumber(line, pos, y, false);
    if (ok && found->type == kPathTool151) {
      double index;
      ok = NextNumber(line, pos, index, true);
      r.x = static_cast<float>(x);
      r.y = static_cast<float>(y);
      // Indexes beyond the table give white; only those in it reach the cast.
      const int known = index >= 0 && index <= 14 ? static_cast<int>(index) : -1;
      r.setZInt(static_cast<std::int32_t>(AsciiPathColorOfIndex(known)));
    } else if (ok) {
      ok = NextNumber(line, pos, z, false);
      r.x = static_cast<float>(x);
      r.y = static_cast<float>(y);
      r.z = static_cast<float>(z);
    }
    if (!ok) {
      error = true;
      return;
    }
    append(r);
  };

  // Lines end at CR, LF or CR LF. A line is taken whole; one longer than
  // kLongestLine is refused rather than split into records it never held.
  constexpr std::size_t kLongestLine = 4096;
  std::string data;
  char piece[3000];
  bool atEnd = false;
  bool afterCr = false;  // the last line ended at a CR: an LF next belongs to it
  while (!error) {
    if (!atEnd) {
      std::uint16_t n = 0;
      FileBlockRead(in, piece, sizeof piece, n);
      data.append(piece, n);
      atEnd = n < sizeof piece;
    }
    std::size_t start = 0;
    while (!error) {
      if (afterCr && start < data.size()) {
        if (data[start] == '\n') ++start;
        afterCr = false;
      }
      const std::size_t end = data.find_first_of("\r\n", start);
      const std::size_t length = (end == std::string::npos ? data.size() : end) - start;
      if (length > kLongestLine) {
        error = true;
        break;
      }
      if (end == std::string::npos) {
        // The rest waits for the next piece, or is the last line.
        if (atEnd && length > 0) parseLine(std::string_view(data).substr(start));
        start = atEnd ? data.size() : start;
        break;
      }
      parseLine(std::string_view(data).substr(start, length));
      afterCr = data[end] == '\r';
      start = end + 1;
    }
    data.erase(0, start);
    if (atEnd) break;
  }
  flush();
  FileClose(in);
  DatClose(slot);
  DatBuffers(kDatPathCreate, false);
  return !error;
}

}  // namespace pelo
