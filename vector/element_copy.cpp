#include "vector/element_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/parallel_bands.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "platform/world_view.h"
#include "vector/element_scan.h"
#include "vector/layer_split.h"
#include "vector/polyline_smoothing.h"

namespace pelo {

namespace {

constexpr float kPointTolerance = 0.001f;
constexpr float kArcCloseDistance = 0.02f;

bool Near(const PathRecord& a, const PathRecord& b, float tol) {
  return std::fabs(double(a.x) - b.x) < tol && std::fabs(double(a.y) - b.y) < tol;
}

// The arcs of a block whose start is known before the copy reaches them
// (the record before is a move or a draw, which becomes the current point),
// with their points made on the worker threads.
struct ArcsAhead {
  struct Job {
    std::int32_t record;  // index in the block
    PathRecord start;
    std::uint32_t band = 0, offset = 0;
    std::int16_t count = 0;
    // With `kept`, the points after the first as the copy keeps them when
    // it writes the first: each one near the point kept before it drops.
    std::uint32_t keptOffset = 0;
    std::int16_t keptCount = 0;
  };
  std::vector<Job> jobs;
  std::vector<std::vector<PathRecord>> points;  // per band

  // A curve point as the copy writes it.
  static PathRecord CurvePoint(PathRecord p, float z, int options) {
    if (options & kCopyCurvesAs3D) {
      p.type = kPathDraw3D;
      p.z = z;
    } else {
      p.type = kPathDraw;
    }
    return p;
  }

  void Make(const PathRecord* r, std::int32_t n, int options, bool kept) {
    jobs.clear();
    for (std::int32_t i = 1; i < n; ++i) {
      const std::uint8_t before = r[i - 1].type;
      if (r[i].type == kPathArc && (before == kPathMove || before == kPathDraw ||
                                    before == kPathDraw3D || before == kPathRapid3D))
        jobs.push_back({i, r[i - 1]});
    }
    // A few arcs are not worth the threads.
    if (jobs.size() < 64) {
      jobs.clear();
      return;
    }
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t bands = std::min<std::size_t>(threads, jobs.size());
    points.resize(bands);
    const std::size_t per = (jobs.size() + bands - 1) / bands;
    RunInParallelBands(bands, static_cast<unsigned>(bands), [&](std::size_t b0, std::size_t b1) {
      PathRecord one[kMaxCurveRecords + 1];
      for (std::size_t b = b0; b < b1; ++b) {
        std::vector<PathRecord>& out = points[b];
        out.clear();
        for (std::size_t j = b * per; j < std::min(jobs.size(), (b + 1) * per); ++j) {
          Job& job = jobs[j];
          const PathRecord& arc = r[job.record];
          std::int16_t count = 0;
          ArcToPathRecords(one, count, job.start.x, job.start.y, job.start.z, arc.x, arc.x, arc.y,
                           arc.z);
          job.band = static_cast<std::uint32_t>(b);
          job.offset = static_cast<std::uint32_t>(out.size());
          job.count = count;
          out.insert(out.end(), one, one + count);
          if (!kept || count < 2) continue;
          job.keptOffset = static_cast<std::uint32_t>(out.size());
          PathRecord last = CurvePoint(one[0], job.start.z, options);
          for (int k = 1; k < count; ++k) {
            const PathRecord p = CurvePoint(one[k], job.start.z, options);
            if (p.type == last.type && Near(p, last, kPointTolerance) && p.z == last.z) continue;
            out.push_back(p);
            last = p;
          }
          job.keptCount = static_cast<std::int16_t>(out.size() - job.keptOffset);
        }
      }
    });
  }
};

}  // namespace

// The state of one normalising copy.
class NormalisingCopy {
 public:
  // `out` takes every full block of the result and says whether it was
  // written; without a colour nothing is drawn.
  NormalisingCopy(ElementBlockSink out, std::optional<std::int16_t> colour, int options)
      : out_(std::move(out)), colour_(colour), options_(options) {
    buffer_.reserve(kDatBlockRecords);
  }

  // The records of one block. The points of its arcs that start at the
  // record before them are made ahead, on the worker threads: the sines and
  // cosines are most of a drawing of circles.
  void Block(const PathRecord* r, std::int32_t n) {
    // Without drawing and closing, the points an arc keeps are found on the
    // worker threads too, and the copy takes them as they stand.
    const bool kept = !colour_ && !(options_ & kCopyCloseArcs);
    ahead_.Make(r, n, options_, kept);
    std::size_t next = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      if (next < ahead_.jobs.size() && ahead_.jobs[next].record == i) {
        const ArcsAhead::Job& job = ahead_.jobs[next++];
        EndRun();
        if (SameStart(job.start, current_)) {
          const PathRecord* pts = ahead_.points[job.band].data();
          if (kept && job.count >= 2)
            ArcKept(pts + job.offset, job.count, pts + job.keptOffset, job.keptCount);
          else
            ArcFrom(pts + job.offset, job.count);
          continue;
        }
      }
      Record(r[i]);
    }
  }

  void Record(const PathRecord& r) {
    switch (r.type) {
      case 1:
      case 5:
      case 6:
      case 7:
      case 9:
      case 22:
      case 150:
      case 151:
      case 152:
      case 153:
      case 154:
      case 155:
      case 156:
      case 157:
        Write(r);
        return;
      case kPathMove:
        EndRun();
        held_ = r;
        holding_ = true;
        current_ = r;
        lastMove_ = r;
        haveLastMove_ = true;
        return;
      case kPathDraw:
      case kPathDraw3D:
        EndRun();
        EmitPoint(r);
        return;
      case kPathRapid3D:
        EndRun();
        EmitPoint(r);
        return;
      case kPathArc:
        EndRun();
        Arc(r.x, r.x, r.y, r.z, r.z);
        return;
      case 20:
        rx_ = r.x;
        ry_ = r.y;
        return;
      case 21:
        EndRun();
        if (rx_ > 0 && ry_ > 0) Arc(rx_, ry_, r.x, r.y, current_.z);
        return;
      case kPathBezier1:
        c1_ = r;
        return;
      case kPathBezier2:
        c2_ = r;
        return;
      case kPathBezierEnd: {
        EndRun();
        std::vector<PathRecord>& pts = curve_;
        std::int16_t n = 0;
        CubicBezierToPathRecords(current_, c1_, c2_, r, CurveSegments, pts.data(), n);
        for (int i = 0; i < n; ++i) EmitCurvePoint(pts[i], current_.z);
        return;
      }
      case kPathDrawPoint:
        if (inRun_) {
          run_.push_back(r);
          EndRun();
        } else {
          run_.clear();
          // A point mirrored through the predecessor leads the run in.
          PathRecord lead = current_;
          lead.x = 2 * current_.x - r.x;
          lead.y = 2 * current_.y - r.y;
          run_.push_back(lead);
          run_.push_back(current_);
          run_.push_back(r);
          inRun_ = true;
        }
        return;
      case kPathCorner:
        if (inRun_) run_.push_back(r);
        return;
      case 25:
        SplineAddControlPoint(spline_, r);
        return;
      case 26: {
        EndRun();
        SplineAddEndPoint(spline_, current_, r);
        for (int i = 0; i < spline_.outCount; ++i) EmitCurvePoint(spline_.out[i], current_.z);
        spline_ = SplineContext{};
        return;
      }
      case kPathPen: {
        EndRun();
        PathRecord p = r;
        p.x = static_cast<float>(FoldPenNumber(r.x));
        Write(p);
        haveLast_ = false;
        return;
      }
      default:
        return;
    }
  }

  void Finish() {
    EndRun();
    Flush();
  }
  bool Failed() const { return failed_; }

 private:
  static bool SameStart(const PathRecord& a, const PathRecord& b) {
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
  }

  void Arc(float rx, float ry, float a0, float sweep, float z) {
    std::vector<PathRecord>& pts = curve_;
    std::int16_t n = 0;
    ArcToPathRecords(pts.data(), n, current_.x, current_.y, current_.z, rx, ry, a0, sweep);
    (void)z;
    ArcFrom(pts.data(), n);
  }

  // The points of an arc made ahead: the first goes through EmitPoint;
  // when it is written, the ones kept after it follow as they are.
  void ArcKept(const PathRecord* pts, int n, const PathRecord* kept, int keptCount) {
    const float arcZ = current_.z;
    const PathRecord first = ArcsAhead::CurvePoint(pts[0], arcZ, options_);
    if (!EmitPoint(first)) {
      for (int i = 1; i < n; ++i) EmitCurvePoint(pts[i], arcZ);
      return;
    }
    for (int done = 0; done < keptCount;) {
      const int room = kDatBlockRecords - static_cast<int>(buffer_.size());
      const int take = std::min(room, keptCount - done);
      buffer_.insert(buffer_.end(), kept + done, kept + done + take);
      done += take;
      if (buffer_.size() >= static_cast<std::size_t>(kDatBlockRecords)) Flush();
    }
    if (keptCount > 0) last_ = kept[keptCount - 1];
    current_ = ArcsAhead::CurvePoint(pts[n - 1], arcZ, options_);
  }

  // The points of an arc from the current point, and its closing draw.
  void ArcFrom(const PathRecord* pts, int n) {
    const float arcZ = current_.z;
    for (int i = 0; i < n; ++i) EmitCurvePoint(pts[i], arcZ);
    if ((options_ & kCopyCloseArcs) && haveLastMove_ && n > 0) {
      const PathRecord& end = pts[n - 1];
      const double d = std::hypot(double(end.x) - lastMove_.x, double(end.y) - lastMove_.y);
      if (d < kArcCloseDistance && d > 0.0) {
        PathRecord close = lastMove_;
        close.type = (options_ & kCopyCurvesAs3D) ? kPathDraw3D : kPathDraw;
        close.z = (options_ & kCopyCurvesAs3D) ? arcZ : 0.0f;
        EmitPoint(close);
      }
    }
  }

  void EmitCurvePoint(const PathRecord& p, float z) {
    EmitPoint(ArcsAhead::CurvePoint(p, z, options_));
  }

  // True when the point is written.
  bool EmitPoint(const PathRecord& p) {
    if (holding_ && p.type != kPathRapid3D) {
      holding_ = false;
      if (!(haveLast_ && Near(held_, last_, kPointTolerance) && held_.z == p.z)) Put(held_);
    }
    if (haveLast_ && p.type == last_.type && Near(p, last_, kPointTolerance) && p.z == last_.z) {
      current_ = p;
      return false;
    }
    Put(p);
    return true;
  }

  // Writes a point and draws it.
  void Put(const PathRecord& p) {
    Write(p);
    last_ = p;
    haveLast_ = true;
    current_ = p;
    if (!colour_) return;
    SetDrawMode(kRopCopyPen, *colour_);
    if (p.type == kPathDraw || p.type == kPathDraw3D)
      WorldLineTo(p.x, p.y);
    else
      WorldMoveTo(p.x, p.y);
  }

  // The run's points are the invented lead-in, the predecessor, the type-17
  // point and the points after it; an end point mirrored through the last
  // one closes the window, so that the last stretch is drawn too.
  void EndRun() {
    if (!inRun_) return;
    inRun_ = false;
    std::vector<PathRecord> pts = std::move(run_);
    run_.clear();
    if (pts.size() < 4) {
      for (std::size_t i = 2; i < pts.size(); ++i) EmitCurvePoint(pts[i], current_.z);
      return;
    }
    const PathRecord& last = pts.back();
    const PathRecord& before = pts[pts.size() - 2];
    PathRecord trail = last;
    trail.x = 2 * last.x - before.x;
    trail.y = 2 * last.y - before.y;
    pts.push_back(trail);
    const float z = pts[1].z;
    SmoothingState st;
    st.samples = CurveSegments > 0 ? std::min<int>(CurveSegments, kMaxSmoothingSamples) : 1;
    for (int i = 0; i < 4; ++i) st.q[i] = pts[static_cast<std::size_t>(i)];
    std::vector<PathRecord> out(2 * kMaxSmoothingSamples + 2);
    SmoothPolylineStep(st, out.data(), kSmoothStart, z, false);
    for (std::size_t k = 4; k < pts.size(); ++k) {
      st.q[4] = pts[k];
      st.outPos = 0;
      SmoothPolylineStep(st, out.data(), kSmoothNext, z, k + 1 == pts.size());
      for (int i = 0; i < st.written; ++i) EmitCurvePoint(out[static_cast<std::size_t>(i)], z);
      for (int i = 0; i < 4; ++i) st.q[i] = st.q[i + 1];
    }
  }

  void Write(const PathRecord& r) {
    buffer_.push_back(r);
    if (buffer_.size() >= static_cast<std::size_t>(kDatBlockRecords)) Flush();
  }
  void Flush() {
    if (buffer_.empty()) return;
    if (!out_(buffer_.data(), static_cast<std::int32_t>(buffer_.size()))) failed_ = true;
    buffer_.clear();
  }

  ArcsAhead ahead_;
  ElementBlockSink out_;
  std::optional<std::int16_t> colour_;
  int options_;
  std::vector<PathRecord> buffer_;
  // The points of one arc or curve, kept for the next.
  std::vector<PathRecord> curve_ = std::vector<PathRecord>(kMaxCurveRecords + 1);
  PathRecord last_{}, current_{}, held_{}, lastMove_{}, c1_{}, c2_{};
  bool haveLast_ = false, holding_ = false, haveLastMove_ = false, failed_ = false;
  float rx_ = 0, ry_ = 0;
  bool inRun_ = false;
  std::vector<PathRecord> run_;
  SplineContext spline_;
};

namespace {

// A layer file opened at its end for appending.
bool OpenForAppend(FileRec& f, const std::string& name) {
  if (!FileExistsEx(name)) CreateEmptyFile(name);
  FileAssign(f, name);
  FileReset(f, sizeof(PathRecord), 2);
  if (!f.isOpen()) return false;
  SysSeek(f, SysFileSize(f));
  return true;
}

// The layer files of the program's own thread, with its checked calls.
class CheckedLayerFiles final : public LayerFileSet {
 public:
  void open(int layer) override { OpenForAppend(file_, LayerFileName(layer)); }
  void write(const PathRecord* records, std::int32_t count) override {
    if (!file_.isOpen()) return;
    std::int32_t written = 0;
    FileBlockWriteL(file_, records, count, written);
  }
  // Closed as the split asks, opened or not: a layer that could not be
  // opened is reported again here.
  void close() override { FileClose(file_); }

 private:
  FileRec file_;
};

}  // namespace

int FoldPenNumber(float x) {
  const int pens = PenMaxIndex + 1;
  long n = std::lround(std::nearbyint(x));
  n %= pens;
  if (n < 0) n += pens;
  return static_cast<int>(n);
}

void CopyElementFileTransformed(const std::string& source, const std::string& destination,
                                std::int16_t colour, int options) {
  FileRec out;
  FileAssign(out, destination);
  FileRewrite(out, sizeof(PathRecord));
  if (!out.isOpen()) return;
  NormalisingCopy copy(
      [&](const PathRecord* r, std::int32_t n) {
        std::int32_t written = 0;
        FileBlockWriteL(out, r, n, written);
        return written == n;
      },
      colour, options);
  ScanElementFile(source, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    copy.Block(r, n);
    return n < kDatBlockRecords || !CheckEscAbort();
  });
  copy.Finish();
  FileClose(out);
}

ElementCopyStream::ElementCopyStream(ElementBlockSink out, int options)
    : copy_(std::make_unique<NormalisingCopy>(std::move(out), std::nullopt, options)) {}

ElementCopyStream::~ElementCopyStream() = default;

void ElementCopyStream::block(const PathRecord* records, std::int32_t count) {
  copy_->Block(records, count);
}

bool ElementCopyStream::finish() {
  copy_->Finish();
  return !copy_->Failed();
}

void SplitFileIntoLayers(const std::string& name) {
  ToolTable table = ParGetRecord<ToolTable>(kParToolTableSection);
  CheckedLayerFiles files;
  LayerToolNaming naming(table);
  LayerSplit split(files, CurrentLayer, true, [&](const LayerToolName& n) { naming.take(n); });
  ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t n, std::int32_t) {
    split.block(r, n);
    return true;
  });
  split.finish();
  ParPutRecord(kParToolTableSection, table);
}

void CopyOrAppendFile2(const std::string& source, const std::string& destination, bool append) {
  FileRec in, out;
  FileAssign(in, source);
  FileReset(in, 1, 0);
  if (!in.isOpen()) return;
  FileAssign(out, destination);
  if (append && FileExistsEx(destination)) {
    FileReset(out, 1, 2);
    if (out.isOpen()) SysSeek(out, SysFileSize(out));
  } else {
    FileRewrite(out, 1);
  }
  if (out.isOpen()) {
    std::vector<char> block(65535);
    for (;;) {
      std::int32_t got = 0, written = 0;
      FileBlockReadL(in, block.data(), static_cast<std::int32_t>(block.size()), got);
      if (got <= 0) break;
      FileBlockWriteL(out, block.data(), got, written);
      if (written < got || got < static_cast<std::int32_t>(block.size())) break;
    }
    FileClose(out);
  }
  FileClose(in);
}

void CopyRecordFile13(const std::string& source, const std::string& destination) {
  std::int16_t in = 0, out = 0;
  DatOpen(source, kDatPathOpen, in, 0);
  if (in == 0) return;
  DatOpen(destination, kDatPathCreate, out);
  if (out != 0) {
    DatBuffers(kDatPathOpen, true);
    // Each block is written on from the buffer it was read into.
    ForEachSlotBlock(in, [&](const PathRecord*, std::int32_t got) {
      if (got <= 0) return false;
      std::int32_t written = 0;
      DatWrite(out, got, written);
      return written >= got;
    });
    DatBuffers(kDatPathOpen, false);
    DatClose(out);
  }
  DatClose(in);
}

}  // namespace pelo
