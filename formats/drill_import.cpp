#include "formats/drill_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The first run of characters for which isRunChar holds; the line loses the
// run and everything before it. False (line untouched) when there is none.
template <typename Pred>
bool TakeRun(std::string& line, Pred isRunChar, std::string& run) {
  std::size_t start = 0;
  while (start < line.size() && !isRunChar(line[start])) ++start;
  if (start == line.size()) return false;
  std::size_t end = start;
  while (end < line.size() && isRunChar(line[end])) ++end;
  run = line.substr(start, end - start);
  line.erase(0, end);
  return true;
}

// A whole number with an optional leading sign; false for anything else and
// for more digits than a 64-bit value holds safely.
bool ParseWhole(std::string_view text, long long& value) {
  value = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size() || text.size() - i > 18) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

// A decimal with one point, digits and an optional leading sign.
bool ParseDecimal(const std::string& text, double& value) {
  value = 0;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0, points = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] == '.')
      ++points;
    else if (IsDigit(text[k]))
      ++digits;
    else
      return false;
  }
  if (digits == 0 || points != 1) return false;
  value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value);
}

// A value that a record's float holds, else 0.
float RecordValue(double v) {
  return std::fabs(v) <= 1e30 ? static_cast<float>(v) : 0.0f;
}

class DrillOutput {
 public:
  DrillOutput() { DatBuffers(kDatPathOpen, true); }
  ~DrillOutput() {
    close();
    DatBuffers(kDatPathOpen, false);
  }
  // Opens a path file for appending; a layer file that is not there yet is
  // created.
  void open(const std::string& name, bool createMissing) {
    close();
    DatOpen(name, kDatPathOpen, slot_);
    if (slot_ == 0 && createMissing && !FileExistsEx(name)) DatOpen(name, kDatPathCreate, slot_);
    if (slot_ != 0) DatSeekEnd(slot_);
  }
  bool isOpen() const { return slot_ != 0; }
  void close() {
    flush();
    if (slot_ != 0) DatClose(slot_);
    slot_ = 0;
  }
  void put(const PathRecord& r) {
    if (slot_ == 0) return;
    if (pending_ == kDatBlockRecords) flush();
    PathBlockBuffer[pending_++] = r;
  }
  void flush() {
    std::int32_t written = 0;
    if (slot_ != 0 && pending_ > 0) DatWrite(slot_, pending_, written);
    pending_ = 0;
  }

 private:
  std::int16_t slot_ = 0;
  std::int32_t pending_ = 0;
};

void DrillPoint(DrillOutput& out, float x, float y, ColorCode color) {
  out.put(PathRecord{kPathMove, x, y, 0});
  out.put(PathRecord{kPathDraw, x, y, 0});
  std::int32_t sx, sy;
  WorldToScreen32(x, y, sx, sy);
  SetDrawMode(kRopCopyPen, color);
  DrawLine(sx - 1, sy, sx + 1, sy);
  DrawLine(sx, sy - 1, sx, sy + 1);
}

int PenOfTool(long long tool) {
  return static_cast<int>(std::min<long long>(tool - 1, PenMaxIndex));
}

// Reads the source line by line (at most 255 characters each, leading
// blanks removed), advancing the progress bar by each line's length plus 2.
template <typename OnLine>
void ForEachLine(const std::string& source, OnLine onLine) {
  TextFile in;
  FileAssign(in, source);
  if (!FileResetText(in)) return;
  ProgressStart(FileSizeChecked(in));
  std::int32_t done = 0;
  std::string line;
  while (in.isOpen() && !SysEof(in)) {
    FileReadLn(in, line, 255);
    done += static_cast<std::int32_t>(line.size()) + 2;
    ProgressUpdate(done);
    line.erase(0, std::min(line.size(), line.find_first_not_of(" \t")));
    if (!line.empty()) onLine(line);
  }
  FileClose(in);
}

void Finish(const std::string& extentsOf) {
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents(extentsOf, 2);
}

}  // namespace

// How an Excellon file writes its integer coordinates: the unit, which
// zeros it leaves out, and the digits before and after the implied point.
struct ExcellonFormat {
  bool metric = true;
  // Leading zeros kept ("LZ"): trailing ones are left out, and the digits
  // count from the left. Otherwise ("TZ", the default) from the right.
  bool leadingZeros = false;
  int integerDigits = 3, decimalDigits = 3;
  bool digitsGiven = false;  // by a ";FILE_FORMAT=" line, over the unit's defaults

  // The unit line: "METRIC" or "INCH", then optionally ",LZ" or ",TZ" and a
  // pattern such as "000.000" for the digits.
  void unitLine(std::string_view line) {
    metric = line.starts_with("METRIC");
    if (!digitsGiven) {
      integerDigits = metric ? 3 : 2;
      decimalDigits = metric ? 3 : 4;
    }
    if (line.find(",LZ") != std::string_view::npos) leadingZeros = true;
    if (line.find(",TZ") != std::string_view::npos) leadingZeros = false;
    const std::size_t point = line.find('.');
    if (point != std::string_view::npos) {
      std::size_t a = point, b = point + 1;
      while (a > 0 && line[a - 1] == '0') --a;
      while (b < line.size() && line[b] == '0') ++b;
      if (point - a > 0 && b - point - 1 > 0) {
        integerDigits = static_cast<int>(point - a);
        decimalDigits = static_cast<int>(b - point - 1);
      }
    }
  }
  // ";FILE_FORMAT=2:4" as other programs write it.
  void fileFormat(std::string_view line) {
    const std::size_t at = line.find("FILE_FORMAT=");
    if (at == std::string_view::npos) return;
    const std::string_view v = line.substr(at + 12);
    const std::size_t colon = v.find(':');
    if (colon == 1 && v.size() >= 3 && IsDigit(v[0]) && IsDigit(v[2])) {
      integerDigits = v[0] - '0';
      decimalDigits = v[2] - '0';
      digitsGiven = true;
    }
  }
  // An integer coordinate in mm; false when it is none.
  bool value(const std::string& run, double& mm) const {
    std::string digits = run;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
      negative = digits[0] == '-';
      digits.erase(0, 1);
    }
    if (leadingZeros && static_cast<int>(digits.size()) < integerDigits + decimalDigits)
      digits.append(static_cast<std::size_t>(integerDigits + decimalDigits) - digits.size(), '0');
    long long whole = 0;
    if (!ParseWhole(digits, whole)) return false;
    mm = static_cast<double>(negative ? -whole : whole) * std::pow(10.0, -decimalDigits) *
         (metric ? 1.0 : 25.4);
    return true;
  }
};

void ReadExcellonDrill(const std::string& source, const std::string& target) {
  if (!FileExistsEx(source)) return;
  HideCursor();
  DrillOutput out;
  out.open(target, false);
  if (!out.isOpen()) return;
  ExcellonFormat format;
  bool headerEnded = false;
  double x = 0, y = 0;
  ColorCode color = PenColorIndex(CurrentLayer);
  auto numberChar = [](char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.'; };
  ForEachLine(source, [&](std::string line) {
    // A line of "%" alone ends the header too.
    if (line[0] == '%') {
      headerEnded = true;
      return;
    }
    if (line[0] == ';') {
      format.fileFormat(line);
      return;
    }
    bool gotCoordinate = false;
    while (line.size() > 1) {
      const char c = line[0];
      if (c == 'T' && headerEnded) {
        std::string run;
        if (!TakeRun(line, numberChar, run)) break;
        long long tool;
        if (!ParseWhole(run, tool)) tool = 0;
        if (tool >= 1) {
          const int pen = PenOfTool(tool);
          color = PenColorIndex(pen);
          out.put(PathRecord{kPathPen, static_cast<float>(pen), 0, 0});
        }
        continue;
      }
      if (c == 'X' || c == 'Y') {
        std::string run;
        double value = 0;
        if (TakeRun(line, numberChar, run)) {
          // Coordinates with a point are in the file's unit; integers are
          // in its number format.
          if (ParseDecimal(run, value))
            value *= format.metric ? 1.0 : 25.4;
          else if (!format.value(run, value))
            value = 0;
        } else {
          line.clear();
        }
        (c == 'X' ? x : y) = RecordValue(value);
        gotCoordinate = true;
        continue;
      }
      if ((c == 'I' && line.starts_with("INCH")) || (c == 'M' && line.starts_with("METRIC")))
        format.unitLine(line);
      // M71 and M72 switch the unit as METRIC and INCH do, in the header or
      // among the holes.
      if (c == 'M' && (line.starts_with("M71") || line.starts_with("M72")) &&
          (line.size() == 3 || !IsDigit(line[3])))
        format.unitLine(line[2] == '1' ? "METRIC" : "INCH");
      break;  // the rest of the line is dropped
    }
    if (gotCoordinate) DrillPoint(out, static_cast<float>(x), static_cast<float>(y), color);
  });
  out.close();
  Finish(target);
}

namespace {

// Seven digits of a drill number after its sign: three whole millimetres,
// then up to four decimals; 0 when either part is missing or not a number.
double NcDrillNumber(std::string& line) {
  std::string run;
  if (!TakeRun(
          line, [](char c) { return IsDigit(c) || c == '.' || c == '-' || c == '+'; }, run))
    return 0;
  bool negative = false;
  if (run[0] == '-' || run[0] == '+') {
    negative = run[0] == '-';
    run.erase(0, 1);
  }
  long long whole, fraction;
  const std::string_view v(run);
  const std::string_view decimals = v.substr(std::min<std::size_t>(3, v.size()), 4);
  if (!ParseWhole(v.substr(0, 3), whole) || decimals.empty() || !ParseWhole(decimals, fraction))
    return 0;
  const double value =
      static_cast<double>(whole) +
      static_cast<double>(fraction) * std::pow(10.0, -static_cast<double>(decimals.size()));
  return negative ? -value : value;
}

}  // namespace

void ReadNcDrill(const std::string& source) {
  if (!FileExistsEx(source)) return;
  HideCursor();
  DrillOutput out;
  out.open(LayerFileName(0), true);
  bool headerEnded = false;
  ColorCode color = PenColorIndex(CurrentLayer);
  ForEachLine(source, [&](std::string line) {
    if (line[0] == '%') {
      headerEnded = true;
    } else if (line[0] == 'T' && headerEnded) {
      std::string run;
      long long tool = 0;
      if (!TakeRun(
              line, [](char c) { return IsDigit(c) || c == '.'; }, run) ||
          !ParseWhole(run, tool))
        tool = 0;
      const int layer = tool > 0 ? PenOfTool(tool) : 0;
      color = PenColorIndex(layer);
      out.open(LayerFileName(layer), true);
    } else if (line[0] == 'X') {
      const double x = NcDrillNumber(line);
      const double y = NcDrillNumber(line);
      DrillPoint(out, static_cast<float>(x), static_cast<float>(y), color);
    }
  });
  out.close();
  Finish(LayerFileName(0));
}

}  // namespace pelo
