/*
 * Converts between LOG text and path records in both directions. Reading takes one line at a time:
 * header lines set scale and offset, later statements change the tool or the current point, and
 * the resulting records are scaled, buffered and appended to an open file slot. Writing walks the
 * records of a path file in blocks, gathers tool header records into one tool and turns the rest
 * into keyword lines inside numbered objects. Both directions share the number rules here and must
 * keep their unit factors in step.
 */
#include "formats/nill_ritz_log.h"

#include "formats/import_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

#include "formats/export_arc_fitting.h"
#include "formats/mastercam_nci.h"
#include "formats/nill_ritz_log_state.h"
#include "formats/text_block_output.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "platform/view_tracking.h"
#include "toolpath/tool_header_records.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"

namespace pelo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegree = kPi / 180;
// Farther out than this an arc's points no longer fit a float.
constexpr double kReach = 1e30;
// The unknown statements that pause the reading; later ones are shown
// without the pause, so that a file of nothing but them still reads fast.
constexpr int kPausedUnknowns = 20;

// A value as a record's float holds it: not-a-number becomes 0, values
// beyond the range go to its ends.
float ToRecordFloat(double v) {
  // Not-a-number is the one value that differs from itself; it has to be caught before the clamp,
  // which needs ordered values.
  if (!(v == v)) return 0;
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// Statement values pass through here before they are rounded or narrowed: a pen of 70000 becomes
// 50 rather than overflowing the 16-bit field.
double Held(double v, double low, double high) {
  return std::clamp(v, low, high);
}

// The first word of a line: after any other characters, the run of
// printable characters other than the blank, '=' and '~'. The character
// after it is passed over as well; rest keeps what follows.
bool IsWordChar(char c) {
  // Leaving out '=' splits "SCALE=1000" into a keyword and a value. Tabs fall below '!', and bytes
  // above 127 fall outside the range whether char is signed or not.
  return c >= '!' && c <= '}' && c != '=';
}

// The word is a view into the caller's line and is valid only until that line is read again.
// "SCALE=1000" returns "SCALE" and leaves "1000"; a line without word characters returns an empty
// word.
std::string_view TakeWord(std::string_view& rest) {
  std::size_t i = 0;
  while (i < rest.size() && !IsWordChar(rest[i])) ++i;
  const std::size_t start = i;
  while (i < rest.size() && IsWordChar(rest[i])) ++i;
  const std::string_view word = rest.substr(start, i - start);
  // A word that ends the line has no separator to pass over, so the step is limited to what is
  // left.
  rest.remove_prefix(std::min(rest.size(), i + 1));
  return word;
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The next run of number characters, and the separator after it, taken
// from rest; a run that is no number, or none at all, counts as 0.
double TakeNumber(std::string_view& rest) {
  // With "10", a tab and "2.5" in rest, the first call returns 10 and eats the tab, the second
  // returns 2.5 and a third returns 0. Letters before a number are skipped, not reported.
  std::size_t i = 0;
  while (i < rest.size() && !IsNumberChar(rest[i])) ++i;
  const std::size_t start = i;
  while (i < rest.size() && IsNumberChar(rest[i])) ++i;
  double value = 0;
  if (i > start) ConvertNumberRun(rest.data() + start, rest.data() + i, value);
  rest.remove_prefix(std::min(rest.size(), i + 1));
  return value;
}

// Holds all state of one reading: header values, current point, curve points, tool and the fill of
// the shared PathBlockBuffer. Nothing is reset between readings, so each object serves a single
// run().
class LogReader {
 public:
  LogReader(TextFile& in, std::int16_t slot) : in_(in), slot_(slot) {
    InitToolRecord(tool_, static_cast<std::int16_t>(PenColorIndex(CurrentLayer)));
    tool_.Name.set("Nill&Ritz");
  }

  bool run() {
    std::string line;
    bool stopped = false;
    // The assignment in the condition remembers whether Esc or the end of the header stopped the
    // loop; after Esc no statement is read.
    while (!SysEof(in_) && !(stopped = CheckEscAbort())) {
      readLine(line);
      std::string_view rest(line);
      if (header(TakeWord(rest), rest)) break;
    }
    if (!stopped) {
      do {
        readLine(line);
        std::string_view rest(line);
        const std::string_view word = TakeWord(rest);
        statement(word, rest);
      } while (!SysEof(in_) && !failed_ && !CheckEscAbort());
    }
    // The last tool block is still open here, because its end record is held back until all of its
    // path records are out. It must go into the buffer before the final flush.
    if (blockEndPending_) put(blockEnd_);
    flush();
    // Only a failed write counts as failure; stopping with Esc still returns true.
    return !failed_;
  }

 private:
  void readLine(std::string& line) {
    FileReadLn(in_, line, 255);
    // The 2 stands for the line end, which the line itself lacks, so that the progress runs
    // towards the byte size given to ProgressStart.
    progress_ += static_cast<std::int32_t>(line.size()) + 2;
    ProgressStep(progress_);
  }

  // True at the end of the header.
  bool header(std::string_view word, std::string_view rest) {
    if (word == "}") return true;
    if (word == "SCALE") {
      // A scale of 0 or less has no meaning; the one before stays.
      const double s = TakeNumber(rest);
      // The second test refuses a scale so small that the division overflows.
      if (s > 0 && std::isfinite(1000 / s)) {
        // SCALE=1000 gives a factor of 1, SCALE=500 a factor of 2. The sign of scaleY_ is kept, as
        // an earlier INFO line may have turned it.
        scaleX_ = 1000 / s;
        scaleY_ = std::copysign(1000 / s, scaleY_);
      }
    } else if (word == "OFFSET") {
      offX_ = TakeNumber(rest);
      offY_ = TakeNumber(rest);
      offZ_ = TakeNumber(rest);
    } else if (word == "INFO") {
      if (TakeWord(rest) == "MGCAD") scaleY_ = -scaleY_;
    }
    return false;
  }

  void statement(std::string_view w, std::string_view rest) {
    // Each call eats one number from rest, so values have to be fetched in file order. Separate
    // declarators guarantee that; calls placed as arguments of one function would not.
    auto n = [&] { return TakeNumber(rest); };
    auto is = [&](std::initializer_list<std::string_view> words) {
      return std::find(words.begin(), words.end(), w) != words.end();
    };
    if (w == ">") {
      // The object number is read and dropped, since path records have no place for it.
      if (TakeWord(rest) == "OBJ") n();
    } else if (is({"GE", "GEU"})) {
      const double x = n(), y = n();
      point(kPathDraw, x, y, 0);
    } else if (w == "GEO") {
      const double x = n(), y = n();
      point(kPathMove, x, y, 0);
    } else if (is({"GR", "GRU", "GRO"})) {
      const double dx = n(), dy = n();
      // Relative steps build on cur_, which stays in file units; offset and scale are applied only
      // in append().
      point(w == "GRO" ? kPathMove : kPathDraw, cur_.x + dx, cur_.y + dy, 0);
    } else if (is({"GW", "GWU", "GWO"})) {
      // Polar step: a length and a direction in degrees from the current point. Length 10 at 90
      // degrees moves 10 along y.
      const double r = n(), a = n() * kDegree;
      point(w == "GWO" ? kPathMove : kPathDraw, cur_.x + r * std::cos(a), cur_.y + r * std::sin(a),
            0);
    } else if (is({"GD", "GDU", "GDO"})) {
      const double x = n(), y = n(), z = n();
      point(w == "GDO" ? kPathMove : kPathDraw3D, x, y, z);
    } else if (w == "EB") {
      startCurve(n());
    } else if (is({"KW", "KWP", "KWU"})) {
      const double r = n(), a = n(), s = n();
      // The file gives the direction of travel at the start, arc() wants the angle from the centre
      // to the start point. Counter-clockwise travel runs 90 degrees ahead of that angle, so a
      // direction of 90 means a start at angle 0.
      arc(r, (a - 90) * kDegree, s * kDegree);
    } else if (w == "KWN") {
      const double r = n(), a = n(), s = n();
      // Clockwise travel lags the start angle by 90 degrees, and the sweep turns negative: a
      // direction of 270 gives 360, the same as angle 0.
      arc(r, (a + 90) * kDegree, -s * kDegree);
    } else if (is({"KE", "KEP", "KEN"})) {
      const double xc = n(), yc = n(), xe = n(), ye = n();
      arcTo(xc, yc, xe, ye, w == "KEN");
    } else if (is({"KV", "KVN", "KVP"})) {
      const double r = n(), xc = n(), yc = n();
      // arc() starts at cur_, so the current point is first set to the place on the circle at
      // angle 0: centre (10, 5) with radius 2 starts at (12, 5).
      cur_.x = ToRecordFloat(xc + r);
      cur_.y = ToRecordFloat(yc);
      arc(r, 0, kTwoPi);
    } else if (w == "DF") {
      const auto pen = static_cast<int>(std::lround(Held(n(), 0, 50)));
      // The colour alone does not raise toolChanged_; like the values of MP, MV and MVZ it reaches
      // the file with the next header block that another statement brings about.
      tool_.ToolColor = static_cast<std::int16_t>(PenColorIndex(pen));
    } else if (w == "MAF") {
      tool_.PlungeDepth = static_cast<float>(Held(n(), 0, 1000));
      toolChanged_ = true;
    } else if (w == "MAS") {
      tool_.FlyHeight = static_cast<float>(Held(n(), 0, 1000));
      toolChanged_ = true;
    } else if (w == "MP") {
      tool_.PlungeDepth = 0.001f;
    } else if (w == "MV") {
      tool_.FeedXY = feed(n());
    } else if (w == "MVZ") {
      tool_.PlungeFeed = feed(n());
    } else if (w == "MVS") {
      tool_.SpindleSpeed = static_cast<float>(Held(n(), 0, 100000));
      toolChanged_ = true;
    } else if (w == "WZ") {
      station(n());
    } else if (w == "WV") {
      // station() also raises toolChanged_, so the values that follow need no flag of their own.
      station(n());
      tool_.FeedXY = feed(n());
      tool_.PlungeFeed = feed(n());
      tool_.SpindleSpeed = static_cast<float>(Held(n(), 0, 100000));
    } else if (w == "WD") {
      station(n());
      tool_.TipRadius = static_cast<float>(Held(n(), 0, 100));
      // The file holds the full tip angle, the tool record the half: 60 becomes 30. The limit of
      // 179 keeps the half below 90.
      tool_.FlankAngle = static_cast<float>(Held(n(), 0, 179) / 2);
    } else if (w != "ENDOBJ") {
      unknown(w, rest);
    }
  }

  // LogWriter divides by the same 0.06, so the two must change together. A value of 50 becomes 3,
  // and anything above about 333 is held at 20.
  static float feed(double v) { return static_cast<float>(Held(v * 0.06, 0, 20)); }

  void station(double v) {
    tool_.ChangeStation = static_cast<std::uint16_t>(std::lround(Held(v, 0, 999)));
    toolChanged_ = true;
  }

  void unknown(std::string_view word, std::string_view rest) {
    MessageAreaShowLine(0, std::string(word) + " " + std::string(rest), kColorWhite, kColorBlack);
    MessageAreaShowLine(1, "unbekannte Funktion!", kColorWhite, kColorBlack);
    Beep();
    // At the default of 50 ms the pauses of one reading add up to a second at most.
    if (unknowns_ < kPausedUnknowns) {
      ++unknowns_;
      SleepMs(NillRitzUnknownPauseMs);
    }
  }

  // A move or draw in file units: it becomes the current point and is
  // written, unless a curve is collecting its points.
  void point(std::uint8_t type, double x, double y, double z) {
    cur_ = PathRecord{type, ToRecordFloat(x), ToRecordFloat(y), ToRecordFloat(z)};
    if (curveWanted_ < 0) {
      append(cur_);
      return;
    }
    // The slot at index 0 is the point where the curve began. After EB 3 the third point brings
    // the count to 4, which exceeds 3 and completes the curve; with the limit of 7 the last index
    // used is 7.
    curve_[curveCount_++] = cur_;
    if (curveCount_ > curveWanted_) makeCurve();
  }

  // The curve buffer holds the first point and 7 more: a larger count is
  // held to 7, a negative one to 0.
  void startCurve(double count) {
    curveWanted_ = static_cast<int>(std::lround(Held(count, 0, 7)));
    curve_[0] = cur_;
    curveCount_ = 1;
    // With no points to wait for, no later call would finish the curve, so it is made at once from
    // the current point to itself.
    if (curveWanted_ == 0) {
      curve_[curveCount_++] = cur_;
      makeCurve();
    }
  }

  void makeCurve() {
    // The context is created for the first curve and kept for later ones; each curve starts from a
    // cleared one.
    if (!spline_) spline_ = std::make_unique<SplineContext>();
    *spline_ = SplineContext{};
    // Only the inner points are control points, the first and last go in together as the ends. For
    // EB 3 these are points 1 and 2, with 0 and 3 as ends.
    for (int i = 1; i + 1 < curveCount_; ++i) SplineAddControlPoint(*spline_, curve_[i]);
    SplineAddEndPoint(*spline_, curve_[0], curve_[curveCount_ - 1]);
    // From here on point() writes directly again instead of storing into the curve buffer.
    curveWanted_ = -1;
    const int count = std::clamp<int>(spline_->outCount, 0, kMaxCurveRecords);
    for (int i = 0; i < count; ++i) {
      // cur_ follows every record, so a relative statement after the curve continues from its end.
      cur_ = spline_->out[i];
      cur_.type = kPathDraw;
      append(cur_);
    }
  }

  // Draws an arc that begins at cur_. The angle a0 points from the centre to that start, and the
  // sign of sweep gives the direction, positive being counter-clockwise. An arc that is refused
  // leaves cur_ as it was.
  void arc(double r, double a0, double sweep) {
    // Written as a negated comparison so that a radius that is not a number is refused too.
    if (!(r >= 0.001) || !std::isfinite(a0) || !std::isfinite(sweep)) return;
    // The farthest point of a circle through cur_ lies one diameter away, hence twice the radius.
    if (!(std::fabs(double(cur_.x)) + 2 * r < kReach && std::fabs(double(cur_.y)) + 2 * r < kReach))
      return;
    std::int16_t count = 0;
    ArcToPathRecords(points_.data(), count, cur_.x, cur_.y, cur_.z, static_cast<float>(r),
                     static_cast<float>(r), static_cast<float>(a0), static_cast<float>(sweep));
    // The count indexes points_, so it is held to the buffer's range before use.
    count = std::clamp<std::int16_t>(count, 0, kMaxCurveRecords);
    for (int i = 0; i < count; ++i) {
      cur_ = points_[i];
      cur_.type = kPathDraw;
      append(cur_);
    }
  }

  void arcTo(double xc, double yc, double xe, double ye, bool counterClockwise) {
    // The radius comes from the end point; the start point contributes only its angle.
    const double r = std::hypot(xe - xc, ye - yc);
    if (!(r >= 0.001) || !(r < kReach)) return;
    float start = 0, end = 0;
    AngleOnCircle(start, cur_.x, cur_.y, ToRecordFloat(xc), static_cast<float>(r),
                  ToRecordFloat(yc));
    AngleOnCircle(end, ToRecordFloat(xe), ToRecordFloat(ye), ToRecordFloat(xc),
                  static_cast<float>(r), ToRecordFloat(yc));
    // A full turn is added in the wanted direction and taken off again if it was too much.
    // Counter-clockwise from 180 to 90 degrees gives -90 + 360 = 270, from 90 to 180 gives 450 and
    // then 90. Equal angles stay at exactly one turn, a full circle.
    double sweep = double(end) - start + (counterClockwise ? kTwoPi : -kTwoPi);
    if (sweep > kTwoPi) sweep -= kTwoPi;
    if (sweep < -kTwoPi) sweep += kTwoPi;
    arc(r, start, sweep);
  }

  // One record in file units, written with the offset and the scale; a
  // changed tool first gets its header block.
  void append(const PathRecord& p) {
    if (toolChanged_) {
      // The block before must be closed ahead of the new header, or two tool blocks would run into
      // each other.
      if (blockEndPending_) put(blockEnd_);
      PathHeaderBlock block;
      FillPathHeaderRecords(tool_.ChangeStation, tool_, block, 80.0f);
      for (int i = 0; i < kPathHeaderRecords; ++i) put(block.records[i]);
      // The filled block carries its end record right after the header records; it is kept until
      // the next tool or the end of the reading.
      blockEnd_ = block.records[kPathHeaderRecords];
      blockEndPending_ = true;
      toolChanged_ = false;
    }
    // The offset is added before scaling, and z is offset but not scaled. With OFFSET 5 and SCALE
    // 500, x = 10 becomes (10 + 5) * 2 = 30.
    const PathRecord r{p.type, ToRecordFloat((double(p.x) + offX_) * scaleX_),
                       ToRecordFloat((double(p.y) + offY_) * scaleY_),
                       ToRecordFloat(double(p.z) + offZ_)};
    put(r);
    DrawPathRecord(r);
  }

  void put(const PathRecord& r) {
    // Flushing before the store keeps the index below the block size.
    if (pending_ >= kDatBlockRecords) flush();
    PathBlockBuffer[pending_++] = r;
  }

  void flush() {
    if (pending_ == 0) return;
    std::int32_t done = 0;
    DatWrite(slot_, pending_, done);
    // A short write only sets the flag; run() stops after the current statement. The count is
    // cleared anyway, so what that statement still writes fits the buffer.
    if (done != pending_) failed_ = true;
    pending_ = 0;
  }

  TextFile& in_;
  std::int16_t slot_;
  std::int32_t pending_ = 0;
  std::int32_t progress_ = 0;
  bool failed_ = false;
  double scaleX_ = 1, scaleY_ = 1, offX_ = 0, offY_ = 0, offZ_ = 0;
  // The current point in file units, before offset and scale.
  PathRecord cur_{0, 0, 0, 0};
  int curveWanted_ = -1;  // below 0: no curve is collecting points
  int curveCount_ = 0;
  PathRecord curve_[8] = {};
  ToolRecord tool_{};
  bool toolChanged_ = false;
  bool blockEndPending_ = false;
  PathRecord blockEnd_{kPathBlockEnd, 0, 0, 0};
  int unknowns_ = 0;
  std::unique_ptr<SplineContext> spline_;
  std::vector<PathRecord> points_ = std::vector<PathRecord>(kMaxCurveRecords + 1);
};

// The writer's 5000-byte buffer; a failed write stops every further one.
class LogOutput : public TextBlockOutput {
 public:
  explicit LogOutput(FileRec& f) : TextBlockOutput(f, 5000) {}
  void line(std::string_view text) { addLine(text); }
};

// Turns records into lines one by one, so they must arrive in file order. It remembers the last
// point and its type to drop repeated draws, and whether an object is open.
class LogWriter {
 public:
  explicit LogWriter(LogOutput& out) : out_(out) {}

  void header(const PathBounds& box) {
    for (const char* text :
         {">\tKOPF", "{", "Nill & Ritz Gravursysteme, LOG-Format", "NR-LOGO", "V=3.0", "INFO=PELO"})
      out_.line(text);
    // Lower left corner, upper right corner, then the width: a box from (0, 0) to (100, 50) gives
    // 0, 0, 100, 50, 100.
    line_ = "SIZE=" + LogNumberText(box.min.x);
    for (double v :
         {double(box.min.y), double(box.max.x), double(box.max.y), double(box.max.x) - box.min.x})
      value(v);
    out_.line(line_);
    for (const char* text : {"SCALE=1000", "OFFSET=0,0,0", "}"}) out_.line(text);
  }

  // Writes what a tool header record brings; false for every other record.
  bool toolPart(ToolHeaderPart part) {
    switch (part) {
      case ToolHeaderPart::None:
        return false;
      case ToolHeaderPart::Shape:
        // Opening the object here puts the tool lines that follow inside it, ahead of its first
        // move.
        openObject();
        break;
      case ToolHeaderPart::Colour:
        out_.line("DF\t" + std::to_string(tool_.ToolColor));
        break;
      case ToolHeaderPart::Plunge:
        write("MVZ", {tool_.PlungeFeed / 0.06});
        break;
      case ToolHeaderPart::Cutting:
        write("MV", {tool_.FeedXY / 0.06});
        write("MAF", {tool_.PlungeDepth});
        write("MAS", {tool_.FlyHeight});
        break;
      case ToolHeaderPart::Machine:
        write("MVS", {tool_.SpindleSpeed});
        write("WD", {double(tool_.ChangeStation), tool_.TipRadius, 2 * double(tool_.FlankAngle)});
        break;
      case ToolHeaderPart::NameStart:
      case ToolHeaderPart::NameRest:
        return true;
    }
    // Forgetting the last type makes the next draw come out even if it repeats the last point.
    lastType_ = 0;
    return true;
  }

  void record(const PathRecord& r) {
    // Header records must be taken out first; they only fill tool_ and carry no path point.
    if (toolPart(HeaderRecordToTool(r, tool_))) return;
    switch (r.type) {
      case kPathBlockEnd:
      case kPathPen:
        endObject();
        lastType_ = 0;
        break;
      case kPathNcApproach:
        lastType_ = 0;
        break;
      case kPathDraw:
        // Only a draw after another draw can be dropped. A draw onto the point of the move before
        // it is written, so a single dot survives.
        if (!(lastType_ == kPathDraw && near(r.x, last_.x) && near(r.y, last_.y)))
          write("GE", {r.x, r.y});
        last_ = r;
        lastType_ = kPathDraw;
        break;
      case kPathMove:
        openObject();
        write("GEO", {r.x, r.y});
        last_ = r;
        lastType_ = kPathMove;
        break;
      case kPathDraw3D:
        if (!(lastType_ == kPathDraw3D && near(r.x, last_.x) && near(r.y, last_.y) &&
              near(r.z, last_.z)))
          write("GD", {r.x, r.y, r.z});
        last_ = r;
        lastType_ = kPathDraw3D;
        break;
      case kPathArc:
        arc(r);
        break;
      default:
        break;
    }
  }

  void endObject() {
    // Makes the call harmless when nothing is open, as at the end of a file whose last block was
    // already closed.
    if (!open_) return;
    out_.line("ENDOBJ");
    open_ = false;
    ++objects_;
  }

 private:
  static bool near(float a, float b) { return std::fabs(double(a) - b) <= 0.001; }

  void value(double v) {
    line_ += '\t';
    line_ += LogNumberText(v);
  }

  void write(const char* keyword, std::initializer_list<double> values) {
    line_ = keyword;
    for (double v : values) value(v);
    out_.line(line_);
  }

  void openObject() {
    if (open_) return;
    out_.line(">\tOBJ=" + std::to_string(objects_));
    open_ = true;
  }

  // An arc record holds the radius, the start angle and the sweep.
  void arc(const PathRecord& r) {
    double start = r.y;
    const double sweep = r.z;
    // A start of -90 degrees becomes 270. Exactly minus one turn comes out as a full turn here,
    // which the next line brings back to 0.
    if (std::isfinite(start) && start < 0) start = std::fmod(start, kTwoPi) + kTwoPi;
    if (start >= kTwoPi) start -= kTwoPi;
    const bool ccw = sweep > 0;
    // The direction of the tangent at the start, in [0, 360].
    double tangent = start / kDegree + (ccw ? 90 : -90);
    // A start at angle 0 gives 90 counter-clockwise, and -90 clockwise, which is written as 270.
    if (tangent < 0) tangent += 360;
    if (tangent > 360) tangent -= 360;
    write(ccw ? "KWP" : "KWN", {r.x, tangent, std::fabs(sweep) / kDegree});
    float x = 0, y = 0;
    // The record holds no end point, so it is computed: the next arc starts there, and a draw to
    // that same point is then dropped as a repeat.
    ArcStepPoint(x, y, last_.x, last_.y, r.x, static_cast<float>(start), r.z);
    last_ = PathRecord{kPathDraw, x, y, 0};
    lastType_ = kPathDraw;
  }

  LogOutput& out_;
  std::string line_;
  PathRecord last_{0, 0, 0, 0};
  std::uint8_t lastType_ = 0;
  int objects_ = 0;
  bool open_ = false;
  ToolRecord tool_{};  // the header records read so far
};

}  // namespace

std::string LogNumberText(double value) {
  const double thousandths = std::round(value * 1000.0);
  char text[64];
  // Larger values go through printf, and so does not-a-number, because the comparison is negated.
  // Below the limit the thousandths fit the integer and the digit buffer.
  if (!(std::fabs(thousandths) < 1e15)) {
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s(text);
    // Text without a point, such as "inf", must not lose any characters.
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  // What "%.3f" prints with the trailing zeros dropped, without printf.
  auto q = static_cast<unsigned long long>(std::fabs(thousandths));
  std::size_t len = 0;
  char digits[24];
  std::size_t n = 0;
  // Digits come out lowest first, at least four of them: three decimals and one before the point.
  // 0.005 gives 5, 0, 0, 0 and is written as "0.005".
  do {
    digits[n++] = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q > 0 || n < 4);
  // -0.0001 rounds to zero thousandths and is written as "0", not "-0".
  if (std::signbit(value) && thousandths != 0) text[len++] = '-';
  while (n > 3) text[len++] = digits[--n];
  std::size_t decimals = 3;
  while (decimals > 0 && digits[3 - decimals] == '0') --decimals;
  if (decimals > 0) {
    text[len++] = '.';
    for (std::size_t i = 0; i < decimals; ++i) text[len++] = digits[2 - i];
  }
  return std::string(text, len);
}

namespace {

// Whether a line holds a number the reader would read as a different one:
// an exponent ("1e30" is read as 1 and 30 otherwise), or "nan" or "inf"
// where a number stands.
bool LineHasUnsoundNumber(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A digit before and a digit or sign after the letter mark an exponent, so "5E-3" is caught
    // while keywords such as "GE" pass.
    if ((c == 'e' || c == 'E') && i > 0 && line[i - 1] >= '0' && line[i - 1] <= '9' &&
        i + 1 < line.size() && (IsNumberChar(line[i + 1]) && line[i + 1] != '.'))
      return true;
    const bool wordStart =
        i == 0 || line[i - 1] == ' ' || line[i - 1] == ',' || line[i - 1] == '\t';
    if (wordStart && i + 3 <= line.size()) {
      std::string w(line.substr(i, 3));
      for (char& ch : w) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // The word must end after three letters, otherwise the header keyword INFO would count as
      // "inf".
      const bool wordEnd =
          i + 3 == line.size() || !std::isalnum(static_cast<unsigned char>(line[i + 3]));
      if ((w == "nan" || w == "inf") && wordEnd) return true;
    }
  }
  return false;
}

}  // namespace

bool ReadNillRitzLog(const std::string& source, const std::string& target) {
  if (!ImportSourceReadable(source)) return false;
  // A file whose numbers are damaged is refused before the target is
  // touched.
  {
    TextFile check;
    FileAssign(check, source);
    if (FileResetText(check)) {
      std::string line;
      bool sound = true;
      while (sound && !SysEof(check)) {
        FileReadLn(check, line, 255);
        sound = !LineHasUnsoundNumber(line);
      }
      FileClose(check);
      if (!sound) {
        ShowMessageBox(DamagedFileMessage("LOG-Datei", kUnsoundCoordinateReason));
        return false;
      }
    }
  }
  std::int32_t size = 0;
  {
    FileRec sized;
    FileAssign(sized, source);
    FileReset(sized, 1, 0);
    // A source that does not open returns true with the target untouched; false is kept for damage
    // and for trouble with the target.
    if (!sized.isOpen()) return true;
    size = FileSizeChecked(sized);
    FileClose(sized);
  }
  TextFile in;
  FileAssign(in, source);
  if (!FileResetText(in)) return true;
  std::int16_t slot = 0;
  DatOpen(target, kDatPathOpen, slot);
  if (slot == 0) {
    FileClose(in);
    return false;
  }
  // New records go behind what the target already holds.
  DatSeekEnd(slot);
  DatBuffers(kDatPathOpen, true);
  ProgressStart(size);
  SetDrawMode(kRopCopyPen, PenColorIndex(CurrentLayer));
  const bool ok = LogReader(in, slot).run();
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
  FileClose(in);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
  return ok;
}

bool WriteNillRitzLog(const std::string& output, const std::string& source) {
  PathBounds box{};
  GetElementFileBox(source, false, box);
  const std::string exported = FitArcsForExport(source, static_cast<float>(kTwoPi));
  std::int16_t slot = 0;
  // The records come from the path that the arc fitting returned, while the box was measured on
  // the source itself.
  DatOpen(exported, kDatPathOpen, slot, 0);
  // A source that cannot be read is no LOG file: the export failed.
  if (slot == 0) return false;
  FileRec file;
  FileAssign(file, output);
  FileRewriteReplacing(file, 1);
  if (!file.isOpen()) {
    DatClose(slot);
    return false;
  }
  DatBuffers(kDatPathOpen, true);
  ProgressStart(FileSizeChecked(DatSlotFile(slot)) / static_cast<std::int32_t>(sizeof(PathRecord)));
  LogOutput out(file);
  LogWriter w(out);
  w.header(box);
  ForEachSlotBlock(slot,
                   [&](const PathRecord* records, std::int32_t n) {
                     for (std::int32_t i = 0; i < n; ++i) w.record(records[i]);
                     // Ends the walk at the first failed write.
                     return !out.failed();
                   },
                   {true, false});
  // The last object may still be open; its closing line has to be added before the flush.
  w.endObject();
  out.flush();
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
  // Tested after the flush, since the last buffer may be the one that fails. A failed output is
  // abandoned instead of closed.
  if (out.failed()) {
    SysAbandon(file);
    return false;
  }
  return FileCloseSucceeded(file);
}

}  // namespace pelo
