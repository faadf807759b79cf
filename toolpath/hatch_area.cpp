/*
 * Fills the area of closed contours with parallel scan lines, written as move and draw records.
 * HatchArea reads and checks the contours and turns them by minus the angle, so that the lines
 * become horizontal; Hatcher turns each result point back before writing it. Run walks y downward
 * from the top bound, in bands when there are many records, and ScanBand pairs the crossings of
 * each line with the edges. In link mode the stretches are gathered first and LinkBand joins them
 * into longer paths. A non-zero error byte, shared by reference, stops the scan.
 */
#include "toolpath/hatch_area.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/quiet_files.h"
#include "toolpath/path_filter_services.h"
#include "toolpath/path_record_stream.h"
#include "toolpath/segment_crossing.h"

namespace pelo {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr std::size_t kSingleBandRecords = 15000;
constexpr std::size_t kBandPointLimit = 29999;
constexpr std::size_t kStretchLimit = 45000;
constexpr char kLinkScratch[] = "HELP.TMP";
constexpr double kMaxScanLines = 1e6;

bool IsDraw(std::uint8_t t) {
  return t == kPathDraw || t == kPathDraw3D;
}

// Turns a point by a through its polar form.
void Rotate(PathRecord2D& point, double a) {
  // Returning early keeps the coordinates bit for bit at angle 0, without a round trip through
  // polar form.
  if (a == 0.0) return;
  const float x = point.x, y = point.y;
  const double r = std::hypot(double(x), double(y));
  double theta;
  if (x == 0.0f) {
    theta = y > 0.0f ? kTwoPi / 4 : -kTwoPi / 4;
  } else {
    // atan covers the right half plane alone, so points with negative x need half a turn more:
    // (-1, 1) gives -45 degrees, then 135.
    theta = std::atan(double(y) / double(x));
    if (x < 0.0f) theta += kTwoPi / 2;
  }
  point.x = static_cast<float>(r * std::cos(theta + a));
  point.y = static_cast<float>(r * std::sin(theta + a));
}

struct Stretch {
  float x0, y0, x1, y1;
};

// Keeps the scan state that must survive from one band to the next: the direction, whether a line
// has been placed yet and whether the closing line near minY is used up. Bounds and stretches stay
// in the turned frame until Emit, Draw or Put rotates them.
class Hatcher {
 public:
  Hatcher(HatchParameters& p, std::uint8_t& error, std::int16_t colour, FileRec& target)
      : p_(p), error_(error), colour_(colour), writer_(target, 998) {}

  void Run(const std::vector<PathRecord2D>& source) {
    const double s = p_.spacing;
    nudge_ = s / 20;
    window_ = 1.9 * s;
    longest_ = 36 * s;
    const bool link = p_.link == 1;
    double y = double(p_.maxY) - s / 8;
    const double minY = p_.minY;
    if (!std::isfinite(y) || !std::isfinite(minY)) return;
    // ScanBand flips the direction before each line unless oneWay is 1, so a start value of 0
    // makes the first alternating line run forward. Link mode ignores oneWay and alternates.
    direction_ = link ? 0 : p_.oneWay;
    double lines = 6000;
    while (error_ == 0 && y > minY) {
      band_.clear();
      double bottom = minY;
      if (source.size() >= kSingleBandRecords) {
        // Bands thin enough that their edges fit the band buffer.
        for (;;) {
          // The number of bands is about the record count divided by lines: 60000 records at 6000
          // give 10 bands. Each halving of lines doubles the number of bands, and the reduced
          // value is kept for the bands that follow. After 6000, 3000, 1500 and 750 the search
          // gives up.
          const double height = (double(p_.maxY) - minY) / (double(source.size()) / lines);
          bottom = std::max(minY, y - height);
          if (!(bottom < y)) bottom = y - s;
          // The extra spacing on both sides covers lines that are nudged out of the band by up to
          // half a spacing, and links that run near its edges.
          CollectBand(source, bottom - s, y + s);
          if (band_.size() <= kBandPointLimit) break;
          lines /= 2;
          if (lines < 750) {
            error_ = kHatchBandsTooSmall;
            return;
          }
        }
      } else {
        band_ = source;
      }
      if (colour_ >= 0) SetDrawMode(kRopCopyPen, colour_);
      const double bandTop = y;
      ScanBand(y, bottom, link);
      if (!(y < bandTop)) break;  // the spacing makes no progress this far out
      if (link && error_ == 0) LinkBand();
      if (!(bottom > minY)) break;
    }
    // An abort by the user also arrives here, so the lines finished before it still reach the
    // target.
    writer_.flush();
  }

 private:
  // The edges that touch the band from lo to hi; a point before such an
  // edge that lies outside is stored (as a move) only then.
  void CollectBand(const std::vector<PathRecord2D>& source, double lo, double hi) {
    // Keeps the rule that a stored draw directly follows its own start point, which Crossings and
    // LinkCrosses rely on when they read band_[k - 1]. prevStored tells whether the start is
    // already the last entry or needs a move of its own.
    bool havePrev = false, prevStored = false;
    PathRecord2D prev{};
    for (const PathRecord2D& r : source) {
      if (IsDraw(r.type) && havePrev) {
        const double a = prev.y, b = r.y;
        if (std::min(a, b) <= hi && std::max(a, b) >= lo) {
          if (!prevStored) band_.push_back(PathRecord2D{kPathMove, prev.x, prev.y});
          band_.push_back(r);
          prev = r;
          prevStored = true;
          continue;
        }
      }
      prev = r;
      havePrev = true;
      prevStored = false;
    }
  }

  // The crossings of the band's edges with the line at y; false when a
  // point lies on the line or their number is odd.
  bool Crossings(double y) {
    xs_.clear();
    if (band_.empty()) return true;
    // A line through a vertex could count that vertex twice or not at all, which would swap inside
    // and outside for the rest of the line. Refusing such a line also means y differs from a.y
    // below, so a horizontal edge gives an infinite t and fails the range test.
    if (double(band_[0].y) == y) return false;
    for (std::size_t k = 1; k < band_.size(); ++k) {
      const PathRecord2D& b = band_[k];
      if (double(b.y) == y) return false;
      if (!IsDraw(b.type)) continue;
      const PathRecord2D& a = band_[k - 1];
      const double t = (y - a.y) / (double(b.y) - a.y);
      if (t > 0.0 && t < 1.0) xs_.push_back(a.x + t * (double(b.x) - a.x));
    }
    return xs_.size() % 2 == 0;
  }

  void Emit(float x, float y, std::uint8_t type, bool link) {
    PathRecord2D r{type, x, y};
    // Linked stretches stay in the turned frame because LinkBand compares them with the edges
    // there; Put rotates them later.
    if (link) {
      linkOut_.push_back(r);
      if (colour_ >= 0) Draw(r);
      return;
    }
    Rotate(r, p_.angle);
    if (colour_ >= 0) Draw(r, false);
    writer_.put(r);
  }

  void Draw(PathRecord2D r, bool rotate = true) {
    if (rotate) Rotate(r, p_.angle);
    if (r.type == kPathMove)
      pathfilter::WorldMoveTo(r.x, r.y);
    else
      pathfilter::WorldLineTo(r.x, r.y);
  }

  void ScanBand(double& y, double bottom, bool link) {
    const double s = p_.spacing, margin = p_.margin;
    const double minX = p_.minX, maxX = p_.maxX;
    const bool inverted = p_.boundsFromFile == 0;
    const int oneWay = link ? 0 : p_.oneWay;
    bool linkLinePlaced = false;
    linkOut_.clear();
    while (y > bottom && error_ == 0) {
      if (oneWay != 1) direction_ = 1 - direction_;
      bool placed = false;
      for (int attempt = 0; attempt <= 10; ++attempt) {
        if (Crossings(y)) {
          placed = true;
          break;
        }
        // Ten nudges of s / 20 move a line by at most half a spacing. Once a line has been placed
        // they go up, towards the line before, so the gap to it does not grow beyond the spacing.
        // Before that they go down, away from the top bound.
        if (attempt < 10) y += succeeded_ ? nudge_ : -nudge_;
      }
      if (!placed) {
        // For alternating lines this takes back the flip made above, so the next line that can be
        // placed still runs opposite to the last one.
        direction_ = 1 - direction_;
      } else {
        succeeded_ = true;
        const bool forward = direction_ == 1;
        if (forward)
          std::sort(xs_.begin(), xs_.end());
        else
          std::sort(xs_.begin(), xs_.end(), std::greater<>());
        const double sign = forward ? 1.0 : -1.0;
        const double startSide = forward ? minX : maxX, endSide = forward ? maxX : minX;
        // down tells whether the line is inside the area to clear. With crossings at 10, 20, 40
        // and 50, margin 1 and bounds from the file, the stretches are 11 to 19 and 41 to 49. In
        // boundary mode from 0 to 60 they are 0 to 9, 21 to 39 and 51 to 60, without a margin at
        // the boundary itself.
        bool down = inverted;
        double from = startSide;
        auto stretch = [&](double a, double b) {
          // Drops a stretch that the margins use up: crossings at 10 and 12 with margin 1 leave
          // nothing. The caller toggles down all the same, so later pairs stay matched.
          if ((b - a) * sign <= 0.0) return;
          Emit(static_cast<float>(a), static_cast<float>(y), kPathMove, link);
          Emit(static_cast<float>(b), static_cast<float>(y), kPathDraw, link);
        };
        for (double x : xs_) {
          if (!(x > minX && x < maxX)) continue;
          if (!down) {
            from = x + sign * margin;
          } else {
            stretch(from, x - sign * margin);
          }
          down = !down;
        }
        if (down) stretch(from, endSide);
      }
      const bool swept = direction_ == 1;
      const double before = y;
      y -= s;
      if (!(y < before)) break;  // too far out for the spacing to tell
      // Adds one closing line when the last step overshoots minY by less than half a spacing. With
      // s = 8 and minY = 0, a step from 5 to -3 is replaced by a line at 1; the next step reaches
      // -7 and the scan ends.
      if (y <= p_.minY && y > p_.minY - s / 2 && !lastLinePlaced_) {
        y = p_.minY + s / 8;
        lastLinePlaced_ = true;
      }
      // In link mode each band may get one extra line just above its lower edge. With bottom = 100
      // and s = 4, a step to 98 becomes 100.01, and the following step to 96.01 leaves the band.
      if (link && !linkLinePlaced && y <= bottom && y >= bottom - 0.75 * s) {
        y = bottom + 0.01;
        linkLinePlaced = true;
      }
      // The abort key is polled after forward lines, which in alternating mode is every second
      // line.
      if (swept && CheckEscAbort()) error_ = kHatchAborted;
    }
  }

  bool LinkCrosses(double ax, double ay, double bx, double by) const {
    const double dx = bx - ax, dy = by - ay;
    const double lo = std::min(ay, by), hi = std::max(ay, by);
    for (std::size_t k = 1; k < band_.size(); ++k) {
      const PathRecord2D& e1 = band_[k];
      if (!IsDraw(e1.type)) continue;
      const PathRecord2D& e0 = band_[k - 1];
      const bool in0 = e0.y >= lo && e0.y <= hi, in1 = e1.y >= lo && e1.y <= hi;
      const bool across = (e0.y < lo && e1.y > hi) || (e1.y < lo && e0.y > hi);
      // Skips edges whose y range does not meet that of the link. The across case catches a long
      // edge with both ends beyond the range, which matters most for the horizontal part of a
      // detour, where lo equals hi.
      if (!in0 && !in1 && !across) continue;
      double t, u;
      if (SegmentCrossingParams(ax, ay, dx, dy, e0.x, e0.y, double(e0.x) - e1.x,
                                double(e0.y) - e1.y, t, u) &&
          t >= -0.0001 && t <= 0.9999 && u >= -0.0001 && u <= 0.9999)
        return true;
    }
    return false;
  }

  void Put(float x, float y, std::uint8_t type) {
    PathRecord2D r{type, x, y};
    Rotate(r, p_.angle);
    writer_.put(r);
  }

  // Links the band's stretches (written to the scratch file first) into
  // chains that cross no contour.
  void LinkBand() {
    {
      FileRec help;
      SysAssign(help, kLinkScratch);
      RewriteQuiet(help, sizeof(PathRecord2D));
      IOResult();
      std::int32_t written = 0;
      if (help.isOpen() && !linkOut_.empty())
        BlockWriteQuiet(help, linkOut_.data(), static_cast<std::int32_t>(linkOut_.size()), written);
      CloseQuiet(help);
    }
    std::vector<Stretch> st;
    // Emit adds a move and a draw for each stretch, so the entries are read in pairs. They lie in
    // scan order from top to bottom, and the early exit of the search below depends on that.
    for (std::size_t k = 0; k + 1 < linkOut_.size(); k += 2)
      st.push_back(Stretch{linkOut_[k].x, linkOut_[k].y, linkOut_[k + 1].x, linkOut_[k + 1].y});
    if (st.size() > kStretchLimit) {
      error_ = kHatchTooManyStretches;
      return;
    }
    // Next free stretch at or after k, with the path halved as it goes.
    std::vector<std::size_t> next(st.size() + 1);
    std::iota(next.begin(), next.end(), std::size_t(0));
    auto freeFrom = [&](std::size_t k) {
      std::size_t r = k;
      while (next[r] != r) r = next[r];
      while (next[k] != r) {
        const std::size_t n = next[k];
        next[k] = r;
        k = n;
      }
      return r;
    };
    auto take = [&](std::size_t k) { next[k] = k + 1; };
    const double s = p_.spacing;
    const double reach = longest_ * longest_;
    for (std::size_t first = freeFrom(0); first < st.size() && error_ == 0;
         first = freeFrom(first + 1)) {
      take(first);
      Put(st[first].x0, st[first].y0, kPathMove);
      Put(st[first].x1, st[first].y1, kPathDraw);
      std::size_t cur = first;
      for (;;) {
        const double ex = st[cur].x1, ey = st[cur].y1;
        std::size_t best = st.size();
        // Distances are compared as squares, so the limit is squared too. A start exactly 36
        // spacings away is already too far, because the test is strict.
        double bestD = reach;
        for (std::size_t k = freeFrom(first + 1); k < st.size(); k = freeFrom(k + 1)) {
          const double sy = st[k].y0;
          // The lines run downward; later ones (less half a spacing of
          // nudging) cannot come back into the window.
          if (sy < ey - window_ - s) break;
          if (!(sy > ey - window_ && sy < ey + window_)) continue;
          const double dx = st[k].x0 - ex, dy = sy - ey;
          const double d = dx * dx + dy * dy;
          if (d < bestD) {
            bestD = d;
            best = k;
          }
        }
        if (best == st.size()) break;
        const Stretch& c = st[best];
        bool linked = false;
        if (!LinkCrosses(ex, ey, c.x0, c.y0)) {
          linked = true;
        } else {
          // If the direct link hits a contour, a detour goes back along the stretch just cut and
          // then straight to the new start. From a stretch 0 to 50 at y = 10 to a start at (45,
          // 8), the path runs through (45, 10). It needs the new start's x to lie within that
          // stretch.
          const double lo = std::min(st[cur].x0, st[cur].x1), hi = std::max(st[cur].x0, st[cur].x1);
          if (c.x0 >= lo && c.x0 <= hi && !LinkCrosses(ex, ey, c.x0, ey) &&
              !LinkCrosses(c.x0, ey, c.x0, c.y0)) {
            Put(c.x0, static_cast<float>(ey), kPathDraw);
            linked = true;
          }
        }
        // Just the nearest start is tried. If it cannot be reached, the chain ends here and the
        // outer loop opens a new one with a move.
        if (!linked) break;
        Put(c.x0, c.y0, kPathDraw);
        Put(c.x1, c.y1, kPathDraw);
        take(best);
        cur = best;
        if (CheckEscAbort()) {
          error_ = kHatchAborted;
          break;
        }
      }
    }
  }

  HatchParameters& p_;
  std::uint8_t& error_;
  std::int16_t colour_;
  RecordBlockWriter<PathRecord2D> writer_;
  std::vector<PathRecord2D> band_, linkOut_;
  std::vector<double> xs_;
  double nudge_ = 0, window_ = 0, longest_ = 0;
  int direction_ = 0;
  bool succeeded_ = false, lastLinePlaced_ = false;
};

}  // namespace

void HatchArea(std::string_view source, std::string_view target, std::int16_t colour,
               std::uint8_t& error, HatchParameters& p) {
  error = kHatchOk;
  FileRec src;
  SysAssign(src, source);
  ResetQuiet(src, sizeof(PathRecord2D), 2);
  IOResult();
  const std::int64_t count = src.isOpen() ? SysFileSize(src) : 0;
  if (count <= 0) {
    if (src.isOpen()) CloseQuiet(src);
    error = kHatchEmptySource;
    return;
  }
  // A spacing that makes no progress would never end the scan.
  if (!(std::fabs(double(p.angle)) < kTwoPi) || !(p.spacing > 0.0f) || !std::isfinite(p.spacing))
    error = kHatchAngleOutOfRange;
  if (p.margin < 0.0f) p.margin = 0.0f;
  if (error != 0) {
    CloseQuiet(src);
    return;
  }

  std::vector<PathRecord2D> records(
      static_cast<std::size_t>(std::min<std::int64_t>(count, INT32_MAX)));
  std::int32_t got = 0;
  BlockReadQuiet(src, records.data(), static_cast<std::int32_t>(records.size()), got);
  // Cuts the vector back to what was really read, so that no blank records enter the bounds or the
  // scan.
  records.resize(static_cast<std::size_t>(std::max(got, 0)));

  float bx0 = 100000.0f, by0 = 100000.0f, bx1 = -100000.0f, by1 = -100000.0f;
  for (const PathRecord2D& r : records) {
    // Moves can be left out of the bounds because a closed contour returns to its start with a
    // draw.
    if (!IsDraw(r.type)) continue;
    if (r.x < bx0) bx0 = r.x;
    if (r.x > bx1) bx1 = r.x;
    if (r.y < by0) by0 = r.y;
    if (r.y > by1) by1 = r.y;
  }
  if (p.boundsFromFile == 1) {
    // The small allowance puts the outermost contour points strictly inside the bounds, as
    // ScanBand skips crossings that are not strictly between minX and maxX.
    p.minX = bx0 - 0.01f;
    p.maxX = bx1 + 0.01f;
    p.minY = by0 - 0.01f;
    p.maxY = by1 + 0.01f;
  } else if (bx0 < p.minX || bx1 > p.maxX || by0 < p.minY || by1 > p.maxY) {
    error = kHatchOutsideBoundary;
    CloseQuiet(src);
    return;
  }

  if (p.angle != 0.0f) {
    PathRecord2D frame[5] = {{kPathMove, p.minX, p.minY},
                             {kPathDraw, p.maxX, p.minY},
                             {kPathDraw, p.maxX, p.maxY},
                             {kPathDraw, p.minX, p.maxY},
                             {kPathDraw, p.minX, p.minY}};
    // Once turned, the boundary rectangle no longer has sides along the axes, so minX and maxX
    // cannot stand for it. It is added as one more contour and the mode switched to 1; pairing the
    // crossings then clears the area between it and the contours.
    if (p.boundsFromFile != 1) {
      records.insert(records.end(), frame, frame + 5);
      p.boundsFromFile = 1;
    }
    float x0 = 100000.0f, y0 = 100000.0f, x1 = -100000.0f, y1 = -100000.0f;
    for (PathRecord2D c : frame) {
      Rotate(c, -double(p.angle));
      x0 = std::min(x0, float(c.x));
      x1 = std::max(x1, float(c.x));
      y0 = std::min(y0, float(c.y));
      y1 = std::max(y1, float(c.y));
    }
    // The new bounds enclose the turned rectangle and are usually larger than it: a 10 by 10
    // square turned by 45 degrees needs about 14.14 in both directions.
    p.minX = x0 - 0.01f;
    p.maxX = x1 + 0.01f;
    p.minY = y0 - 0.01f;
    p.maxY = y1 + 0.01f;
    for (PathRecord2D& r : records) Rotate(r, -double(p.angle));
    // The source stays turned (and extended) for the caller.
    SysSeek(src, 0);
    std::int32_t written = 0;
    BlockWriteQuiet(src, records.data(), static_cast<std::int32_t>(records.size()), written);
    IOResult();
  }
  CloseQuiet(src);
  // More lines than any machine area needs would make the scan run on
  // without end (garbage coordinates far out).
  if ((double(p.maxY) - p.minY) / p.spacing > kMaxScanLines) {
    error = kHatchBandsTooSmall;
    return;
  }

  FileRec out;
  SysAssign(out, target);
  RewriteQuiet(out, sizeof(PathRecord2D));
  IOResult();
  if (!out.isOpen()) return;
  {
    Hatcher hatcher(p, error, colour, out);
    hatcher.Run(records);
  }
  CloseQuiet(out);
}

}  // namespace pelo
