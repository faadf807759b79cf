/*
 * Converts between the text pairs of an NCI file and the binary records of a path file. For
 * reading, ReadNciFile takes a code line and NciReader consumes the parameter line after it,
 * gathers tool data and emits path records. For writing, WriteNciFile feeds records one by one to
 * NciWriter, which remembers position, feed and tool and holds a move back until something is
 * drawn from it. Both directions pass their records through the shared PathBlockBuffer, and
 * heights change sign between the two formats.
 */
#include "formats/mastercam_nci.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

#include "formats/export_arc_fitting.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

// Letters are left out, so an exponent splits a number: "1e5" gives 1, and the next call gives 5.
bool IsNciNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A whole number within the range of an int32 (a float from a file can be
// far beyond it).
std::int32_t RoundedInt(double v) {
  // Only NaN differs from itself; it becomes 0.
  if (!(v == v)) return 0;
  const double r = std::nearbyint(v);
  // The limits are compared as doubles before the cast, because converting a double outside the
  // int32 range is undefined in C++.
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(r);
}

}  // namespace

bool ConvertNumberRun(const char* first, const char* last, double& value) {
  value = 0;
  // from_chars takes no leading plus sign; a second sign after it is no
  // number all the same.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '-' || *first == '+')) return false;
  }
  if (first == last) return false;
  double v = 0;
  const auto [stop, error] = std::from_chars(first, last, v);
  // The whole run must be used up: "1.2.3" stops after 1.2 and is refused.
  if (error != std::errc() || stop != last) return false;
  // Callers narrow the result to float. The negated comparison refuses NaN as well, which a plain
  // "greater than" would let through.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
  value = v;
  return true;
}

std::string NciFormatReal(double value) {
  char text[64];
  std::size_t len = 0;
  // The value is handled as whole thousandths: 1.25 becomes 1250, is printed as "1.250" and ends
  // as "1.25".
  const double thousandths = std::nearbyint(value * 1000.0);
  if (std::fabs(thousandths) < 1e15) {
    // What "%.3f" prints, without the cost of printf: the sign (kept for a
    // negative value that rounds to 0, as printf does), the whole part, the
    // point and three decimals.
    auto q = static_cast<unsigned long long>(std::fabs(thousandths));
    char digits[24];
    std::size_t n = 0;
    do {
      // Digits are stored lowest first and filled up to at least four, so that one stands before
      // the point: 0.005 gives 5, 0, 0, 0 and prints as "0.005".
      digits[n++] = static_cast<char>('0' + q % 10);
      q /= 10;
    } while (q > 0 || n < 4);
    if (std::signbit(value)) text[len++] = '-';
    for (std::size_t i = n; i-- > 3;) text[len++] = digits[i];
    text[len++] = '.';
    for (std::size_t i = 3; i-- > 0;) text[len++] = digits[i];
  } else {
    len = static_cast<std::size_t>(std::max(0, std::snprintf(text, sizeof text, "%.3f", value)));
  }
  // The text is cut to ten characters before the zeros are trimmed, so 12345678.125 becomes
  // "12345678.1".
  std::string s(text, std::min<std::size_t>(len, 10));
  const std::size_t point = s.find('.');
  if (point != std::string::npos) {
    // Trailing zeros of the decimals go, and the point with them when the
    // decimals were all zeros; the point comes back below.
    while (s.size() > point + 1 && s.back() == '0') s.pop_back();
    if (s.size() == point + 1) s.pop_back();
  }
  if (s.find('.') == std::string::npos) s += '.';
  return s;
}

std::string NciFormatInt(double value) {
  char text[64];
  // llround needs a result that fits a long long; larger values are printed straight from the
  // double.
  if (std::fabs(value) < 9e18) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(value)));
  } else {
    std::snprintf(text, sizeof text, "%.0f", value);
  }
  std::string s(text);
  if (s.size() > 15) s.resize(15);
  return s;
}

bool ParseNciNumber(std::string& line, double& value) {
  value = 0;
  if (line.empty()) return false;
  // The search stops at the last character at the latest. A line without a number therefore yields
  // an empty run, returns false and is used up.
  std::size_t p = 0;
  while (p + 1 < line.size() && !IsNciNumberChar(line[p])) ++p;
  std::size_t end = p;
  while (end < line.size() && IsNciNumberChar(line[end])) ++end;
  const bool ok = ConvertNumberRun(line.data() + p, line.data() + end, value);
  // The separator goes with the number: "0 12.5 3" leaves "12.5 3". On an empty line the value is
  // 0, so missing fields at the end read as 0.
  line.erase(0, std::min(line.size(), end + 1));
  return ok;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// The bounds start inverted, minimum high and maximum low, so that the first point inside this
// range sets both.
constexpr float kBoundsStart = 100000.0f;

// The state of one import. Tool codes only fill the fields below; motion codes go through write,
// which opens a tool header block when one is due, and put, which collects records for flush. A
// short write sets failed, and that ends the loop in ReadNciFile.
struct NciReader {
  int mode = kNciImport3D;
  TextFile in;
  std::int16_t slot = 0;
  // Records waiting in PathBlockBuffer.
  std::int32_t pending = 0;
  std::int32_t written = 0;  // records in the work file, pending ones included
  bool failed = false;
  std::int32_t progress = 0;

  // The end of the last motion. An arc line holds no start point, so arc starts from here.
  PathRecord last{0, 0, 0, 0};
  std::string toolName;
  double toolNumber = 0, toolType = 0, tipRadius = 0, angle = 0, ballRadius = 0, shank = 0,
         feed = 0, spindle = 0;
  bool toolChangePending = false;
  int blocks = 0;
  // The record index of the open block's header, where closeBlock seeks back to.
  std::int32_t blockStart = 0;
  // The header stays in memory because its bounds and record count are known only when the block
  // ends.
  PathHeaderBlock block{};
  std::vector<PathRecord> points = std::vector<PathRecord>(kMaxCurveRecords + 1);
  float minX = kBoundsStart, minY = kBoundsStart, maxX = -kBoundsStart, maxY = -kBoundsStart;

  std::string readLine() {
    std::string line;
    FileReadLn(in, line, 255);
    // The two extra bytes stand for the line end, so that progress counts file bytes.
    progress += static_cast<std::int32_t>(line.size()) + 2;
    ProgressUpdate(progress);
    return line;
  }

  void flush() {
    if (pending == 0) return;
    std::int32_t done = 0;
    DatWrite(slot, pending, done);
    if (done != pending) failed = true;
    pending = 0;
  }

  void put(const PathRecord& r) {
    // A full buffer is written before the next record is stored, which keeps the index below
    // kDatBlockRecords.
    if (pending >= kDatBlockRecords) flush();
    PathBlockBuffer[pending++] = r;
    ++written;
  }

  void resetBounds() {
    minX = minY = kBoundsStart;
    maxX = maxY = -kBoundsStart;
  }

  // Rewrites the first four records of the open block with its bounds and
  // record count, and ends it with its type 9 record.
  void closeBlock() {
    // The waiting records must go out first: the header is rewritten through the same buffer, and
    // the seek below moves the write position.
    flush();
    if (blocks == 0) return;
    PathRecord* r = block.records;
    r[0].x = minX;
    r[0].y = minY;
    // The one added is the closing record put below. A block that starts at record 100 with 150
    // written counts 51.
    r[0].setZInt(written - blockStart + 1);
    r[1].x = maxX;
    r[1].y = maxY;
    // The minimum corner is stored a second time, split between the z of this record and the y of
    // record 3.
    r[1].z = minX;
    r[3].y = minY;
    std::copy(r, r + 4, PathBlockBuffer);
    std::int32_t done = 0;
    DatSeek(slot, blockStart);
    DatWrite(slot, 4, done);
    if (done != 4) failed = true;
    // Without the return to the end, the closing record would overwrite the path behind the
    // header.
    DatSeekEnd(slot);
    put(r[12]);
    flush();
    resetBounds();
  }

  void openToolBlock() {
    closeBlock();
    toolChangePending = false;
    ToolRecord tool;
    InitToolRecord(tool, 0);
    tool.Name.set(toolName.substr(0, 40));
    tool.PlungeDepth = 0;
    tool.FlyHeight = 1.0f;
    tool.TipRadius = static_cast<float>(tipRadius);
    tool.FlankAngle = static_cast<float>(angle);
    tool.BallRadius = static_cast<float>(ballRadius);
    // Only type 12 has a shank of its own from code 20004; other types take the tip radius for it.
    tool.ShankRadius = static_cast<float>(toolType == 12 ? shank : tipRadius);
    tool.FeedXY = static_cast<float>(feed);
    tool.PlungeFeed = static_cast<float>(feed);
    tool.SpindleSpeed = static_cast<float>(spindle);
    const std::int32_t n = RoundedInt(toolNumber);
    // The number is limited before the cast, so 70000 becomes 65535 instead of wrapping round.
    tool.ChangeStation = static_cast<std::uint16_t>(std::clamp(n, 0, 65535));
    tool.ToolColor = static_cast<std::int16_t>(PenColorIndex(n));
    ToolToHeaderRecords(n, tool, block, 0);
    flush();
    blockStart = written;
    for (int i = 0; i < kPathHeaderRecords; ++i) put(block.records[i]);
    ++blocks;
  }

  void write(const PathRecord& r) {
    // The header waits for the first record after a tool change. Tool data that follows the change
    // code still gets into it, and a change without motion leaves no block.
    if (mode == kNciImport3D && toolChangePending) openToolBlock();
    put(r);
    DrawPathRecord(r);
    switch (r.type) {
      case kPathDraw:
      case kPathMove:
      case kPathDraw3D:
      case kPathDrawPoint:
      case kPathCorner:
      case kPathRapid3D: {
        // Copies: std::min would bind a reference to a packed field.
        const float x = r.x, y = r.y;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        break;
      }
      default:
        break;
    }
  }

  // Reads n fields of a parameter line; false when one was unreadable.
  bool fields(std::string& line, double* values, int n) {
    bool ok = true;
    // The parse stands left of &&, so it runs even after a failure. Each of the n values is set,
    // unreadable ones to 0.
    for (int i = 0; i < n; ++i) ok = ParseNciNumber(line, values[i]) && ok;
    return ok;
  }

  void readError() {
    MessageAreaShowLine(1, "LeseFehler", kColorWhite, kColorBlack);
    Beep();
  }

  void warn(const char* text) {
    MessageAreaShowLine(0, " ", kColorWhite, kColorBlack);
    MessageAreaShowLine(1, text, kColorWhite, kColorBlack);
    SignalEvent();
  }

  void move(bool feedMove) {
    std::string line = readLine();
    double v[5];
    if (!fields(line, v, 5)) {
      readError();
      return;
    }
    PathRecord r{};
    const float x = static_cast<float>(v[1]), y = static_cast<float>(v[2]);
    // Heights are positive upwards in the NCI file and positive downwards in the records.
    const float z = static_cast<float>(-v[3]);
    if (feedMove)
      r = PathRecord{mode == kNciImport3D ? std::uint8_t{kPathDraw3D} : std::uint8_t{kPathDraw}, x,
                     y, z};
    else if (mode == kNciImport3D)
      r = PathRecord{kPathRapid3D, x, y, z};
    else
      r = PathRecord{kPathMove, x, y, 0};
    // In 2D a pure change of height has nothing to draw and is dropped; in 3D it is kept.
    if (mode == kNciImport3D || r.x != last.x || r.y != last.y) write(r);
    last = r;
  }

  // The angle of a point around the centre, from 0 to a full turn. Rounding can push the quotient
  // just past 1, where acos gives NaN, hence the two limits. acos covers the upper half only, so
  // points below the centre are mirrored: (0, -1) on the unit circle gives pi / 2, then 3 pi / 2.
  static double AngleAround(double x, double y, double cx, double cy, double r) {
    const double t = (x - cx) / r;
    double a = t >= 1 ? 0 : t <= -1 ? std::numbers::pi : std::acos(t);
    if (y < cy) a = 2 * std::numbers::pi - a;
    return a;
  }

  void arc(bool clockwise) {
    std::string line = readLine();
    double v[8];
    const bool ok = fields(line, v, 8);
    const double ex = v[2], ey = v[3], cx = v[4], cy = v[5], z = -v[6];
    // The radius comes from the end point and the centre; the distance of the start point is not
    // compared with it.
    const double r = std::hypot(ex - cx, ey - cy);
    // A radius this small has no angles to speak of; a circle that reaches
    // beyond the range of a float has no points a record can hold.
    constexpr double kReach = 1e30;
    if (!ok || !(r >= 0.001) || !(std::fabs(cx) + r < kReach && std::fabs(cy) + r < kReach)) {
      readError();
      return;
    }
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double a0 = AngleAround(last.x, last.y, cx, cy, r);
    const double a1 = AngleAround(ex, ey, cx, cy, r);
    // Clockwise sweeps are negative. From 270 to 0 degrees counterclockwise gives 0 - 270 + 360 =
    // 90; from 90 to 0 clockwise gives -450, which the loops bring to -90. Equal angles stay a
    // full circle, since a turn of exactly 360 degrees is not reduced.
    double sweep = clockwise ? a1 - a0 - kTwoPi : a1 - a0 + kTwoPi;
    while (sweep > kTwoPi) sweep -= kTwoPi;
    while (sweep < -kTwoPi) sweep += kTwoPi;
    std::int32_t count = 0;
    ArcToPathRecordsD(points.data(), count, last.x, last.y, z, r, r, a0, sweep);
    count = std::clamp<std::int32_t>(count, 0, kMaxCurveRecords);
    const std::uint8_t kind = mode == kNciImport3D ? kPathDraw3D : kPathDraw;
    // The last computed point is left out and the end point from the file is written instead, so
    // that rounding on the circle does not shift the next motion.
    for (std::int32_t i = 0; i + 1 < count; ++i)
      write(PathRecord{kind, points[i].x, points[i].y, static_cast<float>(z)});
    last = PathRecord{kind, static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(z)};
    write(last);
  }

  void unknown(const std::string& code) {
    // The parameter line is taken even for an unknown code; otherwise it would be read as the next
    // code.
    const std::string line = readLine();
    MessageAreaShowLine(0, code.substr(0, 10) + " : " + line, kColorWhite, kColorBlack);
    MessageAreaShowLine(1, "unbekannte Funktion!", kColorWhite, kColorBlack);
  }

  void appendName(const std::string& text) {
    toolName += text;
    if (toolName.size() > 40) toolName.resize(40);
  }

  // Each branch reads exactly one parameter line, which keeps the pairs in step. Outside the
  // motion codes the result of fields is ignored, so unreadable values count as 0.
  void code(const std::string& c) {
    double v[18];
    if (c == "0" || c == "1") {
      move(c == "1");
    } else if (c == "2" || c == "3") {
      arc(c == "2");
    } else if (c == "1000" || c == "1014" || c == "1016" || c == "1017" || c == "1020" ||
               c == "1025" || c == "20007" || c == "1003" || c == "1011" || c == "1012") {
      readLine();
    } else if (c == "1001" || c == "1002") {
      std::string line = readLine();
      fields(line, v, 18);
      // These positions match the tool line of NciWriter::rapid: number in field 3, spindle speed
      // in 7 and feed in 8.
      toolNumber = v[3];
      spindle = v[7];
      feed = v[8];
      toolChangePending = true;
    } else if (c == "1013") {
      std::string line = readLine();
      fields(line, v, 9);
      // The file gives a diameter: "0 10. 0." sets a tip radius of 5 and a ball radius of 0.
      tipRadius = v[1] / 2;
      ballRadius = v[2];
      // The warnings only inform; the import goes on.
      if (v[0] != 0) warn("Radienversatz wird nicht unterst\x81tzt!");
      if (v[3] != 1) warn("Werkzeugspur <> Tip!");
      if (v[4] != 1) warn("Falsche WZ-Ebene!");
    } else if (c == "1050") {
      std::string line = readLine();
      fields(line, v, 1);
      if (v[0] != 8) warn("Mastercam <> Ver.8!");
    } else if (c == "20001") {
      // This code starts a new name; 20002 and 20003 add to it without a separator.
      toolName.clear();
      appendName(readLine());
    } else if (c == "20002" || c == "20003") {
      appendName(readLine());
    } else if (c == "20004") {
      std::string line = readLine();
      fields(line, v, 8);
      toolNumber = v[0];
      // Code 20006 tests this type, so its values count only when 20004 came before it.
      toolType = v[1];
      if (toolType == 12) {
        shank = v[4] / 2;
        ballRadius = v[5];
        angle = v[7];
      }
    } else if (c == "20006") {
      std::string line = readLine();
      if (toolType == 12) {
        fields(line, v, 6);
        tipRadius = v[5] / 2;
      }
    } else {
      unknown(c);
    }
  }
};

// Codes are compared after the characters below 33 and above 122 at the
// front of the line are removed; what follows must match whole, so "1 " is
// not code 1.
std::string CodeOfLine(const std::string& line) {
  std::size_t p = 0;
  while (p < line.size() &&
         (static_cast<unsigned char>(line[p]) < 33 || static_cast<unsigned char>(line[p]) > 122))
    ++p;
  return line.substr(p);
}

// The size in bytes, used for the progress bar; 0 when the source does not open.
std::int32_t SourceSize(const std::string& source) {
  FileRec f;
  FileAssign(f, source);
  FileReset(f, 1, 0);
  if (!f.isOpen()) return 0;
  const std::int32_t size = FileSizeChecked(f);
  FileClose(f);
  return size;
}

}  // namespace

bool ReadNciFile(const std::string& source, const std::string& workFile, int mode) {
  NciReader r;
  // An unknown mode falls back to 3D.
  r.mode = mode == kNciImport2D ? kNciImport2D : kNciImport3D;
  const std::int32_t size = SourceSize(source);
  FileAssign(r.in, source);
  if (!FileResetText(r.in)) return false;
  ProgressStart(size);
  DatOpen(workFile, kDatPathCreate, r.slot);
  if (r.slot == 0) {
    FileClose(r.in);
    return false;
  }
  DatBuffers(kDatPathCreate, true);
  // The moves appear in the current layer's colour as they are read.
  SetDrawMode(kRopCopyPen, PenColorIndex(CurrentLayer));
  while (!SysEof(r.in) && !r.failed) {
    const std::string line = r.readLine();
    const std::string code = CodeOfLine(line);
    // A blank line is not a code, so no parameter line is taken for it.
    if (code.empty()) continue;
    r.code(code);
  }
  // The last block has no following tool change to close it. In 2D no blocks are opened, and the
  // flush below is enough.
  if (r.mode == kNciImport3D) r.closeBlock();
  r.flush();
  DatBuffers(kDatPathCreate, false);
  DatClose(r.slot);
  FileClose(r.in);
  return !r.failed;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// Turns path records into NCI lines. The order of calls is header, record for each record,
// programEnd and flush. After a short write failed_ stays set and further text is dropped, so the
// caller needs to ask only once per block and at the end.
class NciWriter {
 public:
  NciWriter(FileRec& file, const NciEndValues& values) : file_(file), values_(values) {}

  void line(const std::string& text) {
    if (failed_) return;
    // The 2 is the CR LF that follows the text.
    if (data_.size() + text.size() + 2 >= kSize) flush();
    data_ += text;
    data_ += "\r\n";
  }
  void flush() {
    if (failed_ || data_.empty()) {
      data_.clear();
      return;
    }
    std::int32_t done = 0;
    FileBlockWriteL(file_, data_.data(), static_cast<std::int32_t>(data_.size()), done);
    if (done != static_cast<std::int32_t>(data_.size())) failed_ = true;
    data_.clear();
  }
  bool failed() const { return failed_; }

  void header() {
    std::string zeros;
    for (int i = 0; i < 10; ++i) zeros += i ? " 0." : "0.";
    line("1011");
    line(zeros);
    line("1012");
    line("0 0 1 0 0 0 0 0 0 0");
    line("1013");
    line("0 10. 0. 1 0 0 0 0 2 C:\\");
  }

  void programEnd() {
    line("1003");
    line(R(values_.a) + " " + R(values_.b) + " " + R(values_.c));
  }

  void record(const PathRecord& in) {
    PathRecord rec = in;
    switch (rec.type) {
      case kPathMove:
        // A move is only remembered. Of several moves in a row the last one counts, and a move
        // with no drawing after it leaves no line.
        start_ = rec;
        start_.z = -fly_;
        newContour_ = true;
        break;
      case kPathDraw:
        // An arc takes two records: the mark holds centre and direction, and the next draw gives
        // the end point.
        if (arcPending_) {
          startContour(depth_);
          arc(rec);
          arcPending_ = false;
          break;
        }
        // Rounding comes before the comparison, so that steps the file cannot show are dropped:
        // after a draw to 10.0001, one to 10.0004 on the same y writes nothing.
        rec.x = Round3(rec.x);
        rec.y = Round3(rec.y);
        if (rec.x != cur_.x || rec.y != cur_.y || depth_ != cur_.z) {
          startContour(depth_);
          rec.z = depth_;
          feedMove(rec, feedXY_);
        }
        break;
      case kPathDraw3D:
        if (arcPending_) {
          startContour(start_.z);
          arc(rec);
          arcPending_ = false;
          break;
        }
        rec.x = Round3(rec.x);
        rec.y = Round3(rec.y);
        if (rec.x != cur_.x || rec.y != cur_.y || rec.z != cur_.z) {
          // After a move start_.z is the fly height, so no separate plunge is written and the
          // first 3D draw goes down by itself.
          startContour(start_.z);
          // Only a purely vertical step uses the plunge feed; a sloping one uses the XY feed.
          const bool flat = rec.x != cur_.x || rec.y != cur_.y;
          feedMove(rec, flat ? feedXY_ : plungeFeed_);
        }
        break;
      case kPathArcMark:
        held_ = rec;
        arcPending_ = true;
        break;
      case kPathTool155:
        // A negative value keeps the plunge feed set before.
        if (rec.z >= 0) plungeFeed_ = rec.z;
        break;
      case kPathTool156:
        feedXY_ = rec.x;
        depth_ = rec.y;
        fly_ = rec.z;
        break;
      case kPathTool157:
        // Tool and spindle speed are only requested here; rapid writes them when the next contour
        // starts.
        requestedSpindle_ = rec.x;
        requestedTool_ = RoundedInt(rec.z);
        break;
      default:
        break;
    }
  }

 private:
  static constexpr std::size_t kSize = 8000;

  static std::string R(double v) { return NciFormatReal(v); }
  static std::string I(double v) { return NciFormatInt(v); }
  static float Round3(float v) {
    // Beyond 1e30 a float has no thousandths to round to.
    if (!(std::fabs(v) < 1e30f)) return v;
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0);
  }

  // Lifts the tool where it stands, travels to the start point and plunges to d. With fly height 1
  // and depth 0.2 the file gets heights 1., 1. and -0.2. Without a new move it does nothing, so
  // connected draws stay connected.
  void startContour(float d) {
    if (!newContour_) return;
    if (cur_.z != -fly_) {
      cur_.z = -fly_;
      rapid(cur_);
    }
    start_.z = -fly_;
    rapid(start_);
    if (d > -fly_) {
      start_.z = d;
      feedMove(start_, plungeFeed_);
    }
    newContour_ = false;
  }

  void rapid(const PathRecord& r) {
    const std::string entry = "0 " + R(r.x) + " " + R(r.y) + " " + R(-r.z) + " -2.";
    // A tool change happens at a rapid. The first tool needs only its tool line, while a later one
    // first gets the rapid written under the old tool.
    if (requestedTool_ == currentTool_) {
      line("0");
      line(entry);
    } else {
      if (firstTool_) {
        line("1001");
      } else {
        line("0");
        line(entry);
        line("1002");
      }
      currentTool_ = requestedTool_;
      currentSpindle_ = requestedSpindle_;
      const std::string t = I(currentTool_);
      line("0 1 1 " + t + " " + t + " " + t + " 0 " + I(currentSpindle_) + " " + R(feedXY_) +
           " 0 0. 0. 0. " + R(values_.a) + " " + R(values_.b) + " " + R(values_.c) + " 0 1.");
      firstTool_ = false;
    }
    cur_ = r;
  }

  // A feed is written once, times 1000, and then as -1. until it changes: 1.5 gives "1500." and
  // then "-1.". The call alters lastFeed_, so it must be made once per written line.
  std::string feedText(float f) {
    if (f != lastFeed_) {
      lastFeed_ = f;
      return R(static_cast<double>(f) * 1000.0);
    }
    return R(-1);
  }

  void feedMove(const PathRecord& r, float f) {
    const std::string written = feedText(f);
    line("1");
    line("0 " + R(r.x) + " " + R(r.y) + " " + R(-r.z) + " " + written);
    cur_ = r;
  }

  void arc(const PathRecord& e) {
    const std::string written = feedText(feedXY_);
    // A mark with a z other than 0 runs counterclockwise, code 3, as the reader takes it. The arc
    // stays at the current height, so cur_.z is left alone below.
    line(held_.z != 0 ? "3" : "2");
    line("0 0 " + R(e.x) + " " + R(e.y) + " " + R(held_.x) + " " + R(held_.y) + " " + R(-cur_.z) +
         " " + written);
    cur_.x = e.x;
    cur_.y = e.y;
  }

  FileRec& file_;
  NciEndValues values_;
  std::string data_;
  bool failed_ = false;

  // The last position written, which decides whether a draw adds anything.
  PathRecord cur_{kPathMove, 0, 0, 0};
  PathRecord start_{kPathMove, 0, 0, 0};
  PathRecord held_{kPathArcMark, 0, 0, 0};
  float depth_ = 0, plungeFeed_ = 1.0f, fly_ = 0, feedXY_ = 1.0f, lastFeed_ = 0;
  float requestedSpindle_ = 1000, currentSpindle_ = 1000;
  std::int32_t requestedTool_ = 0, currentTool_ = 0;
  bool firstTool_ = true, newContour_ = true, arcPending_ = false;
};

}  // namespace

bool WriteNciFile(const std::string& pathFile, const std::string& output,
                  const NciEndValues& values) {
  const std::string source = FitArcsForExport(pathFile, static_cast<float>(2 * std::numbers::pi));
  std::int16_t slot = 0;
  DatOpen(source, kDatPathOpen, slot, 0);
  // Opening the source first means that a missing path file never touches the output.
  if (slot == 0) return false;
  FileRec out;
  FileAssign(out, output);
  FileRewriteReplacing(out, 1);
  if (!out.isOpen()) {
    DatClose(slot);
    return false;
  }
  DatBuffers(kDatPathOpen, true);
  NciWriter w(out, values);
  w.header();
  // The path is drawn in colour 13 as it is written.
  SetDrawMode(kRopCopyPen, 13);
  ProgressStart(FileSizeChecked(DatSlotFile(slot)));
  std::int32_t read = 0;
  bool stopped = false;
  // Its own loop: Esc is asked after every record, as the path is drawn.
  while (!stopped && !w.failed()) {
    std::int32_t n = 0;
    DatRead(slot, kDatBlockRecords, n);
    for (std::int32_t i = 0; i < n && !stopped; ++i) {
      w.record(PathBlockBuffer[i]);
      DrawPathRecord(PathBlockBuffer[i]);
      stopped = CheckEscAbort();
    }
    read += n;
    ProgressUpdate(read);
    // A block that is not full is the last one.
    if (n < kDatBlockRecords) break;
  }
  // The end lines are still in the buffer until flush, so failed can be judged only after it.
  w.programEnd();
  w.flush();
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  if (w.failed()) {
    // The unfinished output is given up instead of closed, so an existing file is not replaced by
    // it.
    SysAbandon(out);
    return false;
  }
  return FileCloseSucceeded(out);
}

}  // namespace pelo
