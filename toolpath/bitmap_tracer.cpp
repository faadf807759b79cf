/*
 * Traces the scan raster into a path file and thins the outlines on the way. Each followed pixel
 * goes from the engine through the corner stage into filter, which holds one point back, and then
 * into a run of points that a straight line may replace. What survives is written through
 * TraceOutput. sink.finish has to follow a completed scan, since the corner stage, the run and the
 * held point may still contain the end of the last contour.
 */
#include "toolpath/bitmap_tracer.h"

#include <cmath>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "toolpath/bitmap_trace_corners.h"
#include "toolpath/bitmap_trace_engine.h"
#include "toolpath/bitmap_trace_output.h"
#include "vector/scan_raster.h"
#include "vector/scan_settings.h"

namespace pelo {

namespace {

constexpr std::size_t kOutputBlock = 500;
constexpr std::size_t kRunLimit = 127;
constexpr std::size_t kRunLimitMode5 = 64;

// Distance of q from the line through a and b (from a when they meet).
float LineDistance(TracePoint q, TracePoint a, TracePoint b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return std::hypot(q.x - a.x, q.y - a.y);
  return std::abs(dx * (q.y - a.y) - dy * (q.x - a.x)) / len;
}

// The corner stage, then the point filter (drops the point right after a
// start and, without the pass-all flag, the points where the follower went
// straight on), then the run filter of the trace mode.
class PlainTraceSink : public TracePointSink {
 public:
  // The callback keeps this pointer, so the sink must not be copied or moved. A ScanTraceTolerance
  // of 4 gives a tolerance_ of 1 pixel and a halfTolerance_ of 2. Modes outside 1 to 5 keep run
  // mode 0 and pass all points.
  explicit PlainTraceSink(TraceOutput& out)
      : out_(out), corners_([this](std::uint8_t t, TracePoint p) { filter(t, p); }) {
    const int mode = ScanTraceMode;
    tolerance_ = ScanTraceTolerance / 4.0f;
    halfTolerance_ = static_cast<float>(ScanTraceTolerance / 2);
    if (mode >= 1 && mode <= 3) {
      runMode_ = 1;
      passAll_ = ScanTraceTolerance < 5;
    } else if (mode == 4) {
      runMode_ = 2;
      passAll_ = false;
    } else if (mode == 5) {
      runMode_ = 3;
    }
  }

  void point(std::uint8_t type, int x, int y, bool turned) override {
    // Stored before the corner stage runs, because its callback into filter reads the flag.
    turned_ = turned;
    const TracePoint p{static_cast<float>(x), static_cast<float>(y)};
    if (type == kPathMove)
      corners_.start(p);
    else
      corners_.point(p);
  }
  bool failed() const override { return out_.failed(); }

  void finish() {
    corners_.close();
    flushRun();
    // The held point is the end of the last contour, so it goes out after the run.
    if (pendingType_ == kPathDraw) write(pending_);
    out_.flush();
  }

 private:
  void write(TracePoint p, std::uint8_t type = kPathDraw) { out_.put(type, p.x, p.y); }

  void filter(std::uint8_t type, TracePoint p) {
    if (type == kPathDraw && pendingType_ == kPathMove) {
      // The start stays pending while the points are within one pixel of it on both axes. A
      // contour that never gets farther away is replaced by the next start and leaves nothing in
      // the file.
      if (std::abs(pending_.x - p.x) <= 1 && std::abs(pending_.y - p.y) <= 1) return;
      // The run still holds the tail of the previous contour, which must be written before this
      // start.
      flushRun();
      run_.assign(1, pending_);
      write(pending_, kPathMove);
      pending_ = p;
      pendingType_ = kPathDraw;
    } else if (type == kPathDraw) {
      // The flag of the follower's latest step decides whether the pending point is kept, not the
      // new one.
      if (passAll_ || turned_) addToRun(pending_);
      pending_ = p;
    } else {
      // The last point of a contour is kept even where the follower went straight on.
      if (pendingType_ == kPathDraw) addToRun(pending_);
      pending_ = p;
      pendingType_ = kPathMove;
    }
  }

  // run_[0] is already in the file; the others wait. p joins while each waiting point lies within
  // tolerance_ of the line from run_[0] to p. Otherwise a new run starts at a waiting point, which
  // is written at the end to keep that rule.
  void addToRun(TracePoint p) {
    if (runMode_ == 3) {
      addToRunMode5(p);
      return;
    }
    const std::size_t n = run_.size();
    if (n <= 1) {
      run_.push_back(p);
      return;
    }
    // When p equals run_[0] there is no line to measure against, so the run is broken at once. The
    // length limit bounds the work, as each new point measures the whole run again.
    bool broken = n >= kRunLimit || run_[0] == p;
    distance_.assign(n, 0);
    if (!(run_[0] == p)) {
      for (std::size_t j = 1; j < n; ++j) {
        distance_[j] = LineDistance(run_[j], run_[0], p);
        if (distance_[j] > tolerance_) broken = true;
      }
    }
    if (!broken) {
      run_.push_back(p);
      return;
    }
    std::vector<TracePoint> next;
    if (runMode_ == 0) {
      if (n > 2) write(run_[n / 2]);
      next = {run_[n - 1], p};
    } else if (runMode_ == 1) {
      // The new run starts at the first point that reached the tolerance, or at the last point if
      // none did. With tolerance 1 and the run (0,0), (5,0), the point (5,5) puts (5,0) 3.54 off
      // the line, so (5,0) is written and starts the next run.
      std::size_t j = n - 1;
      if (!(run_[0] == p)) {
        for (std::size_t k = 1; k < n; ++k) {
          if (distance_[k] >= tolerance_) {
            j = k;
            break;
          }
        }
      }
      next.assign(run_.begin() + static_cast<std::ptrdiff_t>(j), run_.end());
      next.push_back(p);
    } else {
      if (n > 3) {
        write(run_[1]);
        next = {run_[n - 2], run_[n - 1], p};
      } else {
        if (n > 2) write(run_[1]);
        next = {run_[n - 1], p};
      }
    }
    run_ = std::move(next);
    write(run_[0]);
  }

  void addToRunMode5(TracePoint p) {
    if (run_.size() >= kRunLimitMode5) {
      const TracePoint last = run_.back();
      write(last);
      run_.assign(1, last);
      return;
    }
    // p is added before the test; if the run breaks, the point before it is written and becomes
    // the new start.
    run_.push_back(p);
    const std::size_t n = run_.size() - 1;
    if (n < 2) return;
    bool broken = run_[0] == p;
    for (std::size_t j = 1; j < n && !broken; ++j)
      broken = LineDistance(run_[j], run_[0], p) > halfTolerance_;
    if (!broken) return;
    const TracePoint last = run_[n - 1];
    write(last);
    run_ = {last, p};
  }

  // Writes what is left of the run without repeating run_[0] in modes 0 to 2. An empty run, as
  // before the first contour, writes nothing.
  void flushRun() {
    const std::size_t n = run_.size();
    if (runMode_ == 0 || runMode_ == 2) {
      if (n > 2) write(run_[n - 2]);
      if (n > 1) write(run_[n - 1]);
    } else if (runMode_ == 1) {
      bool lastWritten = false;
      std::size_t i = 0;
      // From each written point i, the next one written is the first that lies too far from the
      // line to the end of the run. If none does, j stops at the last point, and lastWritten keeps
      // it from being written twice.
      while (n - i > 2) {
        std::size_t j = i + 1;
        while (j < n && LineDistance(run_[j], run_[i], run_[n - 1]) <= tolerance_) ++j;
        if (j >= n) j = n - 1;
        write(run_[j]);
        lastWritten = j == n - 1;
        i = j;
      }
      if (n > 1 && !lastWritten) write(run_[n - 1]);
    } else if (n > 0) {
      write(run_[n - 1]);
    }
    run_.clear();
  }

  TraceOutput& out_;
  TraceCornerStage corners_;
  TracePoint pending_{0, 0};
  std::uint8_t pendingType_ = kPathMove;
  std::vector<TracePoint> run_;
  std::vector<float> distance_;
  float tolerance_ = 0.25f, halfTolerance_ = 0;
  int runMode_ = 0;
  bool passAll_ = true, turned_ = false;
};

}  // namespace

void TraceBitmapOutlines(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                         float yStep, float originX, float originY, const std::string& destName) {
  ErrorState = 0;
  TraceRaster raster(ScanWidth, ScanHeight, kScanFileName, "Scan1.TMP", 6, false);
  // Returning before create leaves the destination file untouched when the trace cannot start.
  if (!StartBitmapTrace(raster, true, ErrorState)) return;
  TraceOutput out({scale, yOffset, divide, xStep, yStep, originX, originY, ScanHeight},
                  kOutputBlock, false);
  out.create(destName);
  PlainTraceSink sink(out);
  const TraceEnd end = raster.run(sink);
  // After Esc or a failed write the unfinished contour is dropped.
  if (end == TraceEnd::kDone) sink.finish();
  out.close();
  FinishBitmapTrace(end, out.failed(), true, ErrorState);
}

namespace {

// Shared frame of the two Run functions; the full view port comes back whatever error the tracer
// reports in ErrorState.
template <class Tracer>
void RunFramed(Tracer tracer) {
  PumpMessages();
  SetViewPort(ViewRect.left, ViewRect.top, ViewRect.right, ViewRect.bottom);
  SetDrawMode(13, 1);
  tracer();
  ViewportFull();
}

}  // namespace

void RunBitmapTracer(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                     float yStep, float originX, float originY, const std::string& destName) {
  RunFramed([&] {
    TraceBitmapOutlines(scale, yOffset, divide, xStep, yStep, originX, originY, destName);
  });
}

void RunBitmapTracerSimplified(std::int32_t scale, std::int32_t yOffset, bool divide, float xStep,
                               float yStep, float originX, float originY,
                               const std::string& destName) {
  RunFramed([&] {
    TraceBitmapOutlinesSimplified(scale, yOffset, divide, xStep, yStep, originX, originY, destName);
  });
}

void SaveVectoriserSettings() {
  auto s = ParGetRecord<ParScanSettings>(kParScanSection);
  s.ScanWidth = ScanWidth;
  s.ScanHeight = ScanHeight;
  s.ScanResolution = ScanResolution;
  s.ScanTraceTolerance = ScanTraceTolerance;
  s.ScanTraceMode = ScanTraceMode;
  ParPutRecord(kParScanSection, s);
}

}  // namespace pelo
