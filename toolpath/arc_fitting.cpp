/*
 * Replaces runs of drawn path points that lie on one circle by arcs, in one pass over a path list
 * held in memory. FitArcsFile loads the list, hands each record in order to an ArcFitter, calls
 * finish() for the run still open, and saves the fitter's output. The fitter lengthens the current
 * run while a circle still fits it; the record that breaks the fit closes the run before it and
 * opens the next one. What is tested and what is written come from two separate circle
 * calculations, so a run that passed the test can still go out as plain points.
 */
#include "toolpath/arc_fitting.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "toolpath/path_reduction.h"

namespace pelo {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kOneDegree = 0.017453292519943295;
constexpr float kCornerLimit = 3.2855752f;
// Each new record tests the whole run again, so this cap also bounds the time a long smooth curve
// takes.
constexpr std::size_t kRunCapacity = 1000;

// Angles are in radians and a positive sweep runs counter-clockwise with y upwards. A sweep left
// at 0 marks a run that has no usable arc.
struct FittedCircle {
  double cx = 0, cy = 0, radius = 0, start = 0, sweep = 0, direction = 0;
};

// The fitting's own circle through a first, a middle and an end point.
FittedCircle CircleByThreePoints(PathRecord p, const PathRecord& m, const PathRecord& e) {
  FittedCircle c;
  double px = p.x, py = p.y;
  // The slopes below need the first point off the others' heights.
  for (int guard = 0; guard < 1000 && (double(m.y) == py || double(e.y) == py); ++guard)
    py += 0.0001;
  double dxM = m.x - px, dyM = m.y - py, dxE = e.x - px, dyE = e.y - py;
  double sM = dxM / dyM, sE = dxE / dyE;
  // Equal slopes mean the three points lie on a line. The sweep stays 0, so emit() writes points
  // whatever maxRadius_ is.
  if (sM == sE || !std::isfinite(sM) || !std::isfinite(sE)) {
    c.radius = 9999.99;
    return c;
  }
  // The centre is where the perpendicular bisectors of first-middle and first-end meet.
  c.cx = ((px + dxE / 2) * sE + dyE / 2 - dyM / 2 - (px + dxM / 2) * sM) / (sE - sM);
  c.cy = py + dyM / 2 + (px + dxM / 2 - c.cx) * sM;
  c.radius = std::hypot(c.cx - px, c.cy - py);
  // Written as a negated comparison so that a NaN radius is caught as well as one too large.
  if (!(c.radius <= 19999.999)) {
    c = FittedCircle{};
    c.radius = 19999.99;
    return c;
  }
  float a0, a1;
  AngleOnCircle(a0, static_cast<float>(px), static_cast<float>(py), static_cast<float>(c.cx),
                static_cast<float>(c.radius), static_cast<float>(c.cy));
  AngleOnCircle(a1, e.x, e.y, static_cast<float>(c.cx), static_cast<float>(c.radius),
                static_cast<float>(c.cy));
  c.start = a0;
  // Start and end at the same angle leave the sweep at 0, so a closed circle is not made into one
  // arc.
  if (std::fabs(double(a1) - a0) < 0.00002) return c;
  // The sign of this cross product tells on which side of the line to the middle point the end
  // lies, and so which way round the arc runs. With angles 0.5 and 2.0, a positive sign gives 1.5
  // + 6.283, wrapped to 1.5; a negative one gives 1.5 - 6.283 = -4.783.
  double o = dxM * dyE - dyM * dxE;
  if (o > 0) {
    c.sweep = double(a1) - a0 + kTwoPi;
    c.direction = 1.0;
  } else {
    c.sweep = double(a1) - a0 - kTwoPi;
    c.direction = 0.0;
  }
  if (c.sweep > kTwoPi) c.sweep -= kTwoPi;
  if (c.sweep < -kTwoPi) c.sweep += kTwoPi;
  return c;
}

class ArcFitter {
 public:
  ArcFitter(std::uint8_t options, float maxRadius, float tolerance, float maxSweep,
            const ParArcFeed& feed, std::size_t expected)
      : style_(options & 7),
        bisector_((options & kArcFitBisector) != 0),
        maxRadius_(maxRadius),
        tolerance_(tolerance),
        maxSweep_(maxSweep),
        feed_(feed) {
    out_.reserve(expected);
    run_.reserve(kRunCapacity);
    remembered_ = PathRecord{kPathTool156, feed.BaseFeed, 0, 0};
    currentFeed_ = feed.BaseFeed;
  }

  void record(const PathRecord& r) {
    switch (r.type) {
      case kPathDraw:
        if (!hasLevel_) {
          run_.push_back(r);
        } else {
          flush();
          write(r);
          run_.assign(1, r);
        }
        hasLevel_ = false;
        break;
      // A run with heights stays on one level, compared exactly, because an arc carries no change
      // of z.
      case kPathDraw3D:
        if (hasLevel_ && r.z == level_) {
          run_.push_back(r);
        } else {
          flush();
          write(r);
          run_.assign(1, r);
          level_ = r.z;
          hasLevel_ = true;
        }
        break;
      // A corner record ends the run and goes out as a plain draw. Its height becomes the level,
      // so draws with the same z that follow can continue from it.
      case kPathCorner: {
        flush();
        PathRecord draw = r;
        draw.type = kPathDraw;
        write(draw);
        run_.assign(1, draw);
        level_ = r.z;
        hasLevel_ = true;
        break;
      }
      // Other records cut the run, and their own record becomes the start of the next one. A
      // single record needs no test, hence the return.
      default:
        flush();
        write(r);
        run_.assign(1, r);
        hasLevel_ = false;
        if (r.type == kPathTool156) {
          remembered_ = r;
          currentFeed_ = r.x;
        }
        return;
    }
    testRun();
  }

  void finish() { flush(); }
  std::vector<PathRecord>& output() { return out_; }

 private:
  // Called after a record joined the run. If the newest one does not fit, the run ends at the
  // record before it, which also starts the next run: when D fails after A, B, C, the arc is A to
  // C and the run becomes C, D.
  void testRun() {
    const std::size_t c = run_.size();
    if (c == 3) {
      if (corner(0) || !accept()) {
        write(run_[1]);
        keepLastTwo();
      }
    } else if (c > 3) {
      if (corner(c - 3) || !accept()) {
        emit(c - 1);
        keepLastTwo();
      } else if (c >= kRunCapacity) {
        // A full run is closed one record early for the same reason: two records must remain, the
        // first of them already written.
        emit(kRunCapacity - 1);
        keepLastTwo();
      }
    }
  }

  void keepLastTwo() { run_.erase(run_.begin(), run_.end() - 2); }

  bool corner(std::size_t first) const {
    if (bisector_) return false;
    return IsBreakPoint(run_[first], run_[first + 1], run_[first + 2], kCornerLimit);
  }

  // The middle point of a run of n records.
  PathRecord middle(std::size_t n) const {
    const PathRecord &a = run_[0], &b = run_[n - 1];
    // Looks for the first segment that crosses the chord's perpendicular bisector. For a chord
    // from (0,0) to (10,0) and a segment from (4,3) to (8,3), t is 0.25 and the middle is (5,3).
    // If the ends coincide or no segment crosses, the record at n / 2 serves.
    if (bisector_) {
      double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
      if (dx != 0 || dy != 0) {
        double mx = (double(a.x) + b.x) / 2, my = (double(a.y) + b.y) / 2;
        for (std::size_t k = 0; k + 1 < n; ++k) {
          const PathRecord &s = run_[k], &e = run_[k + 1];
          double den = (double(e.x) - s.x) * dx + (double(e.y) - s.y) * dy;
          if (den == 0) continue;
          double t = -((double(s.x) - mx) * dx + (double(s.y) - my) * dy) / den;
          if (t >= 0 && t <= 1) {
            PathRecord m = s;
            m.x = static_cast<float>(s.x + t * (double(e.x) - s.x));
            m.y = static_cast<float>(s.y + t * (double(e.y) - s.y));
            return m;
          }
        }
      }
    }
    return run_[n / 2];
  }

  // Tells whether the whole run, newest record included, still lies on one circle. It updates
  // previousChord_, so it must run once per added record.
  bool accept() {
    const std::size_t c = run_.size();
    double chord = std::hypot(double(run_[c - 2].x) - run_[0].x, double(run_[c - 2].y) - run_[0].y);
    // The distance from the start to the last but one point falls once a curve has passed its half
    // circle, so a run ends soon after that.
    bool shrinking = chord < previousChord_;
    previousChord_ = chord;
    if (shrinking) return false;
    PathRecord circle;
    CircleThrough3Points(run_[0], middle(c), run_[c - 1], circle);
    if (circle.type == 0) return false;
    // With three records the circle is laid through them, so only longer runs have their points
    // measured.
    if (c >= 4)
      for (std::size_t k = 1; k < c; ++k)
        if (!(DistanceToCircle(circle, run_[k]) < tolerance_)) return false;
    // Midpoints of straight segments lie inside the circle even when the ends are on it, so they
    // get more room: at radius 30 the factor is 1.5, and a tolerance of 0.01 allows them 0.015.
    const float factor = ArcFitStepFactor(circle.z);
    for (std::size_t k = 1; k < c; ++k) {
      PathRecord mid = run_[k];
      mid.x = static_cast<float>((double(run_[k - 1].x) + run_[k].x) / 2);
      mid.y = static_cast<float>((double(run_[k - 1].y) + run_[k].y) / 2);
      if (!(DistanceToCircle(circle, mid) / factor < tolerance_)) return false;
    }
    return true;
  }

  void flush() {
    const std::size_t c = run_.size();
    // A run of one has nothing pending, and two records make a line.
    if (c == 2) write(run_[1]);
    if (c >= 3) emit(c);
    run_.clear();
  }

  // Writes the run r[0..n-1] as an arc; r[0] is in the output already.
  void emit(std::size_t n) {
    const PathRecord& first = run_[0];
    const PathRecord& last = run_[n - 1];
    FittedCircle f = CircleByThreePoints(first, middle(n), last);
    if (f.radius < 0.2) {
      for (std::size_t k = 1; k + 1 < n; ++k) write(run_[k]);
    } else if (std::fabs(f.sweep) <= kOneDegree || f.radius >= maxRadius_) {
      for (std::size_t k = 1; k + 1 < n; ++k) {
        const PathRecord& lastOut = out_.back();
        if (std::hypot(double(run_[k].x) - lastOut.x, double(run_[k].y) - lastOut.y) > 0.05)
          write(run_[k]);
      }
    } else {
      switch (style_) {
        case kArcFitArcRecords:
          if (trimSweep(f, last))
            write(PathRecord{kPathArc, static_cast<float>(f.radius), static_cast<float>(f.start),
                             static_cast<float>(f.sweep)});
          break;
        case kArcFitCentreDirection:
          if (std::fabs(f.sweep) <= maxSweep_) {
            write(centre(f, f.direction));
          } else {
            // A sweep of 3.5 with a limit of 1.5 gives 3 pieces. Each gets a centre mark followed
            // by its end point; the last piece ends with the run's own last record, written below.
            int pieces = static_cast<int>(std::ceil(std::fabs(f.sweep) / maxSweep_));
            for (int k = 1; k <= pieces; ++k) {
              write(centre(f, f.direction));
              if (k < pieces) {
                double a = f.start + k * f.sweep / pieces;
                write(PathRecord{last.type, static_cast<float>(f.cx + f.radius * std::cos(a)),
                                 static_cast<float>(f.cy + f.radius * std::sin(a)), last.z});
              }
            }
          }
          break;
        case kArcFitCentreSweep:
          write(centre(f, f.sweep));
          break;
        case kArcFitRegenerate: {
          PathRecord points[kMaxCurveRecords];
          std::int16_t count = 0;
          ArcToPathRecords(points, count, first.x, first.y, first.z, static_cast<float>(f.radius),
                           static_cast<float>(f.radius), static_cast<float>(f.start),
                           static_cast<float>(f.sweep));
          // The last generated point is left out, since the run's exact end point follows.
          for (int k = 0; k + 1 < count; ++k) {
            PathRecord p = points[k];
            p.type = first.type == kPathDraw3D ? kPathDraw3D : kPathDraw;
            write(p);
          }
          break;
        }
        default:
          break;  // styles 3 to 6 write no arc
      }
    }
    write(last);
    // The next run measures from a new start, so its first chord must not be compared with this
    // one's.
    previousChord_ = 0;
  }

  static PathRecord centre(const FittedCircle& f, double z) {
    return PathRecord{kPathArcMark, static_cast<float>(f.cx), static_cast<float>(f.cy),
                      static_cast<float>(z)};
  }

  // Shrinks the sweep until the arc's end lies near the run's last point.
  static bool trimSweep(FittedCircle& f, const PathRecord& last) {
    constexpr double kTrimReference = 0.0034906585;  // 0.2 degrees
    constexpr double kTrimStep = 0.0017453293;       // 0.1 degrees
    double d = f.start + f.sweep;
    // A fixed point 0.2 degrees before the fitted end. The arc's end may lie no farther from it
    // than the run's last point does, plus 0.002; otherwise the sweep shrinks. After 16 tries the
    // caller writes the end point without an arc.
    double ref = f.sweep > 0 ? d - kTrimReference : d + kTrimReference;
    double rx = f.cx + f.radius * std::cos(ref), ry = f.cy + f.radius * std::sin(ref);
    double w = std::hypot(double(last.x) - rx, double(last.y) - ry);
    for (int test = 0; test < 16; ++test) {
      double ex = f.cx + f.radius * std::cos(d), ey = f.cy + f.radius * std::sin(d);
      if (std::hypot(ex - rx, ey - ry) <= w + 0.002) return true;
      if (std::fabs(f.sweep) <= kTrimReference)
        f.sweep *= 0.9;
      else
        f.sweep -= f.sweep > 0 ? kTrimStep : -kTrimStep;
      d = f.start + f.sweep;
    }
    return false;
  }

  // With the cap on, a draw is preceded by a feed record when the feed has to change: at base feed
  // 10, a path feed of 25 puts in one record of 10 before the next draw, and a path feed of 6
  // stays as it is.
  void write(const PathRecord& r) {
    if ((r.type == kPathDraw || r.type == kPathDraw3D) && feed_.FeedCap != 0) {
      float feed = remembered_.x < feed_.BaseFeed ? remembered_.x : feed_.BaseFeed;
      if (feed != currentFeed_) {
        out_.push_back(PathRecord{kPathTool156, feed, remembered_.y, remembered_.z});
        currentFeed_ = feed;
      }
    }
    out_.push_back(r);
  }

  const std::uint8_t style_;
  const bool bisector_;
  const float maxRadius_, tolerance_, maxSweep_;
  const ParArcFeed feed_;
  std::vector<PathRecord> out_;
  // Pending records; the first is the point the run starts from, which emit() and flush() do not
  // write again.
  std::vector<PathRecord> run_;
  float level_ = 0;
  bool hasLevel_ = false;
  double previousChord_ = 0;
  // The path's last tool record as read, whereas currentFeed_ is the feed last written to the
  // output.
  PathRecord remembered_{};
  float currentFeed_ = 0;
};

}  // namespace

void ArcFeedDefaults(ParArcFeed& feed) {
  static constexpr float kSteps[14] = {0.5f, 1,   2,   5,    10,   20,   50,
                                       100,  200, 500, 1000, 2000, 5000, 10000};
  // Paired with the steps by index: step 10 has 40 percent, and from 2000 up it is 100.
  static constexpr float kPercents[14] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100, 100, 100};
  feed.BaseFeed = 10;
  std::memcpy(feed.RadiusSteps, kSteps, sizeof kSteps);
  std::memcpy(feed.FeedPercent, kPercents, sizeof kPercents);
  feed.FeedCap = 0;
}

float ArcFitStepFactor(float radius) {
  // Truncating first leaves no gaps between the ranges: 4.9 counts as 4 and gives 1.2, while 5.0
  // gives 1.5. NaN falls through to 8.
  double n = std::trunc(static_cast<double>(radius));
  if (n >= 0 && n <= 4) return 1.2f;
  if (n >= 5 && n <= 49) return 1.5f;
  if (n >= 50 && n <= 249) return 2.0f;
  if (n >= 250 && n <= 999) return 4.0f;
  if (n >= 1000 && n <= 4999) return 6.0f;
  return 8.0f;
}

bool FitArcsFile(std::string_view source, std::string_view destination, std::uint8_t options,
                 float maxRadius, float tolerance, float maxSweep, bool copyWhenUnchanged) {
  ErrorState = 0;
  PathList in;
  LoadPathList(source, in);
  if (in.count <= 0 || !in.records) {
    FreePathList(in);
    return false;
  }
  ParArcFeed feed{};
  ParGet(kParArcFeedSection, &feed, sizeof feed);
  std::size_t expected = static_cast<std::size_t>(in.count);
  if ((options & 7) == kArcFitRegenerate) expected = 2 * expected + 100000;
  ArcFitter fitter(options, maxRadius, tolerance, maxSweep, feed, expected);
  ProgressStart(in.count);
  for (std::int32_t i = 0; i < in.count; ++i) {
    fitter.record(in.records[i]);
    if ((i & 1023) == 1023) ProgressStep(i + 1);
    if ((i & 1023) == 0 && CheckEscAbort()) {
      // Esc only stops the reading. The open run is still finished and the records so far go on to
      // the save, so callers learn of the abort from ErrorState, not from the result.
      ErrorState = 1;
      break;
    }
  }
  fitter.finish();
  std::vector<PathRecord>& out = fitter.output();
  // The sizes are compared first so that memcmp stays within both lists, and this must come before
  // the source list is freed.
  const bool unchanged = out.size() == static_cast<std::size_t>(in.count) &&
                         std::memcmp(out.data(), in.records, out.size() * sizeof(PathRecord)) == 0;
  FreePathList(in);
  if (unchanged && !copyWhenUnchanged) return false;
  // The view borrows the fitter's memory, so it must not be passed to FreePathList.
  PathList view;
  view.records = out.data();
  view.count = static_cast<std::int32_t>(out.size());
  view.capacity = view.count;
  std::int32_t written = 0;
  SavePathList(destination, view, written);
  return true;
}

void FitArcsInPathFile(std::string_view source, std::string_view destination, std::uint8_t options,
                       float maxRadius, float tolerance, float maxSweep) {
  // The snapping comes first because FitArcsFile loads the source from the file again.
  SnapPathToGrid(source, options, 0.001f);
  FitArcsFile(source, destination, options, maxRadius, tolerance, maxSweep);
}

}  // namespace pelo
