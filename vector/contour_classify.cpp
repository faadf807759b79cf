#include "vector/contour_classify.h"

#include <algorithm>
#include <cmath>

namespace pelo {

namespace {

bool IsDraw(std::uint8_t type) {
  return type == kPathDraw || type == kPathDraw3D;
}
bool IsPathPoint(std::uint8_t type) {
  return type == kPathMove || IsDraw(type);
}

// The test line moves up by this much while it runs through a vertex. Where
// the step is lost in the double's precision the next double up is taken,
// so the raising always ends.
double RaiseTestLine(double y) {
  double raised = y + 0.00002;
  return raised != y ? raised : std::nextafter(y, HUGE_VAL);
}

// Where the edge s-q crosses the line at height y strictly between its ends.
bool CrossingX(const PathRecord& s, const PathRecord& q, double y, double& x) {
  if (q.y == s.y) return false;
  double t = (y - s.y) / (double(q.y) - s.y);
  if (!(t > 0.0 && t < 1.0)) return false;
  x = s.x + t * (double(q.x) - s.x);
  return true;
}

struct Edge {
  PathRecord s, q;
};

// The edges that the crossing count looks at: consecutive points of the
// file whose second point is a draw (the step from a contour's last draw to
// the next move is no edge). Records other than moves and draws carry no
// coordinates of the drawing and are passed over.
std::vector<Edge> FileEdges(const PathRecord* records, std::size_t count) {
  std::vector<Edge> edges;
  const PathRecord* prev = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    const PathRecord& r = records[i];
    if (!IsPathPoint(r.type)) continue;
    if (prev && IsDraw(r.type)) edges.push_back({*prev, r});
    prev = &r;
  }
  return edges;
}

// Answers the two questions of the classification about the whole file:
// does a test line run through a vertex, and how many edges cross it left
// of a given x. The plain form looks at every edge; the indexed form keeps
// the vertex heights sorted and the edges in buckets by their y range.
class EdgeSet {
 public:
  EdgeSet(std::vector<Edge> edges, bool indexed) : edges_(std::move(edges)), indexed_(indexed) {
    if (indexed_) BuildIndex();
  }

  bool HitsVertex(double y) const {
    if (!std::isfinite(y)) return false;  // no raise could move it
    if (!indexed_) {
      for (const Edge& e : edges_)
        if (y == e.s.y || y == e.q.y) return true;
      return false;
    }
    return std::binary_search(vertexY_.begin(), vertexY_.end(), y);
  }

  int CountLeftCrossings(double y, double xLeft, bool careful) const {
    int count = 0;
    auto test = [&](const Edge& e) {
      double x;
      if (!CrossingX(e.s, e.q, y, x)) return;
      if (careful ? x < xLeft - 0.0005 : x - xLeft < 0.0005) ++count;
    };
    if (!indexed_) {
      for (const Edge& e : edges_) test(e);
      return count;
    }
    for (std::uint32_t i : longEdges_) test(edges_[i]);
    if (buckets_ > 0) {
      std::size_t b = Bucket(y);
      for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k)
        test(edges_[bucketEdges_[k]]);
    }
    return count;
  }

 private:
  // An edge that spans more buckets than this is tested on every query.
  static constexpr std::size_t kMaxSpan = 16;

  std::size_t Bucket(double y) const {
    double f = std::floor((y - base_) * scale_);
    if (!(f > 0.0)) return 0;
    if (f >= double(buckets_ - 1)) return buckets_ - 1;
    return static_cast<std::size_t>(f);
  }

  void BuildIndex() {
    vertexY_.reserve(edges_.size() * 2);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const Edge& e : edges_) {
      for (double v : {double(e.s.y), double(e.q.y)}) {
        if (!std::isnan(v)) vertexY_.push_back(v);
        if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
      }
    }
    std::sort(vertexY_.begin(), vertexY_.end());
    vertexY_.erase(std::unique(vertexY_.begin(), vertexY_.end()), vertexY_.end());
    if (edges_.empty() || !(hi > lo)) {
      for (std::uint32_t i = 0; i < edges_.size(); ++i) longEdges_.push_back(i);
      return;
    }
    // Buckets about as high as a typical edge, so that most edges touch one
    // or two of them; no more buckets than edges.
    std::vector<double> heights;
    heights.reserve(edges_.size());
    for (const Edge& e : edges_) {
      double h = std::fabs(double(e.q.y) - e.s.y);
      if (std::isfinite(h)) heights.push_back(h);
    }
    double height = 0.0;
    if (!heights.empty()) {
      std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
      height = heights[heights.size() / 2];
    }
    double range = hi - lo;
    height = std::max(height, range / double(edges_.size()));
    buckets_ = std::clamp<std::size_t>(static_cast<std::size_t>(std::min(range / height, 1e6)) + 1,
                                       1, 1 << 20);
    base_ = lo;
    scale_ = double(buckets_) / range;
    if (!std::isfinite(scale_) || !std::isfinite(range)) {
      buckets_ = 0;
      for (std::uint32_t i = 0; i < edges_.size(); ++i) longEdges_.push_back(i);
      return;
    }
    // Counting sort of the edges into every bucket that their y range
    // touches; a range with a NaN end goes to the long edges.
    std::vector<std::pair<std::size_t, std::size_t>> span(edges_.size());
    bucketStart_.assign(buckets_ + 1, 0);
    for (std::uint32_t i = 0; i < edges_.size(); ++i) {
      const double sy = edges_[i].s.y, qy = edges_[i].q.y;
      const double a = std::min(sy, qy), b = std::max(sy, qy);
      std::size_t first = Bucket(a), last = Bucket(b);
      if (std::isnan(a) || std::isnan(b) || last - first >= kMaxSpan) {
        longEdges_.push_back(i);
        span[i] = {1, 0};
        continue;
      }
      span[i] = {first, last};
      for (std::size_t k = first; k <= last; ++k) ++bucketStart_[k + 1];
    }
    for (std::size_t k = 0; k < buckets_; ++k) bucketStart_[k + 1] += bucketStart_[k];
    bucketEdges_.resize(bucketStart_[buckets_]);
    std::vector<std::uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::uint32_t i = 0; i < edges_.size(); ++i)
      for (std::size_t k = span[i].first; k <= span[i].second; ++k) bucketEdges_[fill[k]++] = i;
  }

  std::vector<Edge> edges_;
  bool indexed_;
  std::vector<double> vertexY_;
  std::vector<std::uint32_t> longEdges_;
  std::size_t buckets_ = 0;
  double base_ = 0.0, scale_ = 1.0;
  std::vector<std::uint32_t> bucketStart_;
  std::vector<std::uint32_t> bucketEdges_;
};

// Writes the contour reversed: the last record becomes the move, the others
// follow backwards as draws, each keeping its coordinates.
void AppendReversed(const PathRecord* c, std::size_t n, std::vector<PathRecord>& out) {
  for (std::size_t i = n; i-- > 0;) {
    PathRecord r = c[i];
    r.type = i + 1 == n ? kPathMove : kPathDraw;
    out.push_back(r);
  }
}

class Classifier {
 public:
  Classifier(const PathRecord* records, std::size_t count, const ContourClassifyOptions& options,
             const ContourSink& sink)
      : options_(options), sink_(sink), edges_(FileEdges(records, count), options.indexed) {}

  // Classifies and hands on one contour; false when the sink says stop.
  bool Contour(const std::vector<PathRecord>& c, double lowY, double highY) {
    if (c.size() <= 3) return true;
    double y = (lowY + highY) / 2.0;
    bool ccw = false;
    double xLeft = 0.0;
    // The vertices of every contour are among the file's edge ends, so the
    // index finds the final height at once; the scan below then meets no
    // vertex and does not start again for every one.
    if (options_.indexed)
      while (edges_.HitsVertex(y)) y = RaiseTestLine(y);
    for (;;) {
      if (!LeftmostCrossing(c, y, xLeft, ccw)) continue;
      if (edges_.HitsVertex(y)) {
        y = RaiseTestLine(y);
        continue;
      }
      break;
    }
    int crossings = edges_.CountLeftCrossings(y, xLeft, options_.careful);
    bool outer = options_.careful ? crossings % 2 == 0 : crossings % 2 == 1;

    out_.clear();
    if (outer == ccw)
      out_.assign(c.begin(), c.end());
    else
      AppendReversed(c.data(), c.size(), out_);
    if (options_.markZ) out_[0].z = outer ? kOuterContourTag : kInnerContourTag;
    return sink_(out_.data(), out_.size(), outer);
  }

 private:
  // The leftmost crossing of the contour with the line; false (with y
  // raised) when the line ran through one of its vertices.
  bool LeftmostCrossing(const std::vector<PathRecord>& c, double& y, double& xLeft, bool& ccw) {
    xLeft = 10000.0;
    ccw = false;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
      const PathRecord& s = c[i];
      const PathRecord& q = c[i + 1];
      if (std::isfinite(y) && (y == s.y || y == q.y)) {
        y = RaiseTestLine(y);
        return false;
      }
      double x;
      if (CrossingX(s, q, y, x) && x < xLeft) {
        xLeft = x;
        ccw = s.y > q.y;  // going down on the left side
      }
    }
    return true;
  }

  const ContourClassifyOptions& options_;
  const ContourSink& sink_;
  EdgeSet edges_;
  std::vector<PathRecord> out_;
};

}  // namespace

std::uint16_t ClassifyContourRecords(const PathRecord* records, std::size_t count,
                                     const ContourClassifyOptions& options, const ContourSink& sink,
                                     const std::function<void(std::size_t)>& progress) {
  Classifier classifier(records, count, options, sink);
  std::vector<PathRecord> contour;
  contour.reserve(std::min(count, kContourBufferRecords));
  PathRecord move{};
  bool haveMove = false;
  double lowY = 0.0, highY = 0.0;
  std::uint16_t state = 0;
  auto append = [&](const PathRecord& r) {
    if (contour.empty()) {
      lowY = highY = r.y;
    } else {
      lowY = std::min<double>(lowY, r.y);
      highY = std::max<double>(highY, r.y);
    }
    contour.push_back(r);
  };
  for (std::size_t i = 0; i < count; ++i) {
    const PathRecord& r = records[i];
    if (r.type == kPathMove) {
      if (!contour.empty()) {
        bool go_on = classifier.Contour(contour, lowY, highY);
        contour.clear();
        if (!go_on) return state;
      }
      move = r;
      haveMove = true;
    } else if (IsDraw(r.type)) {
      if (contour.empty()) {
        // A draw with no move before it starts its contour itself.
        PathRecord start = haveMove ? move : r;
        start.type = kPathMove;
        append(start);
        if (haveMove) append(r);
      } else {
        append(r);
      }
      if (contour.size() > kContourBufferRecords - 1) {
        state = kContourOverflow;
        break;
      }
    }
    if (progress && (i + 1) % 100 == 0) progress(i + 1);
  }
  if (!contour.empty()) classifier.Contour(contour, lowY, highY);
  return state;
}

void ReverseContourRecords(const PathRecord* records, std::size_t count,
                           std::vector<PathRecord>& out, bool& overflow) {
  overflow = false;
  std::vector<PathRecord> contour;
  bool hasMove = false;
  auto flush = [&]() {
    if (contour.empty()) return;
    float z = hasMove ? contour[0].z : 0.0f;
    std::size_t first = out.size();
    AppendReversed(contour.data(), contour.size(), out);
    out[first].z = z;
    contour.clear();
  };
  for (std::size_t i = 0; i < count; ++i) {
    const PathRecord& r = records[i];
    if (r.type == kPathMove) {
      flush();
      contour.push_back(r);
      hasMove = true;
    } else if (IsDraw(r.type)) {
      if (contour.empty()) hasMove = false;
      if (contour.size() < kContourBufferRecords)
        contour.push_back(r);
      else
        overflow = true;
    }
  }
  flush();
}

void ReverseRecordsAsOnePath(const PathRecord* records, std::size_t count,
                             std::vector<PathRecord>& out) {
  bool first = true;
  for (std::size_t i = count; i-- > 0;) {
    PathRecord r = records[i];
    if (!IsPathPoint(r.type)) continue;
    r.type = first ? kPathMove : kPathDraw;
    first = false;
    out.push_back(r);
  }
}

}  // namespace pelo
