/*
 * Turns macro files of two-letter commands into path records and back. On import, bytes pass
 * through LineSource into CaddReader, whose command() makes points or arcs of each line; these end
 * in put(), which draws each record and gathers it in the shared PathBlockBuffer until flush()
 * hands the block to the slot. end_ carries a reason to stop early back to the caller. On export,
 * WriteCaddMcr walks the source's records and remembers the last position and colour, since an LI
 * command names both of its ends. The target's slot must stand at its end before run() starts.
 */
#include "formats/cadd_mcr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "formats/ascii_path.h"
#include "formats/text_block_output.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Bytes without any line end are cut into pieces of this length, so a line cannot grow without
// limit.
constexpr std::size_t kLongestLine = 255;

// The lines of a byte file, read in blocks of 5000: a line ends at CR, LF
// or CR LF, or after 255 characters. A last line without a line end is not
// a line.
class LineSource {
 public:
  explicit LineSource(FileRec& in) : in_(in) {}
  bool next(std::string& line) {
    line.clear();
    for (;;) {
      if (pos_ == size_ && !fill()) return false;
      const char c = block_[pos_++];
      // A CR ends its line at once, and an LF after it is passed over at the start of the next
      // call. The flag outlives both the call and the block, so a CR as the last byte of one block
      // and its LF as the first of the next still make one line end.
      if (afterCr_) {
        afterCr_ = false;
        if (c == '\n') continue;
      }
      if (c == '\r' || c == '\n') {
        afterCr_ = c == '\r';
        return true;
      }
      line.push_back(c);
      if (line.size() == kLongestLine) return true;
    }
  }

 private:
  bool fill() {
    if (ended_) return false;
    std::uint16_t got = 0;
    FileBlockRead(in_, block_, sizeof block_, got);
    read_ += got;
    ProgressUpdate(read_);
    // A short block marks the end of the file. A file of exactly 10000 bytes gives two full
    // blocks, and a third read that gets 0 bytes ends it.
    ended_ = got < sizeof block_;
    size_ = got;
    pos_ = 0;
    return got > 0;
  }
  FileRec& in_;
  char block_[5000];
  std::size_t size_ = 0, pos_ = 0;
  std::int32_t read_ = 0;
  bool ended_ = false;
  bool afterCr_ = false;
};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The next number field of the line from pos on: at most 39 number
// characters, a decimal with an optional leading sign. False when there is
// none, it is not a number or a record's float cannot hold it.
bool NumberField(std::string_view line, std::size_t& pos, double& value) {
  // A failed field leaves 0, on which points() relies when it lets a command act in spite of an
  // unreadable number.
  value = 0;
  while (pos < line.size() && !IsNumberChar(line[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < line.size() && pos - start < 39 && IsNumberChar(line[pos])) ++pos;
  const std::string run(line.substr(start, pos - start));
  std::size_t i = (!run.empty() && (run[0] == '+' || run[0] == '-')) ? 1 : 0;
  int digits = 0, points = 0;
  // A sign after the first character spoils the whole run: "10-5" is refused, not read as 10 and
  // -5.
  for (; i < run.size(); ++i) {
    if (run[i] == '.')
      ++points;
    else if (run[i] >= '0' && run[i] <= '9')
      ++digits;
    else
      return false;
  }
  if (digits == 0 || points > 1) return false;
  const double v = std::strtod(run.c_str(), nullptr);
  // The limit lies just below the largest float, so the later casts to float stay finite.
  if (!(std::fabs(v) <= 3.4e38)) return false;
  value = v;
  return true;
}

struct Point {
  double x = 0, y = 0;
};

class CaddReader {
 public:
  CaddReader(FileRec& in, std::int16_t slot, int arcFactor)
      : lines_(in), slot_(slot), arcFactor_(arcFactor) {}

  CaddReadEnd run() {
    std::string line;
    while (end_ == CaddReadEnd::kComplete && lines_.next(line)) command(line);
    // Records gathered before an early stop are written too, and a short write here still changes
    // the result.
    flush();
    return end_;
  }

 private:
  // Numbers of this line from its third character on, or of the next lines
  // for the further points of a command. A missing line reads as an
  // unreadable number.
  bool points(const std::string& first, Point* out, int count) {
    std::string line = first;
    std::size_t pos = 2;
    for (int i = 0; i < count; ++i) {
      if (i > 0) {
        // After an unreadable number the command takes no further lines.
        if (end_ != CaddReadEnd::kComplete) break;
        // Further lines carry no command letters: "LI, 1, 2;" is searched from behind "LI", the "
        // 3, 4;" after it from its first character.
        pos = 0;
        if (!lines_.next(line)) {
          end_ = CaddReadEnd::kBadNumber;
          return false;
        }
      }
      if (!NumberField(line, pos, out[i].x) || !NumberField(line, pos, out[i].y))
        end_ = CaddReadEnd::kBadNumber;  // the command still acts, with 0
    }
    // True even after an unreadable number: the command acts once more with 0 for what is missing,
    // and run() stops after it.
    return true;
  }

  void command(const std::string& line) {
    if (line.size() < 2) return;
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(line[1])));
    Point p[3];
    if (a == 'L' && b == 'I') {
      if (!points(line, p, 2)) return;
      // A line that starts where the last record ended needs no move, so a chain of LI commands
      // stays one contour.
      if (!same(p[0])) put(kPathMove, p[0]);
      put(kPathDraw, p[1]);
    } else if (a == 'P' && b == 'O') {
      if (!points(line, p, 1)) return;
      put(kPathMove, p[0]);
      put(kPathDraw, p[0]);
    } else if (a == 'C' && b == '2') {
      if (!points(line, p, 2)) return;
      // The two points are the ends of a diameter: (0, 0) and (10, 0) give the centre (5, 0) and
      // radius 5. The polyline starts at angle 0, here (10, 0), whichever point came first.
      const Point c{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
      arc(0, kTwoPi, std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) / 2, c, true);
    } else if (a == 'A' && b == '3') {
      if (!points(line, p, 3)) return;
      threePointArc(p[0], p[1], p[2]);
    } else if ((a == 'Y' && b == 'C') || (a == 'L' && b == 'C')) {
      // The number is checked but not used, as drawing keeps the colour of the current layer. An
      // unreadable one still ends the read.
      std::size_t pos = 2;
      double unused;
      if (!NumberField(line, pos, unused)) end_ = CaddReadEnd::kBadNumber;
    }
  }

  bool same(const Point& p) const {
    // Compared as floats because last_ holds floats: 0.1 as a double differs from its float and
    // would never match.
    return static_cast<float>(p.x) == last_.x && static_cast<float>(p.y) == last_.y;
  }

  void put(std::uint8_t type, const Point& p) {
    const PathRecord r{type, static_cast<float>(p.x), static_cast<float>(p.y), 0};
    // pending_ is the next free index of the block, so a full block has to go out before the
    // record is stored. After a short write the record is neither stored nor drawn.
    if (pending_ >= kDatBlockRecords) flush();
    if (end_ == CaddReadEnd::kShortWrite) return;
    PathBlockBuffer[pending_++] = r;
    last_ = r;
    SetDrawMode(kRopCopyPen, PenColorIndex(CurrentLayer));
    DrawPathRecord(r);
  }

  void flush() {
    if (pending_ == 0) return;
    std::int32_t written = 0;
    DatWrite(slot_, pending_, written);
    if (written != pending_) end_ = CaddReadEnd::kShortWrite;
    // Cleared after a short write as well, so that the flush at the end of run() does not offer
    // the same block again.
    pending_ = 0;
  }

  // The arc from angle a0 turning by sweep around c, as a polyline of
  // arcFactor_ points per radian.
  void arc(double a0, double sweep, double r, const Point& c, bool moveFirst) {
    auto at = [&](double a) { return Point{c.x + r * std::cos(a), c.y + r * std::sin(a)}; };
    if (moveFirst) put(kPathMove, at(a0));
    // With a factor of 10 a full circle gives n = 62.8: 62 draws 0.1 radian apart up to 6.2, then
    // the exact end at 6.283. Rounding keeps the last step point at least half a step before the
    // end. Short arcs get one point halfway instead, and so does a factor of 0, which is thus
    // never a divisor.
    const double n = std::fabs(sweep * arcFactor_);
    if (std::isfinite(n) && n > 2) {
      const double step = (sweep < 0 ? -1.0 : 1.0) / arcFactor_;
      // The cap comes before the rounding, so that the count fits a long and the loop stays
      // bounded.
      const long count = std::lround(std::min(n, 1e6)) - 1;
      for (long i = 1; i <= count && end_ != CaddReadEnd::kShortWrite; ++i)
        put(kPathDraw, at(a0 + static_cast<double>(i) * step));
    } else {
      put(kPathDraw, at(a0 + sweep / 2));
    }
    put(kPathDraw, at(a0 + sweep));
  }

  void threePointArc(Point p1, const Point& p2, const Point& p3) {
    // A first point level with another is raised a little, so that the
    // slopes below exist; a value too large to move that way gives no arc.
    for (int i = 0; i < 8 && (p2.y - p1.y == 0 || p3.y - p1.y == 0); ++i) p1.y += 0.001;
    if (p2.y - p1.y == 0 || p3.y - p1.y == 0) return;
    // The centre is where the perpendicular bisectors of p1-p2 and p1-p3 meet; each has the slope
    // -dx/dy, hence the need for dy other than 0. For (0, 0), (1, 1), (0, 2) the values are m12 =
    // 1 and m13 = 0, which gives the centre (0, 1) and radius 1.
    const double m12 = (p2.x - p1.x) / (p2.y - p1.y);
    const double m13 = (p3.x - p1.x) / (p3.y - p1.y);
    if (m12 == m13) return;  // the points are in line
    const double cx = ((p3.y - p1.y) / 2 + ((p3.x - p1.x) / 2 + p1.x) * m13 - (p2.y - p1.y) / 2 -
                       ((p2.x - p1.x) / 2 + p1.x) * m12) /
                      (m13 - m12);
    const double cy = ((p2.x - p1.x) / 2 + p1.x) * m12 + (p2.y - p1.y) / 2 + p1.y - m12 * cx;
    const double r = std::hypot(p1.x - cx, p1.y - cy);
    if (!std::isfinite(r) || !(r > 0)) return;
    auto angle = [&](const Point& p) {
      const double t = (p.x - cx) / r;
      // The arc cosine of t, written with an arc tangent. The 1.00001 keeps the root off 0 at t =
      // 1 or -1, at the price of an angle up to about 0.003 radian out.
      double a = std::numbers::pi / 2 - std::atan(t / std::sqrt(std::fabs(1.00001 - t * t)));
      return p.y < cy ? kTwoPi - a : a;
    };
    const double a1 = angle(p1), a3 = angle(p3);
    // The sign of the cross product tells on which side of the chord from p1 to p2 the third point
    // lies, and so the direction of travel.
    const bool ccw = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x) > 0;
    // A full turn in the direction of travel gives the sweep its sign, and a turn too many is
    // taken off again. In the example above a1 is 3/2 pi and a3 is 1/2 pi, counter-clockwise: -pi
    // + 2 pi = pi.
    double sweep = a3 - a1 + (ccw ? kTwoPi : -kTwoPi);
    if (sweep > kTwoPi)
      sweep -= kTwoPi;
    else if (sweep < -kTwoPi)
      sweep += kTwoPi;
    const bool moveFirst = !same(p1);
    // The centre is worked out again from p1 and the slightly inexact a1, so that the polyline
    // starts exactly on p1.
    arc(a1, sweep, r, Point{p1.x - r * std::cos(a1), p1.y - r * std::sin(a1)}, moveFirst);
    // The computed end can miss p3 by a little. Taking p3 itself as the last position lets a
    // following command that starts there go on without a move.
    last_.x = static_cast<float>(p3.x);
    last_.y = static_cast<float>(p3.y);
  }

  LineSource lines_;
  std::int16_t slot_;
  int arcFactor_;
  PathRecord last_{0, 0, 0, 0};
  std::int32_t pending_ = 0;
  CaddReadEnd end_ = CaddReadEnd::kComplete;
};

// The writer's 5000-byte buffer; every line ends with CR LF.
class MacroOutput {
 public:
  explicit MacroOutput(FileRec& f) : out_(f, 5000) {}
  void line(std::string_view text) { out_.add(std::string(text) + "\r\n"); }
  void flush() { out_.flush(); }
  bool failed() const { return out_.failed(); }

 private:
  TextBlockOutput out_;
};

}  // namespace

CaddReadEnd ReadCaddMcr(const std::string& source, const std::string& target) {
  FileRec in;
  FileAssign(in, source);
  FileReset(in, 1, 0);
  if (!in.isOpen()) return CaddReadEnd::kComplete;
  std::int16_t slot = 0;
  DatOpen(target, kDatPathOpen, slot);
  if (slot == 0) {
    FileClose(in);
    return CaddReadEnd::kComplete;
  }
  DatSeekEnd(slot);
  DatBuffers(kDatPathOpen, true);
  ProgressStart(FileSizeChecked(in));
  const int arcFactor = ParGetRecord<ParViewSettings>(kParViewSection).ArcSmoothness;
  // run() writes its last block before it returns, so the slot may be closed only after it.
  const CaddReadEnd end = CaddReader(in, slot, arcFactor).run();
  FileClose(in);
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents(target, 2);
  return end;
}

bool WriteCaddMcr(const std::string& output, const std::string& source) {
  std::int16_t slot = 0;
  DatOpen(source, kDatPathOpen, slot, 0);
  if (slot == 0) return true;
  FileRec outFile;
  FileAssign(outFile, output);
  FileRewriteReplacing(outFile, 1);
  if (!outFile.isOpen()) {
    DatClose(slot);
    return false;
  }
  MacroOutput out(outFile);
  for (const char* head :
       {"UN,M;", "OD,--,RB,--,MO,OR,--,TS,J,L,!;", "YC,  0;", "LC, 15;", "LT,  0;", "LW,  0;"})
    out.line(head);
  DatBuffers(kDatPathOpen, true);
  // The bar counts records.
  ProgressStart(FileSizeChecked(DatSlotFile(slot)) / static_cast<std::int32_t>(sizeof(PathRecord)));
  SetDrawMode(kRopCopyPen, 13);
  float lastX = 0, lastY = 0;
  // Matches the "YC,  0;" of the head, so a first pen record of 0 writes no line.
  int color = 0;
  std::string text;
  const auto writeRecord = [&](const PathRecord& r) {
    if (r.type == kPathDraw || r.type == kPathDraw3D) {
      // The start goes on the command line and the end on an indented line of its own, the form in
      // which points() reads them back. A 3D draw loses its z.
      text = "LI, ";
      AppendAsciiPathNumber(text, lastX);
      text += ", ";
      AppendAsciiPathNumber(text, lastY);
      text += ';';
      out.line(text);
      text = "    ";
      AppendAsciiPathNumber(text, r.x);
      text += ", ";
      AppendAsciiPathNumber(text, r.y);
      text += ';';
      out.line(text);
      WorldMoveTo(lastX, lastY);
      WorldLineTo(r.x, r.y);
      lastX = r.x;
      lastY = r.y;
    } else if (r.type == kPathMove) {
      // A move writes nothing by itself; it sets the start of the next LI command.
      lastX = r.x;
      lastY = r.y;
    } else if (r.type == kPathPen) {
      // NaN and values beyond the range go to the nearest end.
      const float x = r.x;  // copied out of the packed record
      const float pen = x >= 0 ? std::min(x, 199.0f) : 0.0f;
      const int value = static_cast<int>(std::lround(pen));
      if (value != color) {
        out.line("YC,  " + std::to_string(value) + ";");
        color = value;
      }
    }
    return !out.failed();
  };
  ForEachSlotRecord(slot, writeRecord, {true, true});
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
  if (!out.failed()) {
    for (const char* tail : {"PU;", "RB,++;", "OD,++;", "OR,--;", "TS,J,L,!;", "UN,M;"})
      out.line(tail);
    out.flush();
  }
  // Asked again after the flush, since the tail may have waited in the buffer until then.
  if (out.failed()) {
    SysAbandon(outFile);
    return false;
  }
  return FileCloseSucceeded(outFile);
}

}  // namespace pelo
