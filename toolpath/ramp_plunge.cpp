/*
 * Copies a path file onto the end of another and, after a plunge, gathers the first points of the
 * cut up to half the run. RampWriter::ramp then descends forward over these points and back to the
 * first, which together make up the full run, and cuts them again at depth. A move waits in
 * pending until the next draw shows whether a ramp takes its place. The writer buffers its output,
 * so it must be flushed before the destination is closed.
 */
#include "toolpath/ramp_plunge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"

namespace pelo {

namespace {

constexpr std::size_t kRampBufferLimit = 5000;

double DistanceXY(const PathRecord& a, const PathRecord& b) {
  return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

class RampWriter {
 public:
  RampWriter(FileRec& out, float top, float run) : out_(out), top_(top), run_(run) {
    buffer_.reserve(kDatBlockRecords);
  }

  // Repeats of the record written just before are left out.
  void put(const PathRecord& r) {
    // last_ outlives a flush, so repeats are also caught across block borders.
    if (any_ && r.type == last_.type && r.x == last_.x && r.y == last_.y && r.z == last_.z) return;
    any_ = true;
    last_ = r;
    buffer_.push_back(r);
    if (buffer_.size() >= static_cast<std::size_t>(kDatBlockRecords)) flush();
  }

  void flush() {
    if (buffer_.empty()) return;
    std::int32_t written = 0;
    if (out_.isOpen())
      FileBlockWriteL(out_, buffer_.data(), static_cast<std::int32_t>(buffer_.size()), written);
    buffer_.clear();
  }

  // The ramp over the points P0..Pn: down from the top over the run, forward
  // along the points and back to P0, then the points again at their depth.
  void ramp(const std::vector<PathRecord>& p, bool withMove) {
    const PathRecord& p0 = p.front();
    if (withMove) put(PathRecord{kPathMove, p0.x, p0.y, 0.0f});
    // A run below 0.02 gets no descent; only the points themselves are written.
    if (run_ / 2.0f >= 0.01f) {
      put(PathRecord{kPathDraw3D, p0.x, p0.y, std::min(float(p0.z), top_)});
      double s = 0.0;
      const PathRecord* before = &p0;
      auto walk = [&](const PathRecord& pi) {
        s += DistanceXY(*before, pi);
        before = &pi;
        // Depth grows in proportion to the distance covered. With top 0, depth 4, run 20 and
        // points at 0, 5 and 10, the way out gives 1 and 2 and the way back 3 and 4. The min below
        // keeps rounding from going deeper than the point itself.
        const double z = top_ + (s / run_) * (double(pi.z) - top_);
        put(PathRecord{kPathDraw3D, pi.x, pi.y, static_cast<float>(std::min(z, double(pi.z)))});
      };
      for (std::size_t i = 1; i < p.size(); ++i) walk(p[i]);
      // Testing before the decrement walks from the second last point down to 0 without wrapping
      // the unsigned index inside the loop.
      for (std::size_t i = p.size() - 1; i-- > 0;) walk(p[i]);
    }
    for (std::size_t i = 1; i < p.size(); ++i) {
      PathRecord r = p[i];
      if (r.type == kPathMove) r.type = kPathDraw3D;
      put(r);
    }
  }

 private:
  FileRec& out_;
  float top_, run_;
  std::vector<PathRecord> buffer_;
  PathRecord last_{};
  bool any_ = false;
};

}  // namespace

void RampPlungePath(std::string_view source, std::string_view destination, float top, float depth,
                    float run) {
  FileRec in, out;
  FileAssign(in, source);
  FileReset(in, sizeof(PathRecord), 0);
  FileAssign(out, destination);
  if (FileExistsEx(destination)) {
    FileReset(out, sizeof(PathRecord), 2);
    if (out.isOpen()) SysSeek(out, SysFileSize(out));
  } else {
    FileRewrite(out, sizeof(PathRecord));
  }
  if (!in.isOpen() || !out.isOpen()) {
    if (in.isOpen()) FileClose(in);
    if (out.isOpen()) FileClose(out);
    return;
  }

  const double half = double(run) / 2.0;
  // A plunge counts as deep beyond a fifth of the way from top to depth, but at least 0.05 below
  // the top: 0.8 for top 0 and depth 4, 0.05 for depth 0.1.
  const double deep = double(top) + std::max((double(depth) - top) / 5.0, 0.05);
  RampWriter writer(out, top, run);
  std::vector<PathRecord> ramp;
  ramp.reserve(64);
  double gathered = 0.0;
  PathRecord pending{};
  bool havePending = false, firstAfterMove = true;
  bool rampsGetMoves = true;  // false when the file starts with a draw before its first move
  bool seenMove = false;
  // A buffer of one point is a plunge that found no run to ramp over: it is
  // written as it came.
  auto finishRamp = [&]() {
    if (ramp.size() > 1) {
      writer.ramp(ramp, rampsGetMoves);
    } else if (ramp.size() == 1) {
      if (havePending && rampsGetMoves) writer.put(pending);
      writer.put(ramp.front());
    }
    ramp.clear();
  };

  std::vector<PathRecord> block(static_cast<std::size_t>(kDatBlockRecords));
  std::int32_t got = 0;
  do {
    got = 0;
    FileBlockReadL(in, block.data(), kDatBlockRecords, got);
    for (std::int32_t k = 0; k < got; ++k) {
      PathRecord r = block[static_cast<std::size_t>(k)];
      if (r.type == kPathMove) {
        finishRamp();
        // Not written yet, because ramp() writes its own move to the start point. A move followed
        // directly by another is therefore left out.
        pending = r;
        havePending = seenMove = true;
        firstAfterMove = true;
        continue;
      }
      if (r.type != kPathDraw && r.type != kPathDraw3D) {
        finishRamp();
        writer.put(r);
        continue;
      }
      if (r.type == kPathDraw) r.z = depth;
      if (firstAfterMove) {
        firstAfterMove = false;
        if (!seenMove) {
          // The first ramp starts at a draw that no move came before.
          rampsGetMoves = false;
          ramp.assign(1, r);
          gathered = 0.0;
          continue;
        }
        // The ramp starts at the move's position with the draw's depth, and control runs on so
        // that the draw becomes the next point. A shallower draw starts a ramp only when it stays
        // within 0.005 of the move; otherwise the move is written and the draw is copied.
        if (double(r.z) > deep) {
          ramp.assign(1, PathRecord{pending.type, pending.x, pending.y, r.z});
          gathered = 0.0;
        } else if (std::fabs(r.x - pending.x) < 0.005f && std::fabs(r.y - pending.y) < 0.005f) {
          ramp.assign(1, r);
          gathered = 0.0;
          continue;
        } else {
          writer.put(pending);
        }
      }
      if (ramp.empty()) {
        writer.put(r);
        continue;
      }
      // Bounds the gathered points when very many short segments do not reach half the run: the
      // ramp is made from what is there.
      if (ramp.size() >= kRampBufferLimit) {
        writer.ramp(ramp, rampsGetMoves);
        ramp.clear();
        writer.put(r);
        continue;
      }
      const PathRecord& last = ramp.back();
      const double f = DistanceXY(last, r);
      if (gathered + f < half || !std::isfinite(f)) {
        ramp.push_back(r);
        gathered += std::isfinite(f) ? f : 0.0;
        continue;
      }
      // Share of this segment that completes half the run. With half 10, 8 gathered and a segment
      // of 4, a is 0.5 and the ramp turns back at the segment's middle; the full segment end is
      // written after the ramp.
      const double a = f > 0 ? (half - gathered) / f : 0.0;
      PathRecord cut{r.type, static_cast<float>(last.x + a * (double(r.x) - last.x)),
                     static_cast<float>(last.y + a * (double(r.y) - last.y)), depth};
      if (r.type == kPathDraw3D) cut.z = static_cast<float>(last.z + a * (double(r.z) - last.z));
      ramp.push_back(cut);
      writer.ramp(ramp, rampsGetMoves);
      ramp.clear();
      writer.put(r);
    }
  } while (got >= kDatBlockRecords);
  // A cut that ends with the file may still have its points waiting here, so this comes before the
  // flush.
  finishRamp();
  writer.flush();
  FileClose(out);
  FileClose(in);
}

}  // namespace pelo
