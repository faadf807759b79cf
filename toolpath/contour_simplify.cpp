/*
 * Thins contours by dropping points that lie almost on the line of their neighbours, and closes
 * each contour it keeps. Control runs from the file level through SimplifyContourRecords, which
 * divides the coordinates by a scale and cuts the records at the moves, to SimplifyOne, which
 * reduces one contour and multiplies the scale back in. Within a contour an area test runs first
 * and a deviation test works on its survivors. The tolerance therefore applies to scaled
 * coordinates, and it grows when too many points remain.
 */
#include "toolpath/contour_simplify.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing.h"
#include "platform/path_drawing.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

constexpr std::size_t kMaxDraws = 49149;
constexpr std::size_t kMaxReducedPoints = 32766;

// The absolute cross product, which is twice the triangle's area: (0,0), (1,0), (1,1) gives 1, not
// 0.5.
double AreaTest(const PathRecord& a, const PathRecord& p, const PathRecord& q) {
  return std::fabs((double(a.x) - p.x) * (double(a.y) - q.y) -
                   (double(a.x) - q.x) * (double(a.y) - p.y));
}

// Deviation of q from the line a-c along the minor axis of a-c.
double Deviation(const PathRecord& a, const PathRecord& c, const PathRecord& q) {
  const double ax = a.x, ay = a.y, cx = c.x, cy = c.y;
  if (std::fabs(cx - ax) > std::fabs(cy - ay)) {
    const double y = ay + (q.x - ax) * (cy - ay) / (cx - ax);
    return std::fabs(q.y - y);
  }
  if (cy == ay) return std::fabs(q.x - ax);  // a and c coincide
  const double x = ax + (q.y - ay) * (cx - ax) / (cy - ay);
  return std::fabs(q.x - x);
}

bool Near(const PathRecord& a, const PathRecord& b, double limit) {
  return std::fabs(double(a.x) - b.x) <= limit && std::fabs(double(a.y) - b.y) <= limit;
}

// Phase 1: drop points that span less than t of area with their neighbours.
void AreaPhase(const std::vector<PathRecord>& p, double t, std::vector<PathRecord>& out) {
  out.clear();
  const std::size_t n = p.size() - 1;
  out.push_back(p[0]);
  std::size_t anchor = 0;
  for (std::size_t i = 1; i + 1 <= n; ++i) {
    const PathRecord& q = p[i + 1];
    if (AreaTest(p[anchor], p[i], q) > t) {
      out.push_back(p[i]);
      anchor = i;
    } else if (i - anchor > 2) {
      // On a slow curve each single step can pass the test while the run as a whole bulges, so the
      // middle of the run is tried as well. With anchor 0 and i 3, m is 2.
      const std::size_t m = i - (i - anchor) / 2;
      if (AreaTest(p[anchor], p[m], q) > t) {
        out.push_back(p[m]);
        anchor = m;
      }
    }
  }
  out.push_back(p[n]);
}

// Phase 2: drop points that deviate less than t from the line of the run.
void DeviationPhase(const std::vector<PathRecord>& q, double t, double scale,
                    std::vector<PathRecord>& out, std::size_t limit) {
  out.clear();
  out.push_back(q[0]);
  if (q.size() < 2) return;
  PathRecord a = q[0], c = q[1], last = q[1];
  // Dividing by the scale keeps this distance at 0.005 in unscaled units; at scale 2 it is 0.0025
  // here.
  const double near = 0.005 / scale;
  for (std::size_t i = 2; i < q.size(); ++i) {
    const PathRecord& p = q[i];
    if (Near(p, c, near)) continue;
    if (Deviation(a, c, p) > t) {
      if (out.size() > limit) return;
      out.push_back(last);
      a = c;
      c = p;
    }
    // The final point is not emitted here: ReduceLongContour appends it, while ReduceContourPoints
    // closes the contour on its first point.
    last = p;
  }
}

// Needs at least one record in out. An end that is merely near the start is moved onto it, so no
// tiny closing segment arises; otherwise a draw back to the start is added.
void CloseContour(std::vector<PathRecord>& out, double scale) {
  const PathRecord& f = out.front();
  PathRecord& l = out.back();
  if (out.size() > 1 && l.x == f.x && l.y == f.y) return;
  PathRecord copy = f;
  copy.type = kPathDraw;
  if (out.size() > 1 && Near(l, f, 0.005 / scale))
    l = copy;
  else
    out.push_back(copy);
}

// The contour of more than 49 148 draws: a streaming area test over all of its
// records, then the deviation test; the count comes back too large when the
// tolerance must grow.
void ReduceLongContour(const std::vector<PathRecord>& contour, double t, double scale,
                       std::vector<PathRecord>& out) {
  std::vector<PathRecord> first;
  first.push_back(contour[0]);
  std::size_t anchor = 0;
  for (std::size_t i = 1; i + 1 < contour.size(); ++i) {
    const PathRecord& q = contour[i + 1];
    if (AreaTest(contour[anchor], contour[i], q) > t) {
      first.push_back(contour[i]);
      anchor = i;
    } else if (i - anchor > 3) {
      const std::size_t m = anchor + (i - anchor) / 2;
      if (AreaTest(contour[anchor], contour[m], q) > t) {
        first.push_back(contour[m]);
        anchor = m;
      }
    }
  }
  first.push_back(contour.back());
  out.clear();
  if (first.size() > 9999) {
    // A size of 49150 serves only as the signal "too many": SimplifyOne sees 49149 draws, not
    // below its limit, and retries with a larger tolerance.
    out.resize(kMaxDraws + 1);
    return;
  }
  DeviationPhase(first, t, scale, out, kMaxDraws);
  if (out.size() <= kMaxDraws) out.push_back(first.back());
}

void GrowTolerance(double& t, double factorAbove) {
  // From 0.0001 the steps are about 0.00033, 0.0011, 0.0037 and 0.0123; from there factorAbove
  // applies.
  t *= t < 0.0045 ? 3.333 : factorAbove;
}

void SimplifyOne(const std::vector<PathRecord>& contour, double t, double scale,
                 std::vector<PathRecord>& target) {
  std::vector<PathRecord> points;
  if (contour.size() - 1 >= kMaxDraws) {
    // Each try reads the whole contour again; the tolerance grows until the
    // reduced contour fits the in-memory reduction.
    for (int tries = 0; tries < 64; ++tries) {
      ReduceLongContour(contour, t, scale, points);
      if (points.size() - 1 < kMaxDraws) break;
      GrowTolerance(t, 2.0);
    }
    // When the tries run out, the contour adds nothing to the target.
    if (points.size() - 1 >= kMaxDraws) return;
  } else {
    points = contour;
  }
  ReduceContourPoints(points, static_cast<float>(t), static_cast<float>(scale));
  // Closing has already added the return to the start, so a triangle has four records; anything
  // smaller encloses no area and is dropped.
  if (points.size() <= 3) return;
  for (PathRecord r : points) {
    r.x = static_cast<float>(r.x * scale);
    r.y = static_cast<float>(r.y * scale);
    target.push_back(r);
  }
}

}  // namespace

void ReduceContourPoints(std::vector<PathRecord>& points, float tolerance, float scale) {
  if (points.size() < 2) return;
  double t = tolerance;
  std::vector<PathRecord> phase1, phase2;
  for (int tries = 0; tries < 64; ++tries) {
    AreaPhase(points, t, phase1);
    DeviationPhase(phase1, t, scale, phase2, SIZE_MAX);
    CloseContour(phase2, scale);
    // The next try starts from the points already reduced, unlike ReduceLongContour, which starts
    // from the full contour each time.
    points.swap(phase2);
    if (points.size() <= kMaxReducedPoints || points.size() < 2) return;
    if (t < 0.0045)
      t *= 3.333;
    else
      t *= points.size() - kMaxReducedPoints > 500 ? 2.0 : 1.5;
  }
}

void SimplifyContourRecords(const std::vector<PathRecord>& source, std::vector<PathRecord>& target,
                            float tolerance, float mode, float reach) {
  // The target is emptied before the source is read, so the two must be different vectors.
  target.clear();
  double scale = 1;
  if (mode != -5) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const PathRecord& r : source) {
      if (r.type < kPathDraw || r.type > kPathDraw3D) continue;
      minX = std::min(minX, double(r.x));
      maxX = std::max(maxX, double(r.x));
      minY = std::min(minY, double(r.y));
      maxY = std::max(maxY, double(r.y));
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    switch (static_cast<int>(std::nearbyint(mode))) {
      case -4:
        // An extent of 1000 gives scale 2, so the drawing spans 500 units while it is reduced and
        // a deviation of 0.1 means 0.2 in the source.
        scale = extent / 500;
        break;
      case -3:
        scale = extent / 200;
        break;
      case -2:
        scale = extent / 100;
        break;
      case -1:
        scale = extent / 50;
        break;
      default:
        scale = 1;
    }
    if (reach > 1) scale *= reach;
    // An empty or single-point drawing has no extent to scale by.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
  }
  double t = std::max(tolerance, 0.0001f);
  // Written as a negation so that NaN, which std::max lets through from the first argument, also
  // falls back to 0.0001.
  if (!(t < 1e30)) t = 0.0001;
  if (source.size() <= 2) return;

  std::vector<PathRecord> contour;
  auto finish = [&]() {
    // SimplifyOne takes t by value, so a tolerance raised for one contour does not carry over to
    // the next.
    if (contour.size() > 3) SimplifyOne(contour, t, scale, target);
    contour.clear();
  };
  for (const PathRecord& r : source) {
    if (r.type == kPathMove) {
      finish();
      contour.push_back(PathRecord{kPathMove, float(r.x / scale), float(r.y / scale), r.z});
    } else if (r.type == kPathDraw && !contour.empty()) {
      // Draws beyond the in-memory limit are kept too: such a contour takes
      // the streaming reduction over all of its records.
      contour.push_back(PathRecord{kPathDraw, float(r.x / scale), float(r.y / scale), r.z});
    }
  }
  // No move follows the last contour, so it has to be finished here.
  finish();
}

void SimplifyContourFile(const std::string& sourceName, const std::string& targetName,
                         std::int16_t colour, float tolerance, float mode, float reach,
                         float /*step*/) {
  if (!OffsetFileExists(sourceName)) return;
  // This mode copies the file unreduced and returns before any drawing.
  if (std::nearbyint(mode) == -6) {
    OffsetCopyFile(sourceName, targetName, false);
    return;
  }
  std::vector<PathRecord> source, target;
  OffsetReadRecords(sourceName, source);
  SimplifyContourRecords(source, target, tolerance, mode, reach);
  OffsetWriteRecords(targetName, target);
  if (colour > 0) {
    SetDrawMode(kRopCopyPen, colour);
    for (const PathRecord& r : target) DrawPathRecord(r);
  }
}

}  // namespace pelo
