/*
 * Traces a raster into contours that are moved outwards and smoothed while their corners stay
 * sharp. The sink draws each pixel as it comes and collects the contour in path units. The next
 * start, or finish after the last one, runs OffsetContour, then SmoothContour, and writes the
 * records in one go. Most steps rely on a closed contour whose last record repeats the first, so
 * they work on m = size - 1 distinct points and treat the closing record apart.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/path_record.h"
#include "toolpath/bitmap_trace_engine.h"
#include "toolpath/bitmap_trace_output.h"
#include "toolpath/bitmap_tracer.h"

namespace pelo {

namespace {

using Contour = std::vector<PathRecord>;

// Binomial-like windows over -k .. +k, each with its total.
struct Window {
  int half;
  const int* weights;
  int total;
};
// Each total in kWindows must equal the sum of its weights, for example 1 + 8 + 12 + 22 + 12 + 8 +
// 1 = 64; otherwise smoothing would scale the coordinates.
constexpr int kW3[] = {1, 2, 1};
constexpr int kW5[] = {1, 4, 6, 4, 1};
constexpr int kW7[] = {1, 8, 12, 22, 12, 8, 1};
constexpr int kW9[] = {1, 10, 20, 50, 94, 50, 20, 10, 1};
constexpr int kW11[] = {1, 25, 53, 93, 182, 316, 182, 93, 53, 25, 1};
constexpr Window kWindows[] = {
    {1, kW3, 4}, {2, kW5, 16}, {3, kW7, 64}, {4, kW9, 256}, {5, kW11, 1024}};

// 2/3 the 3-point window, 4/5 the 5-point, ... 10 the 11-point; others none.
const Window* WindowFor(int code) {
  if (code < 2 || code > 10) return nullptr;
  return &kWindows[code / 2 - 1];
}

// The window codes of the passes a strength asks for.
std::vector<int> PassesFor(int strength) {
  // Low strengths pick one window, higher ones repeat the widest: 40 gives 4 passes, 150 gives 15
  // and 200 gives 20. Below 2 or above 200 the list is empty.
  if (strength >= 2 && strength <= 10) return {strength};
  // 11 to 13 have no window of their own; they get one pass of the widest.
  if (strength >= 11 && strength <= 13) return {10};
  if (strength >= 14 && strength <= 19) return {4, 10};
  int widest = 0;
  if (strength >= 20 && strength <= 49)
    widest = strength / 10;
  else if (strength >= 50 && strength <= 99)
    widest = 5;
  else if (strength >= 100 && strength <= 199)
    widest = 5 * (strength / 50);
  else if (strength == 200)
    widest = 20;
  return std::vector<int>(static_cast<std::size_t>(widest), 10);
}

// Returns the weighted mean around centre, keeping the type of that record. at maps a window
// offset to an index: Cyclic wraps round a closed contour, Straight does not. Without a window the
// record comes back unchanged.
PathRecord Weighted(const Contour& p, std::size_t centre, const Window* w,
                    std::size_t (*at)(std::size_t, int, std::size_t), std::size_t size) {
  PathRecord r = p[centre];
  if (!w) return r;
  float x = 0, y = 0;
  for (int k = -w->half; k <= w->half; ++k) {
    const PathRecord& q = p[at(centre, k, size)];
    x += static_cast<float>(w->weights[k + w->half]) * q.x;
    y += static_cast<float>(w->weights[k + w->half]) * q.y;
  }
  r.x = x / static_cast<float>(w->total);
  r.y = y / static_cast<float>(w->total);
  r.z = 0;
  return r;
}

std::size_t Cyclic(std::size_t i, int k, std::size_t m) {
  const auto mm = static_cast<std::int64_t>(m);
  // The remainder of a negative number is negative in C++, hence the added m: i 0 and k -1 with m
  // 5 give 4.
  return static_cast<std::size_t>(((static_cast<std::int64_t>(i) + k) % mm + mm) % mm);
}
std::size_t Straight(std::size_t i, int k, std::size_t) {
  return static_cast<std::size_t>(static_cast<std::int64_t>(i) + k);
}

// One pass over a closed contour (its last record repeats the first).
void SmoothClosed(Contour& p, int code) {
  const std::size_t m = p.size() - 1;
  // The results go to a second buffer, so that each mean is taken from points of the same pass.
  Contour s(p.size());
  for (std::size_t i = 0; i < m; ++i) s[i] = Weighted(p, i, WindowFor(code), Cyclic, m);
  // The closing record gets the new position of the first but keeps its own type, so the contour
  // stays closed.
  s[m] = s[0];
  s[m].type = p[m].type;
  p = std::move(s);
}

// One pass over an open piece: the window shrinks towards the fixed ends.
void SmoothOpen(Contour& p, int code) {
  const std::size_t m = p.size();
  Contour s(m);
  for (std::size_t k = 0; k < m; ++k) {
    // The first and last points get code 1, which has no window, and so stay put. The next ones
    // get 2, a reach of one point; the reach never passes the end, which Straight depends on.
    const int c = std::min({code, static_cast<int>(k) + 1, static_cast<int>(m - k)});
    s[k] = Weighted(p, k, WindowFor(c), Straight, m);
  }
  p = std::move(s);
}

struct XY {
  float x, y;
};

// The point B moved outwards by offset between A -> B and B -> C; a
// staircase step has its second leg straightened first.
XY OffsetCorner(XY a, XY b, XY c, float offset) {
  // The path turns straight back here, as at the tip of a thin line, and the point is left in
  // place.
  if (a.x == c.x && a.y == c.y) return b;
  XY m = b;
  const float ax = c.x - a.x, ay = c.y - a.y;
  if (b.x == a.x &&
      ((ax == 1 && ay == 2 && b.y - a.y == 1) || (ax == -1 && ay == -2 && b.y - a.y == -1)))
    m = {b.x, c.y};
  if (b.y == a.y) {
    const float bx = b.x - a.x;
    if ((bx == -1 && ax == -2 && ay == 1) || (bx == 1 && ax == 2 && ay == -1)) m = {c.x, b.y};
  }
  const float d1x = b.x - a.x, d1y = b.y - a.y, d2x = c.x - m.x, d2y = c.y - m.y;
  const float l1 = std::sqrt(d1x * d1x + d1y * d1y), l2 = std::sqrt(d2x * d2x + d2y * d2y);
  if (l1 == 0 || l2 == 0) return b;
  // The shift is to the left of the direction of travel, which is the outside of a clockwise
  // outline with y upwards.
  const XY h1{-d1y * offset / l1, d1x * offset / l1}, h2{-d2y * offset / l2, d2x * offset / l2};
  const XY p1{a.x + h1.x, a.y + h1.y}, p2{m.x + h2.x, m.y + h2.y};
  const float det = d1x * d2y - d1y * d2x;
  // Nearly parallel legs have no usable crossing, so the point just moves with the first leg.
  if (std::abs(det) <= 0.00001f) return {b.x + h1.x, b.y + h1.y};
  // The new point is where the two shifted legs cross. For (0,0), (1,0), (1,-1) and offset 0.5 the
  // lines start at (0,0.5) and (1.5,0), t is 1.5 and the result is (1.5,0.5).
  const float t = ((p2.x - p1.x) * d2y - (p2.y - p1.y) * d2x) / det;
  return {p1.x + t * d1x, p1.y + t * d1y};
}

void OffsetContour(Contour& p, float offset) {
  const std::size_t m = p.size() - 1;
  Contour out = p;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // The closing record is worked out from the same neighbours as record 0, so both land on the
    // same spot.
    const std::size_t at = i % m;
    const PathRecord &a = p[Cyclic(at, -1, m)], &b = p[at], &c = p[Cyclic(at, 1, m)];
    const XY r = OffsetCorner({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, offset);
    out[i].x = r.x;
    out[i].y = r.y;
    out[i].z = 0;
  }
  p = std::move(out);
}

// The corners: points that one 11-point pass moves farther than the
// threshold and farther than both their neighbours.
std::vector<std::size_t> FindCorners(const Contour& p, float threshold, bool& any) {
  any = false;
  const std::size_t m = p.size() - 1;
  Contour s = p;
  SmoothClosed(s, 10);
  std::vector<float> measure(m);
  for (std::size_t i = 0; i < m; ++i) measure[i] = std::hypot(p[i].x - s[i].x, p[i].y - s[i].y);
  // Neighbours are cleared in place, and on a tie with the next point the current one gives way.
  // Measures 0, 0.3, 0.6, 0.5 with threshold 0.2 leave only index 2.
  for (std::size_t i = 0; i < m; ++i) {
    if (!(measure[i] > threshold)) {
      measure[i] = 0;
      continue;
    }
    any = true;
    float& before = measure[Cyclic(i, -1, m)];
    float& after = measure[Cyclic(i, 1, m)];
    if (before < measure[i]) before = 0;
    if (after < measure[i])
      after = 0;
    else
      measure[i] = 0;
  }
  std::vector<std::size_t> corners;
  for (std::size_t i = 0; i < m; ++i)
    if (measure[i] > 0) corners.push_back(i);
  return corners;
}

void SmoothContour(Contour& p, int strength, float factor, float threshold) {
  const std::size_t m = p.size() - 1;
  bool any = false;
  std::vector<std::size_t> corners;
  if (threshold > 0) corners = FindCorners(p, threshold, any);
  if (!any || corners.empty()) {
    // Short contours get less smoothing: 40 records with factor 0.75 limit a strength of 40 to 30,
    // which means 3 passes instead of 4.
    const int bound = static_cast<int>(std::lround(static_cast<float>(p.size()) * factor));
    for (int code : PassesFor(std::min(strength, bound))) SmoothClosed(p, code);
    return;
  }
  // Start at the first corner; every piece between corners is smoothed
  // with its end points fixed.
  Contour r(p.size());
  // Running j up to m puts the first corner at both ends, so the turned contour is closed again.
  for (std::size_t j = 0; j <= m; ++j) {
    r[j] = p[(corners[0] + j) % m];
    r[j].type = kPathDraw;
    r[j].z = 0;
  }
  r[0].type = kPathMove;
  std::vector<std::size_t> ends;
  // The corners come in rising order, so these offsets do too. Corners 3, 10 and 25 with m = 40
  // give 0, 7, 22 and 40.
  for (std::size_t c : corners) ends.push_back(c - corners[0]);
  ends.push_back(m);
  const std::vector<int> passes = PassesFor(strength);
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    Contour piece(r.begin() + static_cast<std::ptrdiff_t>(ends[k]),
                  r.begin() + static_cast<std::ptrdiff_t>(ends[k + 1]) + 1);
    for (int code : passes) SmoothOpen(piece, code);
    // Adjacent pieces share a corner, and copying it twice does no harm because SmoothOpen leaves
    // end points alone.
    std::copy(piece.begin(), piece.end(), r.begin() + static_cast<std::ptrdiff_t>(ends[k]));
  }
  r[0].type = kPathMove;
  r[m].type = kPathDraw;
  p = std::move(r);
}

class SmoothedTraceSink : public TracePointSink {
 public:
  SmoothedTraceSink(TraceOutput& out, const SmoothTraceOptions& o, float threshold)
      : out_(out), options_(o), threshold_(threshold) {
    contour_.reserve(static_cast<std::size_t>(std::max(1, std::min(o.maxPoints, 1 << 20))));
  }
  void point(std::uint8_t type, int x, int y, bool) override {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // The view shows the raw pixels; the offset and smoothed contour goes only to the file.
    out_.draw(type, px, py);
    // Has to run before the new start is added, while contour_ still holds just the previous
    // contour.
    if (type == kPathMove) finishContour();
    // The buffer grows past maxPoints, so a long contour stays whole.
    contour_.push_back(out_.map(type, px, py));
  }
  bool failed() const override { return out_.failed(); }
  void finish() { finishContour(); }

 private:
  void finishContour() {
    // Also skips the empty buffer at the very first start.
    if (contour_.size() >= static_cast<std::size_t>(options_.holdBack) && contour_.size() >= 2) {
      // The offset comes first, so corners are searched and smoothed on the moved outline.
      if (options_.offset > 0.01f) OffsetContour(contour_, options_.offset);
      if (options_.strength > 1)
        SmoothContour(contour_, options_.strength, options_.factor, threshold_);
      for (auto& r : contour_) r.z = 0;
      out_.putWhole(contour_);
    }
    contour_.clear();
  }

  TraceOutput& out_;
  SmoothTraceOptions options_;
  float threshold_;
  Contour contour_;
};

}  // namespace

void TraceBitmapOutlinesSmoothed(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                                 float yStep, float originX, float originY,
                                 const SmoothTraceOptions& options, std::int32_t& errorWord,
                                 const std::string& destName) {
  SmoothTraceOptions o = options;
  o.holdBack = std::clamp<std::int16_t>(o.holdBack, 6, 20);
  o.offset = std::min(o.offset, 2 * xStep);
  o.strength = std::min<std::int16_t>(o.strength, 200);
  // Contours are kept in path units, so the threshold in pixels is scaled by xStep: 0.52 at a step
  // of 0.1 becomes 0.052. A value of 0 switches the corner search off.
  const float threshold = o.cornerThreshold >= 2 ? 0 : o.cornerThreshold * xStep;
  errorWord = 0;
  TraceRaster raster(o.width, o.height, o.rasterName, o.planeName, o.holdBack, true);
  if (!StartBitmapTrace(raster, false, errorWord)) return;
  TraceOutput out({scale, yOffset, divide, xStep, yStep, originX, originY, o.height}, 1, true);
  out.create(destName);
  SmoothedTraceSink sink(out, o, threshold);
  const TraceEnd end = raster.run(sink);
  // After Esc the contour in progress is discarded, while those already written stay in the file.
  if (end == TraceEnd::kDone) sink.finish();
  out.close();
  FinishBitmapTrace(end, out.failed(), false, errorWord);
}

}  // namespace pelo
