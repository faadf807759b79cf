/*
 * Cuts a draped path into depth bands and appends them one after another to a layer file, with
 * ramped entries where the plan asks for them. Depths grow downwards, so a band runs from a
 * smaller top to a larger bottom. WriteDepthLayers plans the layers, then passes the path through
 * a DepthBandClipper and the band through an EntryRamper. Both keep state between add() calls and
 * need finish() to release what they still hold. ClipPathToDepthBand and RampLayerEntries do the
 * same two steps from file to file.
 */
#include "reliefmill/relief_depth_layers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/relief_milling_state.h"
#include "toolpath/path_record_stream.h"

namespace pelo {

namespace {

constexpr std::size_t kBlock = 2000;
constexpr std::size_t kRampPoints = 2000;

bool SameRecord(const PathRecord& a, const PathRecord& b) {
  return a.type == b.type && a.x == b.x && a.y == b.y && a.z == b.z;
}

double PlaneDistance(const PathRecord& a, const PathRecord& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

PathRecord Point3D(float x, float y, float z) {
  return PathRecord{kPathDraw3D, x, y, z};
}

// Esc between blocks of records, as the file loops ask it.
bool StoppedAfterBlock() {
  if (CheckEscAbort()) OperationState = 1;
  // Any OperationState of 1 or more counts as a stop, so an error raised earlier ends the loop
  // just as Esc does.
  return OperationState >= 1;
}

// Feeds the records of a file block by block, asking for Esc after each
// block; a file that cannot be opened feeds nothing.
template <typename Sink>
void StreamFile(std::string_view name, Sink&& sink) {
  PathBlockReader in(name);
  if (!in.open()) return;
  for (;;) {
    const auto& block = in.next(kBlock);
    for (const PathRecord& r : block) sink(r);
    if (StoppedAfterBlock() || block.size() < kBlock) break;
  }
}

}  // namespace

// Converts heights to depths. With the sign flag set the box is mirrored, so -8..-1 becomes 1..8,
// and the old minimum is saved because it is overwritten first. Otherwise the box is shifted to
// start at 0, so 2..7 becomes 0..5.
void LayerDepthBox(ReliefBox& box) {
  if (DepthSignFlag != 0) {
    const float low = box.minZ;
    box.minZ = -box.maxZ;
    box.maxZ = -low;
  } else {
    box.maxZ = box.maxZ - box.minZ;
    box.minZ = 0;
  }
}

float DepthLayerPlan::top(std::int32_t k) const {
  // The offset pushes the first top just below the upper plane. Points lying on that plane then
  // fail the clipper's z >= top test and are not cut.
  if (k == 1) return zMin >= 0 ? topOffset : zMin + topOffset;
  return zMin + static_cast<float>(k - 1) * step;
}

float DepthLayerPlan::bottom(std::int32_t k) const {
  // The extra 0.01 makes neighbouring bands overlap. With zMin 0 and step 2.5, layer 1 ends at
  // 2.51 while layer 2 starts at 2.5.
  return zMin + static_cast<float>(k) * step + 0.01f;
}

// Example: depths 0 to 10 in 4 layers give a step of 2.5, and a ramp angle of 45 degrees gives a
// run of 2.5 as well. Angles under 5 count as 5, which bounds the run, and angles above 88 give no
// run at all. The count is held to 1..100, so the division by it is defined.
DepthLayerPlan PlanDepthLayers(const ReliefBox& box, float tolerance, bool topPlane,
                               float rampAngle, std::int32_t count) {
  DepthLayerPlan plan;
  plan.count = std::clamp<std::int32_t>(count, 1, 100);
  // The unary plus makes a temporary, as std::min takes references and a field of a packed record
  // cannot always be bound to one; the same form recurs below.
  plan.zMin = std::min(+box.minZ, 0.0f);
  plan.step = (box.maxZ - plan.zMin) / static_cast<float>(plan.count);
  const float angle = std::max(rampAngle, 5.0f);
  plan.rampRun = angle > 88.0f
                     ? 0.0f
                     : static_cast<float>(plan.step / std::tan(angle * std::numbers::pi / 180.0));
  if (topPlane) plan.topOffset = tolerance < 0.00005f ? 0.0002f : tolerance + 0.0002f;
  return plan;
}

// --- band clipping ---------------------------------------------------------

DepthBandClipper::DepthBandClipper(const ReliefBox& box, float top, float bottom,
                                   std::vector<PathRecord>& out)
    : maxDepth_(box.maxZ), top_(top), bottom_(bottom), out_(out) {}

void DepthBandClipper::emit(const PathRecord& record) {
  out_.push_back(record);
  last_ = record;
  hasLast_ = true;
}

void DepthBandClipper::flushPending() {
  if (hasPending_) emit(pending_);
  // Forgetting the earlier points keeps the straight-line test from reaching across two pieces.
  hasPending_ = hasBefore_ = false;
}

// Holds each point back until the next one shows whether it is needed. The cross product of the
// two segments is exactly zero for (0,0,1), (1,0,1), (2,0,1), so the middle point is dropped. Only
// 3D lines are tested, and a repeat of the pending point is ignored.
void DepthBandClipper::filter(const PathRecord& point) {
  if (hasPending_ && SameRecord(point, pending_)) return;
  if (hasPending_) {
    bool keep = true;
    if (hasBefore_ && before_.type == kPathDraw3D && pending_.type == kPathDraw3D &&
        point.type == kPathDraw3D) {
      const double ax = static_cast<double>(pending_.x) - before_.x;
      const double ay = static_cast<double>(pending_.y) - before_.y;
      const double az = static_cast<double>(pending_.z) - before_.z;
      const double bx = static_cast<double>(point.x) - pending_.x;
      const double by = static_cast<double>(point.y) - pending_.y;
      const double bz = static_cast<double>(point.z) - pending_.z;
      keep = ay * bz - az * by != 0 || az * bx - ax * bz != 0 || ax * by - ay * bx != 0;
    }
    if (keep) emit(pending_);
    before_ = pending_;
    hasBefore_ = true;
  }
  pending_ = point;
  hasPending_ = true;
}

void DepthBandClipper::add(PathRecord r) {
  if (r.type == kPathDraw) {
    r.type = kPathDraw3D;
    r.z = maxDepth_;
  }
  if (r.type == kPathDraw3D) {
    // A depth below the relief's lowest cell can only come from a cell
    // without height; it must never reach the machine.
    r.z = std::min(+r.z, maxDepth_);
    // With top 2.5 and bottom 5.01, depths 1, 3, 6, 1 give a move to the first point, then lines
    // at 1, 3 and 5.01. The last point lies above the band and is left out, so the next entry
    // starts with a new move.
    if (r.z >= top_) {
      PathRecord p = r;
      p.z = std::min(+p.z, bottom_);
      const bool afterMove = previous_.type == kPathMove;
      if (afterMove || previous_.z < top_) {
        // The pending point belongs to the piece before, so it has to go out ahead of the new
        // move.
        flushPending();
        emit(PathRecord{kPathMove, previous_.x, previous_.y, 0});
        if (afterMove) {
          // After a move the depth is reached at the move's own position, and only then does the
          // path go sideways to the point.
          filter(Point3D(previous_.x, previous_.y, p.z));
          filter(p);
        } else {
          filter(Point3D(previous_.x, previous_.y, previous_.z));
        }
      }
      filter(p);
    }
  }
  // Keeps the depth before it was limited to the band's bottom, as the next call compares it with
  // top to detect an entry.
  previous_ = r;
}

void DepthBandClipper::finish() {
  if (hasPending_ && !(hasLast_ && SameRecord(pending_, last_))) emit(pending_);
  hasPending_ = false;
}

void ClipPathToDepthBand(std::string_view sourceFile, std::string_view bandFile,
                         const ReliefBox& box, float top, float bottom) {
  FileRec out;
  SysAssign(out, bandFile);
  RewriteQuiet(out, sizeof(PathRecord));
  IOResult();
  if (!out.isOpen()) return;
  bool failed = false;
  std::vector<PathRecord> band;
  DepthBandClipper clipper(box, top, bottom, band);
  auto drain = [&](std::size_t atLeast) {
    if (band.size() < atLeast || band.empty()) return;
    WriteRecordBlock(out, band.data(), static_cast<std::int32_t>(band.size()), failed);
    band.clear();
  };
  StreamFile(sourceFile, [&](const PathRecord& r) {
    clipper.add(r);
    drain(kBlock);
  });
  // The clipper still holds its last point here, so finish() has to come before the final drain.
  clipper.finish();
  drain(1);
  CloseQuiet(out);
}

// --- ramped entries ------------------------------------------------------------

EntryRamper::EntryRamper(float top, float bottom, float rampRun, std::vector<PathRecord>& out)
    : top_(top),
      bottom_(bottom),
      length_(rampRun / 2),
      threshold_(top + std::max((bottom - top) / 5, 0.05f)),
      out_(out) {}

void EntryRamper::emit(const PathRecord& record) {
  if (hasLast_ && SameRecord(record, last_)) return;
  out_.push_back(record);
  last_ = record;
  hasLast_ = true;
}

// Writes a ramp that runs out along the stored points and back again, so the depth is spread over
// twice their length s. With top 1, path depth 4 and s 10, the far end is reached at 2.5 and the
// start again at 4.
void EntryRamper::writeRamp() {
  const std::size_t n = ramp_.size();
  double s = 0;
  for (std::size_t i = 1; i < n; ++i) s += PlaneDistance(ramp_[i - 1], ramp_[i]);
  const PathRecord& p0 = ramp_[0];
  // Such a short stretch leaves no room to descend, and dividing by 2 * s would be unstable, so
  // the points are written without a ramp.
  if (s < 0.01) {
    if (beganWithMove_) emit(PathRecord{kPathMove, p0.x, p0.y, 0});
  } else {
    emit(PathRecord{kPathMove, p0.x, p0.y, 0});
    emit(Point3D(p0.x, p0.y, std::min(+p0.z, top_)));
    auto rampPoint = [&](const PathRecord& p, double walked) {
      const double z = top_ + walked / (2 * s) * (static_cast<double>(p.z) - top_);
      // Where the path itself lies above top, the interpolated depth would be deeper than the
      // path; the minimum prevents that cut.
      emit(Point3D(p.x, p.y, std::min(static_cast<float>(z), +p.z)));
    };
    double walked = 0;
    for (std::size_t i = 1; i < n; ++i) {
      walked += PlaneDistance(ramp_[i - 1], ramp_[i]);
      rampPoint(ramp_[i], walked);
    }
    for (std::size_t i = n - 1; i-- > 0;) {
      walked += PlaneDistance(ramp_[i + 1], ramp_[i]);
      rampPoint(ramp_[i], walked);
    }
  }
  // The ramp left material standing on the way out, so the stretch is run once more at its own
  // depth.
  for (std::size_t i = 1; i < n; ++i) emit(Point3D(ramp_[i].x, ramp_[i].y, ramp_[i].z));
}

void EntryRamper::closeRamp() {
  if (ramp_.size() > 1) writeRamp();
  ramp_.clear();
  // The walked length belongs to the points just cleared and has to start from 0 with the next
  // ramp.
  walked_ = 0;
}

void EntryRamper::add(PathRecord r) {
  const bool firstRecord = std::exchange(first_, false);
  if (firstRecord) beganWithMove_ = r.type == kPathMove;
  if (r.type == kPathMove) {
    move_ = r;
    closeRamp();
    pieceStart_ = true;
    return;
  }
  const bool line = r.type == kPathDraw;
  if (line) {
    r.type = kPathDraw3D;
    r.z = bottom_;
  }
  if (r.type != kPathDraw3D) {
    closeRamp();
    emit(r);
    return;
  }
  if (firstRecord) {
    ramp_.assign(1, r);
    return;
  }
  if (pieceStart_) {
    pieceStart_ = false;
    // Only a piece starting clearly below the band's top needs a ramp. The threshold is a fifth of
    // the band, at least 0.05: top 2.5 and bottom 5.01 give about 3.0.
    if (r.z > threshold_) {
      // The move only says where the piece begins; the ramp starts there at
      // the depth of the piece, so that its way back ends at full depth
      // instead of climbing to the move's z of 0.
      ramp_.assign(1, Point3D(move_.x, move_.y, r.z));
    } else if (PlaneDistance(r, move_) <= 0.005) {
      ramp_.assign(1, r);
      return;
    } else {
      emit(move_);
    }
  }
  if (ramp_.empty()) {
    emit(r);
    return;
  }
  const PathRecord& from = ramp_.back();
  const double segment = PlaneDistance(from, r);
  if (walked_ + segment >= length_) {
    // Splits the segment where half the ramp run is used up. With length 5, 3 already walked and a
    // segment of 8, f is 0.25; the ramp turns back there and the rest of the segment follows after
    // it.
    const double f = (length_ - walked_) / segment;
    const float x = static_cast<float>(from.x + f * (static_cast<double>(r.x) - from.x));
    const float y = static_cast<float>(from.y + f * (static_cast<double>(r.y) - from.y));
    const float z =
        line ? bottom_ : static_cast<float>(from.z + f * (static_cast<double>(r.z) - from.z));
    ramp_.push_back(Point3D(x, y, z));
    closeRamp();
    emit(r);
    return;
  }
  ramp_.push_back(r);
  walked_ += segment;
  // Limits the stored points; a ramp closed early descends over the shorter length it has.
  if (ramp_.size() >= kRampPoints) closeRamp();
}

void EntryRamper::finish() {
  closeRamp();
}

void RampLayerEntries(std::string_view bandFile, std::string_view layerFile, float top,
                      float bottom, float rampRun) {
  // The layer file is opened for appending, so successive calls add their bands behind each other.
  PathAppender layer(layerFile);
  std::vector<PathRecord> out;
  EntryRamper ramper(top, bottom, rampRun, out);
  PathBlockReader in(bandFile);
  if (!in.open()) return;
  for (;;) {
    const auto& block = in.next(kBlock);
    for (const PathRecord& r : block) {
      ramper.add(r);
      if (out.size() >= kBlock) {
        layer.write(out);
        out.clear();
      }
    }
    if (block.size() < kBlock) break;
  }
  ramper.finish();
  layer.write(out);
}

// --- the layers ------------------------------------------------------------

void WriteDepthLayers(std::string_view drapedFile, std::string_view layerFile, const ReliefBox& box,
                      float tolerance, bool topPlane, float rampAngle, std::int32_t count) {
  if (OperationState > 0) return;
  const DepthLayerPlan plan = PlanDepthLayers(box, tolerance, topPlane, rampAngle, count);
  std::vector<PathRecord> draped;
  // The whole path is kept in memory because each layer goes through it again from the start.
  if (!ReadAllPathRecords(drapedFile, draped)) {
    // A state that is already set is kept, so the more exact cause is not overwritten.
    if (OperationState == 0) OperationState = kIoOpenExisting;
    return;
  }
  PathAppender layer(layerFile);
  std::vector<PathRecord> band, out;
  // The bar shows the layers done; it goes when the last one is written or
  // the run stops.
  ProgressStart(plan.count);
  struct ClearBar {
    ~ClearBar() { ProgressClear(); }
  } clearBar;
  for (std::int32_t k = 1; k <= plan.count; ++k) {
    ProgressStep(k - 1);
    const float top = plan.top(k), bottom = plan.bottom(k);
    band.clear();
    DepthBandClipper clipper(box, top, bottom, band);
    bool stopped = false;
    for (std::size_t i = 0; i < draped.size(); ++i) {
      clipper.add(draped[i]);
      if ((i + 1) % kBlock == 0 && StoppedAfterBlock()) {
        stopped = true;
        break;
      }
    }
    if (!stopped) stopped = StoppedAfterBlock();
    clipper.finish();
    // The band file is written only for the last layer or the one being cut when the run stops.
    // After a stop, the layers already appended stay in the layer file and the unfinished one is
    // not added.
    if (stopped || k == plan.count) WritePathFile(kDepthBandFile, band);
    if (stopped) return;
    if (plan.ramped()) {
      out.clear();
      EntryRamper ramper(top, bottom, plan.rampRun, out);
      for (const PathRecord& r : band) ramper.add(r);
      ramper.finish();
      layer.write(out);
    } else {
      layer.write(band);
    }
  }
}

}  // namespace pelo
