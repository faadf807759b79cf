/*
 * Traces the scan raster into a path reduced to straight legs and marked corners. The corner stage
 * hands its points to store, which gathers one contour, or a piece of a long one, in buffer_.
 * process then marks corners, drops points on straight lines, writes the rest and empties the
 * buffer. finish must run after a completed scan, because the last contour is not followed by a
 * start that would trigger process.
 */
#include <cmath>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "toolpath/bitmap_trace_corners.h"
#include "toolpath/bitmap_trace_engine.h"
#include "toolpath/bitmap_trace_output.h"
#include "toolpath/bitmap_tracer.h"
#include "vector/scan_raster.h"

namespace pelo {

namespace {

constexpr std::size_t kContourPoints = 5000;
constexpr std::size_t kOutputBlock = 1000;

struct TypedPoint {
  std::uint8_t type;
  TracePoint p;
};

// Twice the area of the triangle abc, without sign, so left and right turns count alike. (0,0),
// (1,0), (2,1) gives 1.
float Cross(TracePoint a, TracePoint b, TracePoint c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}
bool Collinear(TracePoint a, TracePoint b, TracePoint c) {
  return Cross(a, b, c) < 0.001f;
}
bool NotCollinear(TracePoint a, TracePoint b, TracePoint c) {
  return Cross(a, b, c) > 0.001f;
}

// Collects the corner stage's points per contour (in pieces of 5000), marks
// the corners between straight runs and drops the collinear points.
class SimplifiedTraceSink : public TracePointSink {
 public:
  explicit SimplifiedTraceSink(TraceOutput& out)
      : out_(out), corners_([this](std::uint8_t t, TracePoint p) { store(t, p); }) {
    buffer_.reserve(kContourPoints);
  }

  void point(std::uint8_t type, int x, int y, bool) override {
    const TracePoint p{static_cast<float>(x), static_cast<float>(y)};
    if (type == kPathMove)
      corners_.start(p);
    else
      corners_.point(p);
  }
  bool failed() const override { return out_.failed(); }

  void finish() {
    corners_.close();
    process();
    out_.flush();
  }

 private:
  void store(std::uint8_t type, TracePoint p) {
    // A start closes the contour before it; any other point closes a piece only when the buffer is
    // full. The next piece then begins with a draw, so the path stays connected.
    if (type == kPathMove ? !buffer_.empty() : buffer_.size() >= kContourPoints) process();
    buffer_.push_back({type, p});
  }

  void process() {
    auto& pt = buffer_;
    const std::size_t n = pt.size();
    if (n > 4) {
      // Two points are needed on both sides, so a runs from 2 to n - 3 and the ends of a piece are
      // never marked.
      for (std::size_t a = 2; a + 3 <= n; ++a) {
        // A corner bends at a, with a straight leg of three points on each side. In (0,0), (1,0),
        // (2,0), (2,1), (2,2) only the middle point qualifies.
        if (NotCollinear(pt[a - 1].p, pt[a].p, pt[a + 1].p) &&
            Collinear(pt[a - 2].p, pt[a - 1].p, pt[a].p) &&
            Collinear(pt[a].p, pt[a + 1].p, pt[a + 2].p))
          pt[a].type = kPathCorner;
      }
    }
    if (n > 2) {
      std::vector<TypedPoint> kept{pt[0]};
      // Points are measured from the last kept one, not from their direct neighbour. The five
      // points above shrink to (0,0), the corner (2,0) and (2,2); the first and last are kept in
      // every case.
      TracePoint reference = pt[0].p;
      for (std::size_t a = 1; a + 1 < n; ++a) {
        if (pt[a].type != kPathCorner && Collinear(reference, pt[a].p, pt[a + 1].p)) continue;
        reference = pt[a].p;
        kept.push_back(pt[a]);
      }
      kept.push_back(pt[n - 1]);
      pt = std::move(kept);
    }
    for (const TypedPoint& q : pt) out_.put(q.type, q.p.x, q.p.y);
    pt.clear();
  }

  TraceOutput& out_;
  TraceCornerStage corners_;
  std::vector<TypedPoint> buffer_;
};

}  // namespace

void TraceBitmapOutlinesSimplified(std::int32_t scale, std::int32_t yOffset, bool divide,
                                   float xStep, float yStep, float originX, float originY,
                                   const std::string& destName) {
  ErrorState = 0;
  TraceRaster raster(ScanWidth, ScanHeight, kScanFileName, "Scan1.TMP", 6, false);
  if (!StartBitmapTrace(raster, true, ErrorState)) return;
  TraceOutput out({scale, yOffset, divide, xStep, yStep, originX, originY, ScanHeight},
                  kOutputBlock, false);
  out.create(destName);
  SimplifiedTraceSink sink(out);
  // out is declared before sink because the sink writes through a reference to it.
  const TraceEnd end = raster.run(sink);
  if (end == TraceEnd::kDone) sink.finish();
  out.close();
  FinishBitmapTrace(end, out.failed(), true, ErrorState);
}

}  // namespace pelo
