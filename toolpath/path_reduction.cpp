/*
 * Three passes that rewrite a path file under its own name. ReducePathVectors and
 * FilterShortVectors stream blocks through PathRewrite, which fills a scratch file and renames it
 * over the original in finish. SnapPathToGrid instead loads the whole list, filters it into a
 * vector and saves that. ReducePathVectors thins each contour in windows of at most 300 points,
 * first by collinearity and then by distance.
 */
#include "toolpath/path_reduction.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_file_ops.h"
#include "platform/path_record.h"
#include "platform/quiet_files.h"

namespace pelo {
namespace {

// The view borrows the vector's storage, which the vector itself still frees, so the view is not
// passed to FreePathList.
void SaveRecords(std::string_view name, std::vector<PathRecord>& records) {
  PathList view;
  view.records = records.data();
  view.count = static_cast<std::int32_t>(records.size());
  view.capacity = view.count;
  std::int32_t written = 0;
  SavePathList(name, view, written);
}

// The step must not be 0, or the result is not a number. In the default rounding mode a tie goes
// to the even multiple: with step 0.5, 1.25 becomes 1.0 and 1.75 becomes 2.0.
double RoundTo(double v, double step) {
  return std::nearbyint(v / step) * step;
}

// The grid step as the decimal the user gave: a float step such as 0.1 is
// 0.100000001 as a double, and its multiples would not round to the floats
// nearest the grid points (0.7 would be stored as 0.70000005).
double DecimalStep(float step) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, here
  // "0.1", and parsing that as a double gives the decimal value.
  const auto written = std::to_chars(text, text + sizeof text, step);
  double value = step;
  std::from_chars(text, written.ptr, value);
  return value;
}

// Streams the records of a path file through a filter into a scratch file
// that replaces the original only when it was written completely, so that
// neither a failed write nor an output that outgrows its input can damage
// the records not read yet.
class PathRewrite {
 public:
  // source_ doubles as the success flag: when the scratch file cannot be created, the source is
  // closed and set back to 0. Callers must test ok() before reading and end with finish(), since
  // there is no destructor to close the slots.
  explicit PathRewrite(std::string_view name) : name_(name), scratch_(RewriteScratchName(name)) {
    DatOpen(name_, kDatPathOpen, source_, 0);
    if (source_ == 0) return;
    DatOpen(scratch_, kDatPathCreate, target_);
    if (target_ == 0) {
      DatClose(source_);
      source_ = 0;
      return;
    }
    DatBuffers(kDatPathOpen, true);
    out_.reserve(kDatBlockRecords);
  }
  bool ok() const { return source_ != 0; }

  // Reads the next block; false at the end.
  bool read(std::vector<PathRecord>& block) {
    block.clear();
    if (ended_) return false;
    // Blocks are pulled one at a time by the reduction, not walked.
    std::int32_t done = 0;
    DatRead(source_, kDatBlockRecords, done);
    block.assign(PathBlockBuffer, PathBlockBuffer + done);
    // A short block marks the end, so the next call returns without reading. With blocks of 5000,
    // a file of 12000 records gives 5000, 5000 and 2000; one of exactly 10000 needs a third read,
    // which gets 0 and returns false.
    ended_ = done < kDatBlockRecords;
    return done > 0;
  }

  void write(const PathRecord& r) {
    out_.push_back(r);
    if (out_.size() == static_cast<std::size_t>(kDatBlockRecords)) flush();
  }

  // Closes both files and puts the result in place; false after a short write.
  bool finish() {
    // The last partial block goes out first, since it can still set failed_; both slots are closed
    // before the scratch file is renamed or deleted.
    flush();
    DatClose(source_);
    DatClose(target_);
    DatBuffers(kDatPathOpen, false);
    if (failed_) {
      DeleteFileIfExists(scratch_);
      return false;
    }
    RenameFileEx(scratch_, name_);
    return true;
  }

 private:
  void flush() {
    if (out_.empty() || failed_) return;
    // The block buffer is shared with the reading, which has copied its
    // block out already.
    std::copy(out_.begin(), out_.end(), PathBlockBuffer);
    std::int32_t done = 0;
    DatWrite(target_, static_cast<std::int32_t>(out_.size()), done);
    if (done != static_cast<std::int32_t>(out_.size())) failed_ = true;
    out_.clear();
  }

  std::string name_, scratch_;
  std::int16_t source_ = 0, target_ = 0;
  std::vector<PathRecord> out_;
  bool ended_ = false;
  bool failed_ = false;
};

constexpr double kReduceSnap = 0.0001;
// Compared with twice a triangle's area, not with a distance, so the deviation it allows shrinks
// as the chord grows: about 0.0000045 over a chord of length 1, a tenth of that over length 10.
constexpr double kCollinear = 0.0000044803;
constexpr double kLineDistance = 0.0022225;
constexpr double kClosing = 0.01;
constexpr std::size_t kWindow = 300;

// The sign depends only on the turning direction, so callers take the absolute value. For (0,0),
// (1,1), (2,0) the result is -2, twice the area of 1.
double TwiceArea(const PathRecord& lo, const PathRecord& mid, const PathRecord& hi) {
  return (double(lo.x) - mid.x) * (double(lo.y) - hi.y) -
         (double(lo.x) - hi.x) * (double(lo.y) - mid.y);
}

// lo is the last point kept and mid the direct neighbour before i. While points are collinear lo
// stays put, so the chord from lo to i grows. mid runs from 1 to n - 2, so the first and last
// points always survive.
void CollinearThinning(std::vector<PathRecord>& w) {
  const std::size_t n = w.size();
  if (n < 3) return;
  std::vector<bool> dropped(n, false);
  std::size_t lo = 0;
  for (std::size_t i = 2; i < n; ++i) {
    std::size_t mid = i - 1;
    if (std::fabs(TwiceArea(w[lo], w[mid], w[i])) <= kCollinear) {
      dropped[mid] = true;
      // Testing only the newest neighbour would let a slow curve pass as straight. So the point
      // halfway along the span is tested too, and when it is off the chord it is put back and
      // becomes the new lo. For lo 0 and i 9 that is point 4; with a span of 2 it would be mid
      // itself.
      if (i - lo > 2) {
        std::size_t h = (i + lo) / 2;
        if (std::fabs(TwiceArea(w[lo], w[h], w[i])) > kCollinear) {
          dropped[h] = false;
          w[h].type = kPathDraw;
          lo = h;
        }
      }
    } else {
      lo = mid;
    }
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (!dropped[i]) w[k++] = w[i];
  w.resize(k);
}

// Drops a point that nearly coincides with its successor on both axes, or that lies close to the
// chord from the last kept point to its successor. The first and last points stay here too.
void DistanceThinning(std::vector<PathRecord>& w, double closeness) {
  const std::size_t n = w.size();
  if (n < 3) return;
  std::vector<bool> dropped(n, false);
  std::size_t lo = 0;
  for (std::size_t i = 2; i < n; ++i) {
    std::size_t mid = i - 1;
    const PathRecord &a = w[lo], &m = w[mid], &b = w[i];
    bool drop =
        std::fabs(double(b.x) - m.x) <= closeness && std::fabs(double(b.y) - m.y) <= closeness;
    if (!drop) {
      double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
      // When the path returns exactly to the last kept point there is no chord to measure against,
      // and the point between is kept.
      if (len2 > 0) {
        double t = ((double(m.x) - a.x) * dx + (double(m.y) - a.y) * dy) / len2;
        // A foot outside the chord means the path doubles back, and the tip must stay. From (0,0)
        // over (5,0) to (3,0), t is 15/9, so the middle point is kept although it lies on the
        // line.
        if (t >= 0 && t <= 1) {
          double fx = a.x + t * dx - m.x, fy = a.y + t * dy - m.y;
          drop = std::sqrt(fx * fx + fy * fy) < kLineDistance;
        }
      }
    }
    if (drop)
      dropped[mid] = true;
    else
      lo = mid;
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (!dropped[i]) w[k++] = w[i];
  w.resize(k);
}

}  // namespace

void ReducePathVectors(std::string_view name, float tolerance) {
  PathRewrite file(name);
  if (!file.ok()) return;
  // A tolerance of 0.2 lets points within 0.01 of their successor go; the sign of the tolerance
  // does not matter.
  const double closeness = std::fabs(tolerance) * 0.05;
  std::vector<PathRecord> window;
  PathRecord move{};
  bool inContour = false;
  std::int64_t contourRecords = 0;
  PathRecord lastWritten{};

  // Writes out a full window and starts the next one empty, so points are not compared across the
  // border. lastWritten keeps the final point for the closing test in finishContour.
  auto thinAndWrite = [&] {
    CollinearThinning(window);
    DistanceThinning(window, closeness);
    for (const PathRecord& r : window) file.write(r);
    if (!window.empty()) lastWritten = window.back();
    window.clear();
  };
  auto finishContour = [&] {
    if (!inContour) return;
    CollinearThinning(window);
    DistanceThinning(window, closeness);
    // Counts the records read for the whole contour, not those left in the window, so thinning or
    // an earlier full window cannot make a real contour look like a lone move.
    if (contourRecords < 2) {
      window.clear();
      return;
    }
    // An empty window means that the last points already went out with a full one. The gap is
    // computed before the push_back below, which may move the vector's storage and leave this
    // reference dangling.
    const PathRecord& last = window.empty() ? lastWritten : window.back();
    double dx = std::fabs(double(last.x) - move.x), dy = std::fabs(double(last.y) - move.y);
    // With the start at (0,0), an end at (0.004, 0.006) is pulled onto the start, while an end at
    // (5,0) gets an extra draw back to it.
    if (dx <= kClosing && dy <= kClosing) {
      if (!window.empty()) {
        window.back().x = move.x;
        window.back().y = move.y;
      }
    } else {
      window.push_back(PathRecord{kPathDraw, move.x, move.y, 0});
    }
    for (const PathRecord& r : window) file.write(r);
    window.clear();
  };

  std::vector<PathRecord> block;
  while (file.read(block)) {
    for (PathRecord r : block) {
      if (r.type == kPathBoundsMin || r.type == kPathBoundsMax) continue;
      // Other record types are not carried into the result, and neither are draws before the first
      // move, because they have no start point to close on.
      if (r.type != kPathDraw && r.type != kPathMove && r.type != kPathDraw3D &&
          r.type != kPathRapid3D)
        continue;
      r.x = static_cast<float>(RoundTo(r.x, kReduceSnap));
      r.y = static_cast<float>(RoundTo(r.y, kReduceSnap));
      if (r.type == kPathDraw) r.z = 0;
      if (r.type == kPathMove || r.type == kPathRapid3D) {
        if (inContour && contourRecords == 1) {
          // A lone move is replaced by the move that follows it.
          window.clear();
        } else {
          finishContour();
        }
        inContour = true;
        move = r;
        // The move itself is counted below as the first record, so a count of 1 means that no draw
        // has followed it.
        contourRecords = 0;
      }
      if (!inContour) continue;
      window.push_back(r);
      ++contourRecords;
      if (window.size() == kWindow) thinAndWrite();
    }
  }
  // No further move comes to close the last contour, so it is closed here.
  finishContour();
  if (!file.finish()) ShowErrorNo(8);
}

void SnapPathToGrid(std::string_view name, std::uint8_t flags, float step) {
  PathList list;
  LoadPathList(name, list);
  if (list.count <= 0 || !list.records) {
    FreePathList(list);
    return;
  }
  std::vector<PathRecord> kept;
  kept.reserve(static_cast<std::size_t>(list.count));
  auto write = [&](const PathRecord& r) { kept.push_back(r); };
  PathRecord previous{};
  bool havePrevious = false;
  PathRecord held{};
  bool haveHeld = false;
  const double s = DecimalStep(step);
  for (std::int32_t i = 0; i < list.count; ++i) {
    PathRecord r = list.records[i];
    switch (r.type) {
      case kPathDraw:
      case kPathMove: {
        r.x = static_cast<float>(RoundTo(r.x, s));
        r.y = static_cast<float>(RoundTo(r.y, s));
        // previous is the last position seen, even if its record was left out. A 2D record after a
        // 3D draw is written even at the same x and y.
        bool differs =
            !havePrevious || previous.type == kPathDraw3D || r.x != previous.x || r.y != previous.y;
        if (differs) {
          // Move (1,1), draw (1,1), move (5,5): the draw is held and goes out before the second
          // move. With a draw to (2,1) in between, it is discarded.
          if (r.type == kPathMove && haveHeld) write(held);
          haveHeld = false;
          write(r);
        } else if (previous.type == kPathMove && r.type == kPathDraw) {
          // A dot: kept only when no draw follows it.
          held = r;
          haveHeld = true;
        }
        previous = r;
        havePrevious = true;
        break;
      }
      case kPathDraw3D:
      case kPathRapid3D: {
        r.x = static_cast<float>(RoundTo(r.x, s));
        r.y = static_cast<float>(RoundTo(r.y, s));
        bool differs = !havePrevious || previous.type == kPathMove || r.x != previous.x ||
                       r.y != previous.y || r.z != previous.z;
        if (differs) {
          haveHeld = false;
          write(r);
        }
        previous = r;
        havePrevious = true;
        break;
      }
      default:
        // A pen record left out here changes neither held nor previous, so the positions on both
        // sides of it are still compared with each other.
        if (r.type == kPathPen && (flags & 0x40)) break;
        if (haveHeld) write(held);
        haveHeld = false;
        write(r);
        // After any other record the comparison starts afresh, and the next position is written
        // even if it repeats the last one.
        havePrevious = false;
        break;
    }
  }
  if (haveHeld) write(held);
  FreePathList(list);
  SaveRecords(name, kept);
}

void FilterShortVectors(std::string_view name, float tolerance) {
  PathRewrite file(name);
  if (!file.ok()) return;
  struct Point {
    double x, y, z;
    std::uint8_t type;
  };
  const double tol = tolerance;
  // A 2D draw is measured at this depth, taken from the y of the latest kPathTool156 record and
  // set back to 0 at a block end.
  double depth = 0;
  Point anchor{}, pending{};
  // 0: no point yet; 1: anchor is the last point to measure from; 2: pending has also been read
  // but not written, as the next point may still shift or replace it.
  int state = 0;
  auto emit = [&](const Point& p) {
    file.write(PathRecord{p.type, static_cast<float>(p.x), static_cast<float>(p.y),
                          static_cast<float>(p.z)});
  };
  auto dist = [](const Point& a, const Point& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
  };
  std::vector<PathRecord> block;
  while (file.read(block)) {
    for (const PathRecord& r : block) {
      if (r.type == kPathDraw || r.type == kPathDraw3D || r.type == kPathRapid3D) {
        Point p{r.x, r.y, r.type == kPathDraw ? depth : double(r.z), r.type};
        if (state == 0) {
          // No point yet to measure from: the first one is written as it is.
          emit(p);
          anchor = p;
          state = 1;
        } else if (state == 1) {
          pending = p;
          state = 2;
        } else {
          double d = dist(pending, p);
          if (d >= tol) {
            emit(pending);
            anchor = pending;
            pending = p;
          } else if (dist(anchor, pending) <= 3 * tol) {
            pending = p;
          } else {
            // The long segment before is shortened by the tolerance to lengthen the short one
            // after it. With tolerance 1, anchor (0,0), pending (10,0) and p (10.5,0), f is 0.9
            // and the corner moves to (9,0). e exceeds three tolerances here, so it is not 0.
            double e = dist(anchor, pending), f = (e - tol) / e;
            Point moved{anchor.x + (pending.x - anchor.x) * f,
                        anchor.y + (pending.y - anchor.y) * f,
                        anchor.z + (pending.z - anchor.z) * f, pending.type};
            emit(moved);
            anchor = moved;
            pending = p;
          }
        }
        continue;
      }
      // The waiting point must go out before any other record, or the order in the file would
      // change.
      if (state == 2) {
        emit(pending);
        anchor = pending;
        state = 1;
      }
      if (r.type == kPathMove) {
        file.write(r);
        anchor = Point{r.x, r.y, 0, r.type};
        state = 1;
        continue;
      }
      if (r.type == kPathTool156) depth = r.y;
      if (r.type == kPathBlockEnd) depth = 0;
      file.write(r);
    }
  }
  if (state == 2) emit(pending);
  file.finish();
}

}  // namespace pelo
