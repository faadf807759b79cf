/*
 * Runs a plotter program given as text lines and stores the resulting moves, draws and pen changes
 * as a path file. ReadSorLines cuts the file into lines, the Interpreter notes where each PR
 * section begins and then runs MAIN, and WriteTarget writes the collected records in blocks.
 * Statements work on a shared pen state: the current and previous point, a held-back move and a
 * waiting corner radius. CALL runs another section and afterwards transforms the records it added.
 * The first pass, the statements and the limits share one error code, and records made before an
 * error are still written.
 */
#include "formats/sor_program.h"

#include "platform/disk_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/plane_geometry.h"

namespace pelo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDegToRad = kPi / 180;

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.';
}
bool IsNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Coordinates are computed in double; a value beyond the float range lands
// as the largest float of its sign instead of an undefined conversion.
float ToFloat(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return std::isnan(v) ? std::numeric_limits<float>::quiet_NaN()
                       : static_cast<float>(std::clamp(v, -kMax, kMax));
}

// The angle of (px, py) about a centre, 0 .. 2 pi, as the machines compute
// it (the 1.00001 keeps the root away from 0 at the poles).
double PolarAngle(double px, double py, double cx, double cy, double r) {
  // This is the arccosine of f written with an arctangent, which covers only the upper half;
  // points below the centre are mirrored. For (0, -1) about (0, 0) with r = 1, f is 0, a is pi/2
  // and the result 3 pi/2.
  const double f = (px - cx) / r;
  double a = kPi / 2 - std::atan(f / std::sqrt(std::fabs(1.00001 - f * f)));
  if (py < cy) a = kTwoPi - a;
  return a;
}

// One statement line: the keyword and the read position of its arguments.
class Line {
 public:
  // The keyword ends at the first blank and is compared in capitals, at most 9 characters of it;
  // reading goes on after the full word. A line that begins with a blank has an empty keyword,
  // which statement passes over.
  explicit Line(const std::string& text) : text_(text.substr(0, kSorLineChars)) {
    std::size_t p = 0;
    while (p < text_.size() && text_[p] != ' ') ++p;
    keyword_ = text_.substr(0, std::min<std::size_t>(p, 9));
    for (char& c : keyword_)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    pos_ = p;
    end_ = text_.size();
  }
  const std::string& keyword() const { return keyword_; }

  // Error 6 when no number is left, 7 when the run does not convert.
  double number(std::int16_t& error) {
    // Whatever cannot belong to a number separates arguments. A semicolon moves end_ back for
    // good, so later reads on this line find nothing behind it.
    while (pos_ < end_ && !IsNumberChar(text_[pos_])) {
      if (text_[pos_] == ';')
        end_ = pos_;
      else
        ++pos_;
    }
    const std::size_t start = pos_;
    while (pos_ < end_ && IsNumberChar(text_[pos_])) ++pos_;
    if (start == pos_) {
      // The first error is kept, so a caller can read all its arguments in a row and test once.
      if (error == kSorOk) error = kSorNoNumber;
      return 0;
    }
    std::string run = text_.substr(start, pos_ - start);
    // One decimal comma is accepted: "3,5" becomes 3.5. With "1,2,3" the second comma stays, the
    // conversion stops there and the run is a bad number.
    const std::size_t comma = run.find(',');
    if (comma != std::string::npos) run[comma] = '.';
    const char* first = run.data();
    const char* last = first + run.size();
    // from_chars takes a minus sign but no plus, so the plus is skipped by hand.
    if (*first == '+') ++first;
    double v = 0;
    const auto res = std::from_chars(first, last, v, std::chars_format::fixed);
    if (first == last || res.ec != std::errc() || res.ptr != last || !std::isfinite(v) ||
        std::fabs(v) > std::numeric_limits<float>::max()) {
      if (error == kSorOk) error = kSorBadNumber;
      return 0;
    }
    return v;
  }

  std::string name(std::size_t maxChars) {
    while (pos_ < end_ && text_[pos_] == ' ') ++pos_;
    const std::size_t start = pos_;
    while (pos_ < end_ && IsNameChar(text_[pos_])) ++pos_;
    // An over-long name is read to its end and only then cut, so its tail is not taken for the
    // next argument.
    std::string n = text_.substr(start, pos_ - start);
    if (pos_ < end_ && text_[pos_] == ';') end_ = pos_;
    if (n.size() > maxChars) n.resize(maxChars);
    return n;
  }

  // The next character that is no blank; 0 when the line has none left.
  char sign() {
    while (pos_ < end_ && text_[pos_] == ' ') ++pos_;
    return pos_ < end_ ? text_[pos_++] : '\0';
  }

 private:
  std::string text_;
  std::string keyword_;
  std::size_t pos_ = 0, end_ = 0;
};

// A PR section by its name and the index of its PR line; running it starts on that line, which
// does nothing as a statement.
struct Section {
  std::string name;
  std::size_t line = 0;
};

// One run of a program. The lines, limits and result are held by reference and must outlive it;
// records, unknown keywords and the error go straight into the result.
class Interpreter {
 public:
  Interpreter(const std::vector<std::string>& lines, const SorRunLimits& limits,
              SorRunResult& result)
      : lines_(lines),
        limits_(limits),
        out_(result.records),
        unknown_(result.unknownKeywords),
        error_(result.error),
        started_(std::chrono::steady_clock::now()) {}

  void run() {
    firstPass();
    if (sections_[0].name != "MAIN") {
      error_ = kSorNoMain;
      return;
    }
    // An error left by the first pass needs no test here, because runSection asks step before the
    // first statement.
    runSection(sections_[0].line, 0);
  }

 private:
  void firstPass() {
    // Slot 0 is reserved for MAIN wherever it stands in the file, so called sections begin at 1
    // and call can use 0 for "not found".
    sections_.resize(1);
    bool open = false;
    for (std::size_t i = 0; i < lines_.size() && error_ == kSorOk; ++i) {
      Line line(lines_[i]);
      if (line.keyword() == "PR") {
        if (open) {
          // A PR before the END of the section above it is an error.
          error_ = kSorNestedPr;
        } else if (sections_.size() >= kSorSectionSlots) {
          error_ = kSorTooManySubs;
        } else {
          open = true;
          const std::string name = line.name(8);
          if (name == "MAIN")
            sections_[0] = {name, i};
          else
            sections_.push_back({name, i});
        }
      } else if (line.keyword() == "END") {
        open = false;
      }
      if (error_ == kSorOk && limits_.checkEsc && CheckEscAbort()) error_ = kSorStopped;
    }
  }

  // True while the run may go on; sets the limit errors.
  bool step() {
    if (error_ != kSorOk) return false;
    // Steps are counted over all sections and repeats together, which also ends programs that call
    // themselves many times over.
    if (++steps_ > limits_.maxSteps) {
      error_ = kSorStepLimit;
      return false;
    }
    // The clock is read once in 256 steps; a maxTime of 0 means no time limit.
    if (limits_.maxTime.count() > 0 && (steps_ & 255) == 0 &&
        std::chrono::steady_clock::now() - started_ > limits_.maxTime) {
      error_ = kSorTimeLimit;
      return false;
    }
    return true;
  }

  void runSection(std::size_t first, int depth) {
    // A waiting corner radius belongs to its section: the called one starts without, and the
    // caller gets its own back.
    const double keptRadius = radius_;
    radius_ = 0;
    previous_.type = 0;
    for (std::size_t i = first; i < lines_.size() && step(); ++i) {
      Line line(lines_[i]);
      if (statement(line, depth)) break;
      if (error_ == kSorOk && limits_.checkEsc && CheckEscAbort()) error_ = kSorStopped;
    }
    radius_ = keptRadius;
  }

  void write(const PathRecord& r) {
    // After a failed rounding the draw that asked for the corner is still written; step then ends
    // the run before the next statement.
    if (error_ != kSorOk && error_ != kSorRounding) return;
    if (out_.size() >= limits_.maxRecords) {
      error_ = kSorRecordLimit;
      return;
    }
    out_.push_back(r);
  }

  // Moves are held back until something is drawn or the pen changes, so of several moves in a row
  // only the last is written: M 0 0, M 5 5, D 9 9 gives one move to (5, 5). A move with nothing
  // after it leaves no record.
  void writePendingMove() {
    if (!pendingMove_) return;
    pendingMove_ = false;
    write({kPathMove, lastMove_.x, lastMove_.y, 0});
  }

  void moveTo(double x, double y) {
    const auto fx = ToFloat(x), fy = ToFloat(y);
    if (lastMove_.type == kPathMove && lastMove_.x == fx && lastMove_.y == fy) return;
    lastMove_ = {kPathMove, fx, fy, 0};
    pendingMove_ = true;
    previous_ = current_;
    current_ = lastMove_;
    // Moving away cancels a radius that was waiting for the next draw.
    radius_ = 0;
  }

  // A corner can only be rounded once the line after it is known, so the radius set by R waits
  // until here: previous_ is then the start of the first leg, current_ the corner and (x, y) the
  // end of the second leg.
  void drawTo(double x, double y) {
    if (radius_ > 0) roundCorner(x, y);
    if (error_ != kSorOk && error_ != kSorRounding) return;
    writePendingMove();
    const PathRecord r{kPathDraw, ToFloat(x), ToFloat(y), 0};
    write(r);
    previous_ = current_;
    current_ = r;
  }

  // Replaces the draw to the corner by a draw to the tangent point and an arc; drawTo adds the
  // rest of the second leg. For (0, 0), (10, 0), (10, 10) and radius 2 the turn is 90 degrees and
  // the tangent length 2, so the draw ends at (8, 0) and the arc at (10, 2).
  void roundCorner(double x2, double y2) {
    const double r = radius_;
    radius_ = 0;
    if (!out_.empty()) out_.pop_back();
    const double x0 = previous_.x, y0 = previous_.y, x1 = current_.x, y1 = current_.y;
    const double ax = x1 - x0, ay = y1 - y0, bx = x2 - x1, by = y2 - y1;
    const auto reaches = [](double dx, double dy) {
      return std::fabs(dx) >= 0.05 || std::fabs(dy) >= 0.05;
    };
    const double t1 = std::atan2(ay, ax), t2 = std::atan2(by, bx);
    double t = t2 - t1;
    // The turn is brought into -pi..pi, so that the arc goes the short way round.
    if (t > kPi) t -= kTwoPi;
    if (t < -kPi) t += kTwoPi;
    const double tangent = r * std::fabs(std::tan(t / 2));
    const double lenA = std::hypot(ax, ay), lenB = std::hypot(bx, by);
    // Each leg and the line between their ends must span 0.05 in x or y, the turn must stay 0.01
    // short of a reversal, and the tangent length must fit on both legs. The negated comparisons
    // also refuse values that are not numbers.
    if (!reaches(ax, ay) || !reaches(bx, by) || !reaches(x2 - x0, y2 - y0) ||
        !(std::fabs(t) <= 3.1315926535897932385) || !(tangent <= lenA) || !(tangent <= lenB)) {
      error_ = kSorRounding;
      return;
    }
    const double tx = x1 - ax / lenA * tangent, ty = y1 - ay / lenA * tangent;
    writePendingMove();
    write({kPathDraw, ToFloat(tx), ToFloat(ty), 0});
    const bool left = ax * (y2 - y0) - ay * (x2 - x0) > 0;
    std::array<PathRecord, kMaxCurveRecords> arc{};
    std::int16_t count = 0;
    // The start angle is seen from the arc's centre, a quarter turn to the right of the first leg
    // for a left turn and to the left for a right turn.
    ArcToPathRecords(arc.data(), count, ToFloat(tx), ToFloat(ty), 0, ToFloat(r), ToFloat(r),
                     ToFloat(left ? t1 - kPi / 2 : t1 + kPi / 2), ToFloat(t));
    PathRecord last{kPathDraw, ToFloat(tx), ToFloat(ty), 0};
    for (int k = 0; k < std::clamp<int>(count, 0, kMaxCurveRecords); ++k) {
      write(arc[k]);
      previous_ = last;
      last = arc[k];
    }
    // The pen now stands at the arc's end, or at the tangent point when the arc gave no records,
    // and drawTo goes on from there.
    current_ = last;
  }

  // Centre, radius, start angle and sweep in degrees.
  void arc(double cx, double cy, double r, double startDeg, double sweepDeg) {
    const double a = startDeg * kDegToRad, s = sweepDeg * kDegToRad;
    // Only a full circle moves to its start point; any other arc is drawn on from where the pen
    // stands.
    if (std::fabs(sweepDeg) == 360) moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
    // Points per radian, growing with the radius within the two limits.
    double density = r / 8 * ArcSmoothness;
    density = std::isnan(density) ? ArcPointsMin
                                  : std::clamp<double>(density, ArcPointsMin, ArcPointsMax);
    const double m = s * density;
    const auto point = [&](double phi) { drawTo(cx + r * std::cos(phi), cy + r * std::sin(phi)); };
    if (std::fabs(m) > 2) {
      // With a density of 10 a half circle gives m = 31.4 and 31 steps: points at 0.1 to 3.0
      // radians, then the end point. An arc of two steps or fewer gets just its middle and its
      // end.
      const double steps = std::round(std::fabs(m));
      const double dir = s < 0 ? -1 : 1;
      // The record limit ends an arc of an absurd sweep.
      for (double k = 1; k < steps && error_ == kSorOk; ++k) point(a + dir * k / density);
    } else {
      point(a + s / 2);
    }
    // The end is computed from the sweep itself, not from the last step, so rounding the step
    // count does not shift it.
    if (error_ == kSorOk) point(a + s);
  }

  // Callers add or take off a full turn to force the sense, so one correction is enough: from 10
  // to 350 degrees, 340 + 360 = 700 becomes 340. Exactly one turn stays, so equal angles give a
  // full circle.
  static double BringIntoTurn(double sweep) {
    if (sweep > kTwoPi) sweep -= kTwoPi;
    if (sweep < -kTwoPi) sweep += kTwoPi;
    return sweep;
  }

  void threePointArc(double x1, double y1, double x2, double y2, double x3, double y3) {
    // The bisector form needs P1 off the height of P2 and P3; a few raises
    // do it unless the float cannot tell 0.001 at that height.
    for (int k = 0; k < 4 && (ToFloat(y2 - y1) == 0 || ToFloat(y3 - y1) == 0); ++k)
      y1 = ToFloat(y1 + 0.001);
    // Centre and radius come from the two chords that leave P1. Points on one line make det 0, and
    // nothing is drawn.
    const double ux = x2 - x1, uy = y2 - y1, vx = x3 - x1, vy = y3 - y1;
    const double det = 2 * (ux * vy - vx * uy);
    if (det == 0 || uy == 0 || vy == 0) return;
    const double u2 = ux * ux + uy * uy, v2 = vx * vx + vy * vy;
    const double cx = x1 + (vy * u2 - uy * v2) / det;
    const double cy = y1 + (ux * v2 - vx * u2) / det;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    const double r = std::hypot(x1 - cx, y1 - cy);
    const double start = PolarAngle(x1, y1, cx, cy, r), end = PolarAngle(x3, y3, cx, cy, r);
    // The sign of the cross product tells on which side P3 lies, and so the sense that passes
    // through P2. For (1, 0), (0, 1), (0, -1) it is 2, and the sweep is about 270 degrees.
    const double sweep =
        BringIntoTurn(ux * vy - uy * vx > 0 ? end - start + kTwoPi : end - start - kTwoPi);
    if (current_.x != ToFloat(x1) || current_.y != ToFloat(y1)) moveTo(x1, y1);
    arc(cx, cy, r, start / kDegToRad, sweep / kDegToRad);
  }

  void call(Line& line, int depth) {
    // Records from this index on belong to the call and are transformed after each repeat.
    std::size_t start = out_.size();
    const std::string name = line.name(8);
    std::size_t entry = 0;
    for (std::size_t k = 1; k < sections_.size() && entry == 0; ++k)
      if (sections_[k].name == name) entry = k;
    // In order: scale, factor on the scale per repeat, angle in degrees, and angle added per
    // repeat; then the mirror letters and the number of extra repeats.
    double s = line.number(error_), f = line.number(error_), a = line.number(error_),
           d = line.number(error_);
    const std::string flags = line.name(3);
    const double n = line.number(error_);
    // Missing arguments count as 0, so a bare CALL with a name runs once, unscaled and unturned,
    // because the next lines turn a scale of 0 into 1. A number that does not convert remains an
    // error.
    if (error_ == kSorNoNumber) error_ = kSorOk;
    if (s < 0.0001 || s > 10000) s = 1;
    if (f < 0.0001 || f > 10000) f = 1;
    PathRecord origin = current_;
    // A name without a section is passed over without an error.
    if (error_ != kSorOk || entry == 0) return;
    // The argument counts extra runs: 2 runs the section three times, and a negative whole number
    // not at all.
    const double count = std::round(n) + 1;
    if (count > kSorMaxRepeat) {
      error_ = kSorRepeatCount;
      return;
    }
    // Bounds the nesting, so a section that calls itself ends with an error instead of exhausting
    // the stack.
    if (depth + 1 > kSorMaxCallDepth) {
      error_ = kSorCallDepth;
      return;
    }
    const bool mirrorX = flags.find('X') != std::string::npos;
    const bool mirrorY = flags.find('Y') != std::string::npos;
    for (double rep = 0; rep < count && error_ == kSorOk; ++rep) {
      runSection(sections_[entry].line, depth + 1);
      const double c = std::cos(a * kDegToRad), sn = std::sin(a * kDegToRad);
      // Scale, turn, mirror, then shift to the origin. With scale 2, 90 degrees and origin (10,
      // 10), (1, 0) becomes (2, 0), (0, 2) and (10, 12); with the Y flag it ends at (10, 8). z is
      // left alone.
      const auto transform = [&](PathRecord& r) {
        double x = r.x * s, y = r.y * s;
        const double rx = x * c - y * sn, ry = x * sn + y * c;
        x = mirrorX ? -rx : rx;
        y = mirrorY ? -ry : ry;
        r.x = ToFloat(x + origin.x);
        r.y = ToFloat(y + origin.y);
      };
      // Pen records carry their number in x and must not be transformed. Records of inner calls
      // lie in this range too and so take on the outer transform on top of their own.
      for (std::size_t k = start; k < out_.size(); ++k)
        if (out_[k].type == kPathDraw || out_[k].type == kPathMove || out_[k].type == kPathDraw3D)
          transform(out_[k]);
      transform(current_);
      // The next repeat starts where this one ended, with its own scale and angle: scale 1 and
      // factor 0.5 give 1, 0.5, 0.25.
      origin = current_;
      start = out_.size();
      s *= f;
      a += d;
    }
    current_ = origin;
  }

  void unknown(const std::string& keyword) {
    // Comment lines are not reported; other unknown keywords are collected and the run goes on.
    if (keyword.empty() || keyword[0] == ';') return;
    unknown_ += keyword + ' ';
    if (unknown_.size() > kSorUnknownChars) unknown_.resize(kSorUnknownChars);
  }

  // Carries out one statement; true when it ends the section.
  bool statement(Line& line, int depth) {
    const std::string& k = line.keyword();
    std::int16_t& e = error_;
    if (k == "END") return true;
    if (k == "PR" || k == "RA" || k == "RE" || k.empty()) return false;
    if (k == "M" || k == "MR" || k == "D" || k == "DR" || k == "PIK") {
      double x = line.number(e), y = line.number(e);
      // Tested after all arguments are read, so an incomplete statement draws nothing.
      if (e != kSorOk) return false;
      if (k == "MR" || k == "DR") x += current_.x, y += current_.y;
      // PIK moves to a point and draws to the same point, which leaves a dot.
      if (k[0] == 'M' || k == "PIK") moveTo(x, y);
      if (k[0] == 'D' || k == "PIK") drawTo(x, y);
    } else if (k == "D3A") {
      const double x = line.number(e), y = line.number(e), z = line.number(e);
      if (e != kSorOk) return false;
      writePendingMove();
      // The program's z has the opposite sign of the record's.
      const PathRecord r{kPathDraw3D, ToFloat(x), ToFloat(y), ToFloat(-z)};
      write(r);
      previous_ = current_;
      current_ = r;
      radius_ = 0;
    } else if (k == "R") {
      const double r = line.number(e);
      // Only noted here; the next drawTo uses it, and 0 or less means no rounding.
      if (e == kSorOk) radius_ = r;
    } else if (k == "O") {
      const double xc = line.number(e), yc = line.number(e), r = line.number(e),
                   xe = line.number(e), ye = line.number(e);
      if (e != kSorOk) return false;
      const char sign = line.sign();
      const double start = PolarAngle(current_.x, current_.y, xc, yc, r);
      const double end = PolarAngle(xe, ye, xc, yc, r);
      // A plus sign asks for a positive sweep, any other character for a negative one.
      const double sweep = BringIntoTurn(sign == '+' ? end - start + kTwoPi : end - start - kTwoPi);
      arc(xc, yc, r, start / kDegToRad, sweep / kDegToRad);
      if (sign == '\0' && e == kSorOk) e = kSorStopped;
    } else if (k == "OB" || k == "OBM") {
      const double a = line.number(e), s = line.number(e), r = line.number(e);
      double cx = 0, cy = 0;
      if (k == "OBM") {
        cx = line.number(e);
        cy = line.number(e);
      } else {
        // The centre is placed so that the start angle falls on the pen: at (10, 0) with radius 10
        // and angle 0 it is (0, 0).
        cx = current_.x - r * std::cos(a * kDegToRad);
        cy = current_.y - r * std::sin(a * kDegToRad);
      }
      if (e != kSorOk) return false;
      arc(cx, cy, r, a, s);
    } else if (k == "OK") {
      const double r = line.number(e);
      if (e != kSorOk) return false;
      const double cx = current_.x, cy = current_.y;
      // The pen's place is the centre; afterwards the pen stands on the circle, at its rightmost
      // point.
      moveTo(cx + r, cy);
      arc(cx, cy, r, 0, 360);
    } else if (k == "OP") {
      double v[6];
      for (double& x : v) x = line.number(e);
      if (e != kSorOk) return false;
      threePointArc(v[0], v[1], v[2], v[3], v[4], v[5]);
    } else if (k == "RQ" || k == "RQA") {
      double v[4];
      for (double& x : v) x = line.number(e);
      if (e != kSorOk) return false;
      const double x1 = v[0], y1 = v[1];
      // RQ gives width and height, RQA the opposite corner: RQ 1 2 10 5 reaches (11, 7).
      const double x2 = k == "RQ" ? v[0] + v[2] : v[2], y2 = k == "RQ" ? v[1] + v[3] : v[3];
      moveTo(x1, y1);
      drawTo(x2, y1);
      drawTo(x2, y2);
      drawTo(x1, y2);
      drawTo(x1, y1);
    } else if (k == "WZ") {
      const double n = line.number(e);
      if (e != kSorOk) return false;
      // The waiting move is written first, so that it keeps its place before the pen change.
      writePendingMove();
      write({kPathPen, ToFloat(std::round(n)), 0, 0});
    } else if (k == "CALL") {
      call(line, depth);
    } else {
      unknown(k);
    }
    return false;
  }

  const std::vector<std::string>& lines_;
  const SorRunLimits& limits_;
  std::vector<PathRecord>& out_;
  std::string& unknown_;
  std::int16_t& error_;
  std::chrono::steady_clock::time_point started_;
  std::vector<Section> sections_;
  std::int64_t steps_ = 0;
  PathRecord current_{0, 0, 0, 0}, previous_{0, 0, 0, 0}, lastMove_{0, 0, 0, 0};
  bool pendingMove_ = false;
  double radius_ = 0;
};

}  // namespace

SorRunLimits SorPreviewLimits() {
  // A program that hits one of these limits keeps the records made so far, so a preview still gets
  // its beginning.
  SorRunLimits l;
  l.maxRecords = 50'000;
  l.maxSteps = 1'000'000;
  l.maxTime = std::chrono::milliseconds(1500);
  l.checkEsc = false;
  return l;
}

SorRunResult RunSorProgram(const std::vector<std::string>& lines, const SorRunLimits& limits) {
  SorRunResult result;
  Interpreter(lines, limits, result).run();
  return result;
}

namespace {

// The program lines of the file, each cut to its counted characters while
// reading, so that no line length or file size costs more memory than the
// line limit allows. 0 read, 1 unreadable, 2 too many lines.
int ReadSorLines(const std::string& name, std::vector<std::string>& lines) {
  FileRec in;
  FileAssign(in, name);
  FileReset(in, 1, 0);
  if (!in.isOpen()) return 1;
  // 65535 is the largest count the 16-bit block read can take.
  std::vector<char> block(65535);
  std::string line;
  bool cr = false, tooLong = false, any = false;
  const auto endLine = [&] {
    if (lines.size() >= kSorMaxLines)
      tooLong = true;
    else
      lines.push_back(line);
    line.clear();
    cr = false;
    any = false;
  };
  for (bool atEnd = false; !atEnd && !tooLong;) {
    std::uint16_t got = 0;
    FileBlockRead(in, block.data(), static_cast<std::uint16_t>(block.size()), got);
    // A short block ends the loop, whether the file is finished or a read failed.
    atEnd = got < block.size();
    for (std::uint16_t k = 0; k < got && !tooLong; ++k) {
      const char c = block[k];
      if (c == '\n') {
        endLine();
        continue;
      }
      any = true;
      // A CR counts only where it ends the line.
      if (cr && line.size() < kSorLineChars) line.push_back('\r');
      // A CR is held back until the next character: before a line feed it is dropped, inside a
      // line it is put back.
      cr = c == '\r';
      if (!cr && line.size() < kSorLineChars) line.push_back(c);
    }
  }
  // A last line without a line feed still counts, while a file that ends in one gets no extra
  // empty line.
  if (!tooLong && any) endLine();
  FileClose(in);
  return tooLong ? 2 : 0;
}

bool WriteTarget(const std::string& target, const std::vector<PathRecord>& records) {
  std::int16_t slot = 0;
  DatBuffers(kDatPathCreate, true);
  DatOpen(target, kDatPathCreate, slot);
  bool ok = slot != 0;
  for (std::size_t at = 0; ok && at < records.size(); at += kDatBlockRecords) {
    const auto n =
        static_cast<std::int32_t>(std::min<std::size_t>(kDatBlockRecords, records.size() - at));
    std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(at), n, PathBlockBuffer);
    std::int32_t written = 0;
    DatWrite(slot, n, written);
    ok = written == n;
  }
  if (slot != 0) DatClose(slot);
  // The buffers are released even when the file could not be opened.
  DatBuffers(kDatPathCreate, false);
  return ok;
}

}  // namespace

void ImportSorFile(const std::string& sorName, const std::string& target, std::string& text,
                   std::int16_t& error, std::size_t maxText, const SorRunLimits& limits) {
  error = kSorOk;
  if (!FileExistsPlain(sorName) || FileSizeByName(sorName) <= 0) {
    error = kSorNoFile;
    return;
  }
  std::vector<std::string> lines;
  const int read = ReadSorLines(sorName, lines);
  if (read == 1) {
    error = kSorNoFile;
    return;
  }
  SorRunResult result;
  if (read == 0)
    result = RunSorProgram(lines, limits);
  else
    result.error = kSorTooLong;
  // A failed write is reported only when the program itself gave no error, so the earlier cause is
  // kept.
  if (!WriteTarget(target, result.records) && result.error == kSorOk)
    result.error = kSorWriteFailed;
  error = result.error;
  text = result.unknownKeywords.substr(0, maxText);
}

bool SorPreviewToPathFile(const std::string& sorName, const std::string& target) {
  // The old target goes first, so the count below cannot come from an earlier preview.
  DeleteFileIfExists(target);
  std::string text;
  std::int16_t error = 0;
  ImportSorFile(sorName, target, text, error, kSorUnknownChars, SorPreviewLimits());
  // Success means at least one record, even when the run ended with an error.
  return DatRecordCount(target) > 0;
}

}  // namespace pelo
