/*
 * Draws the outlines of a layer's contours and fills the closed ones with horizontal lines. The
 * layer file is first read into one flat list holding the closed contours one after another, each
 * beginning with its move record, so no edge joins two contours. The scan then walks y downwards
 * over that list, asks one of two crossing finders for the sorted x values of each line, and draws
 * between them in pairs. Both finders may move y up a little, and the next line is counted from
 * the moved value.
 */
#include "vector/layer_fill.h"

#include <algorithm>
#include <cmath>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/settings_image.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/element_scan.h"

namespace pelo {

namespace {

constexpr double kCloseDistance = 0.001;
constexpr int kTries = 6;

// Draws every contour of two or more records, but adds it to fill only when its ends meet. A last
// point at (0.0003, 0.0004) from the start is 0.0005 away, so it counts as closed and gets an
// extra draw back to the exact start. Without that record the list would lack an edge and lines
// passing through the gap would find an odd number of crossings.
void EmitContour(const std::vector<PathRecord>& contour, std::vector<PathRecord>& fill,
                 ColorCode colour) {
  if (contour.size() < 2) return;
  const PathRecord& start = contour.front();
  const PathRecord& last = contour.back();
  const double dx = double(last.x) - start.x, dy = double(last.y) - start.y;
  const double d = std::hypot(dx, dy);
  const bool closed = d <= kCloseDistance;
  SetDrawMode(kRopCopyPen, colour);
  for (const PathRecord& r : contour) {
    if (closed) fill.push_back(r);
    if (r.type == kPathMove)
      WorldMoveTo(r.x, r.y);
    else
      WorldLineTo(r.x, r.y);
  }
  if (closed && d > 0) {
    const PathRecord close{kPathDraw, start.x, start.y, start.z};
    fill.push_back(close);
    WorldLineTo(close.x, close.y);
  }
}

// The fast scan: edges sorted by their upper end, an active list per line.
struct Edge {
  double yLow, yHigh;  // the edge spans yLow..yHigh
  double x1, y1, x2, y2;
};

// Serves one downward sweep: next_ and active_ never go back, so a new sweep needs a new object.
class FastScanner {
 public:
  explicit FastScanner(const std::vector<PathRecord>& fill) {
    // The unary plus makes a copy, since a packed field cannot be bound to a reference.
    for (std::size_t i = 0; i < fill.size(); ++i) vertexY_.push_back(+fill[i].y);
    std::sort(vertexY_.begin(), vertexY_.end());
    for (std::size_t i = 1; i < fill.size(); ++i) {
      if (fill[i].type != kPathDraw) continue;
      const PathRecord& a = fill[i - 1];
      const PathRecord& b = fill[i];
      // A level edge has no single crossing and would make the divisor of t zero.
      if (a.y == b.y) continue;
      edges_.push_back(
          Edge{std::min<double>(a.y, b.y), std::max<double>(a.y, b.y), a.x, a.y, b.x, b.y});
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& p, const Edge& q) { return p.yHigh > q.yHigh; });
  }

  // Lines run from the top down and y moves up only by the few nudges of
  // one line, so an edge is admitted once y reaches its upper end and
  // dropped once it lies above every line still to come.
  void Crossings(double& y, double nudge, std::vector<float>& xs) {
    for (int tryNo = 0; tryNo < kTries; ++tryNo) {
      while (next_ < edges_.size() && edges_[next_].yHigh >= y) active_.push_back(next_++);
      xs.clear();
      // The sorted floats give a quick first answer; only a hit there needs the exact comparison,
      // because casting y to float may round it onto a vertex it does not touch.
      bool fail = std::binary_search(vertexY_.begin(), vertexY_.end(), static_cast<float>(y)) &&
                  HasExactVertex(y);
      if (!fail) {
        std::size_t keep = 0;
        for (std::size_t k = 0; k < active_.size(); ++k) {
          const Edge& e = edges_[active_[k]];
          // With step 1 the nudge is 0.05 and the span 0.3. At y = 5 an edge whose lower end is
          // 5.2 stays, as a nudge may still reach it, while one at 5.4 can be dropped for good.
          if (e.yLow > y + maxNudgeSpan_) continue;  // wholly above every later line
          active_[keep++] = active_[k];
          const double t = (y - e.y1) / (e.y2 - e.y1);
          if (t > 0 && t < 1) xs.push_back(static_cast<float>(e.x1 + t * (e.x2 - e.x1)));
        }
        active_.resize(keep);
        // Closed contours are crossed an even number of times; an odd count means the line cannot
        // be paired, so it is tried again higher up.
        if (xs.size() % 2 == 0) {
          std::sort(xs.begin(), xs.end());
          return;
        }
      }
      // After the sixth failed try xs stays empty, so the line draws nothing, and y has risen by
      // six nudges.
      xs.clear();
      y += nudge;
    }
  }

  void SetNudgeSpan(double span) { maxNudgeSpan_ = span; }

 private:
  bool HasExactVertex(double y) const {
    // The plain scan compares each record's float y, promoted, with y.
    auto it = std::lower_bound(vertexY_.begin(), vertexY_.end(), static_cast<float>(y));
    for (; it != vertexY_.end() && *it == static_cast<float>(y); ++it)
      if (double(*it) == y) return true;
    return false;
  }

  std::vector<Edge> edges_;
  std::vector<float> vertexY_;
  std::vector<std::size_t> active_;
  std::size_t next_ = 0;
  double maxNudgeSpan_ = 0;
};

void DrawSpans(const std::vector<float>& xs, double y) {
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    // The values are sorted, so once a right end passes 10000 the later ones do too.
    if (xs[i + 1] > 10000.0f) break;
    WorldMoveTo(xs[i], static_cast<float>(y));
    WorldLineTo(xs[i + 1], static_cast<float>(y));
  }
}

}  // namespace

// A move is only remembered until a draw follows it, so of several moves in a row the last one
// starts the contour. The contour and the pending move live outside the callback because a contour
// may run on from one block of the file to the next.
void CollectLayerContours(int& error, const std::string& name, std::vector<PathRecord>& fill,
                          ColorCode outlineColour) {
  error = 0;
  std::vector<PathRecord> contour;
  bool pending = false;
  PathRecord move{};
  bool first = true;
  const bool opened =
      ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t firstIndex) {
        std::int32_t i = 0;
        if (firstIndex == 0 && n >= 2 && r[0].type == kPathBoundsMin && r[1].type == kPathBoundsMax)
          i = 2;
        for (; i < n; ++i) {
          const PathRecord& rec = r[i];
          if (rec.type == kPathMove) {
            move = rec;
            pending = true;
          } else if (rec.type == kPathDraw || rec.type == kPathDraw3D) {
            if (pending) {
              if (!first) EmitContour(contour, fill, outlineColour);
              contour.clear();
              contour.push_back(move);
              first = false;
            }
            contour.push_back(rec);
            pending = false;
          }
        }
        return !CheckEscAbort();
      });
  if (!opened) {
    error = 1;
    ShowErrorNo(8);
    return;
  }
  // No further move follows the last contour to trigger this.
  EmitContour(contour, fill, outlineColour);
}

void ScanLineCrossingsPlain(const std::vector<PathRecord>& fill, double& y, double nudge,
                            std::vector<float>& xs) {
  for (int tryNo = 0; tryNo < kTries; ++tryNo) {
    xs.clear();
    bool fail = false;
    for (std::size_t i = 0; i < fill.size() && !fail; ++i) {
      if (double(fill[i].y) == y) fail = true;
      if (i == 0 || fill[i].type != kPathDraw) continue;
      const double y1 = fill[i - 1].y, y2 = fill[i].y;
      if (y1 == y2) continue;
      const double t = (y - y1) / (y2 - y1);
      if (t > 0 && t < 1)
        xs.push_back(static_cast<float>(fill[i - 1].x + t * (fill[i].x - fill[i - 1].x)));
    }
    if (!fail && xs.size() % 2 == 0) {
      std::sort(xs.begin(), xs.end());
      return;
    }
    xs.clear();
    y += nudge;
  }
}

void ScanFillRecords(const std::vector<PathRecord>& fill, ColorCode colour, double step,
                     bool plain) {
  // With no draw record low stays above high and the loop below never runs.
  double low = 10000, high = -10000;
  for (const PathRecord& r : fill)
    if (r.type == kPathDraw || r.type == kPathDraw3D) {
      low = std::min<double>(low, r.y);
      high = std::max<double>(high, r.y);
    }
  const double upper = std::min<double>(high, WorldMaxY);
  const double lower = std::max<double>(low, WorldMinY);
  SetDrawMode(kRopCopyPen, colour);
  const double nudge = step / 20;
  FastScanner fast(fill);
  fast.SetNudgeSpan(kTries * nudge);
  std::vector<float> xs;
  // For a square from 0 to 10 with step 1, y = 10 hits a vertex and moves to 10.05, where nothing
  // is crossed. The following lines lie at 9.05, 8.05 and so on down to 0.05.
  double y = upper;
  while (y > lower) {
    if (plain)
      ScanLineCrossingsPlain(fill, y, nudge, xs);
    else
      fast.Crossings(y, nudge, xs);
    DrawSpans(xs, y);
    y -= step;
    if (CheckEscAbort()) break;
  }
}

void FillCurrentLayer() {
  // The limit is tested first because CurrentLayer indexes the count array.
  if (CurrentLayer > 50 || LayerRecordCount[CurrentLayer] < 1) return;
  if (!(ParGetRecord<ParGeneralOptions>(kParGeneralSection).MillingFeatureFlags & 0x10)) return;
  std::string name;
  CurrentLayerFileName(name);
  if (ScanElementFileKinds(name) != 0) return;
  std::vector<PathRecord> fill;
  int error = 0;
  CollectLayerContours(error, name, fill, CurrentLayerColor());
  if (!fill.empty() && error == 0) ScanFillRecords(fill, CurrentLayerColor(), 1.0 / ScaleY);
}

}  // namespace pelo
