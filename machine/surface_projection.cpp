/*
 * Lays a path onto an uneven surface: a drawn segment is cut into parts, and its points get the
 * surface depth there plus the path's own depth. ProjectOntoSurface lets ProjectRecords collect
 * the result in memory, then appends it to the output through PathFileAppender, which writes in
 * blocks. Esc ends the projection through the stop callback; what was projected until then is
 * still appended.
 */
#include "machine/surface_projection.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr ColorCode kProjectionColour = 12;
constexpr int kEscEvery = 20;

PathRecord Rec(std::uint8_t type, float x, float y, float z) {
  return PathRecord{type, x, y, z};
}

}  // namespace

PathFileAppender::PathFileAppender(const std::string& name, std::int32_t blockRecords)
    : block_(blockRecords) {
  const std::int32_t before = ErrorState;
  // Cleared so that an earlier error is not taken for a failed open; the caller's value is put
  // back below, and a failure here shows only in ok_.
  ErrorState = 0;
  FileAssign(file_, name);
  FileReset(file_, sizeof(PathRecord));
  if (ErrorState != 0 || !file_.isOpen()) {
    // A missing output is made anew.
    ErrorState = 0;
    FileRewrite(file_, sizeof(PathRecord));
  }
  ok_ = ErrorState == 0 && file_.isOpen();
  // Writing starts behind the records already there, so several projections can share one output.
  if (ok_) SysSeek(file_, SysFileSize(file_));
  ErrorState = before;
  buffer_.reserve(static_cast<std::size_t>(block_));
}

PathFileAppender::~PathFileAppender() {
  close();
}

void PathFileAppender::put(const PathRecord& r) {
  buffer_.push_back(r);
  if (static_cast<std::int32_t>(buffer_.size()) >= block_) flush();
}

// After a short write ok_ stays false: later records are dropped, and the buffer is still emptied
// so it cannot grow.
void PathFileAppender::flush() {
  if (ok_ && !buffer_.empty()) {
    std::int32_t written = 0;
    const auto n = static_cast<std::int32_t>(buffer_.size());
    FileBlockWriteL(file_, buffer_.data(), n, written);
    ok_ = written == n;
  }
  buffer_.clear();
}

// May be called twice, as the destructor does after an explicit close: the buffer is then empty
// and the file no longer open.
bool PathFileAppender::close() {
  flush();
  if (file_.isOpen() && !FileCloseSucceeded(file_)) ok_ = false;
  return ok_;
}

void ProjectRecords(const std::vector<PathRecord>& records, const SurfaceProjection& p,
                    std::vector<PathRecord>& out, const std::function<bool()>& stop) {
  PathRecord prev = Rec(kPathMove, 0, 0, 0);
  bool afterMove = true;  // the first draw after a move starts on the surface
  float depthRegister = 0;
  float lastZ = 0;
  SetColor(kProjectionColour);
  std::size_t n = 0;
  for (PathRecord r : records) {
    // The callback is asked at every 20th record, not at each one.
    if (stop && ++n % kEscEvery == 0 && stop()) break;
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D: {
        const bool plain = r.type == kPathDraw;
        if (plain) r.z = depthRegister;
        const bool inPlace = r.x == prev.x && r.y == prev.y;
        // The path depth the segment starts from: the previous record's,
        // unless the first point after a move already went down to the
        // draw's own depth; ramping from the move's z would lift the first
        // stretch of every engraving out of the work.
        float startDepth = prev.z;
        if (afterMove) {
          out.push_back(Rec(kPathMove, prev.x, prev.y, 0));
          float d = p.depthAt(prev.x, prev.y);
          // With a depth of 2 over a surface at 0.5, the first point goes straight to 2.5 and the
          // segment holds depth 2 from its start.
          if (plain || inPlace) {
            d += r.z;
            startDepth = r.z;
          }
          out.push_back(Rec(kPathDraw3D, prev.x, prev.y, d));
          lastZ = d;
          WorldMoveTo(prev.x, prev.y);
          afterMove = false;
        }
        const float dx = r.x - prev.x, dy = r.y - prev.y;
        if (inPlace) {
          if (r.z != startDepth) {
            lastZ = p.depthAt(r.x, r.y) + r.z;
            out.push_back(Rec(kPathDraw3D, r.x, r.y, lastZ));
          }
        } else {
          // At least one part, so the division below is never by zero and the end point is always
          // written.
          const int parts = std::max(1, p.parts(dx, dy));
          std::optional<PathRecord> held;
          for (int j = 1; j <= parts; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(parts);
            const float x = j == parts ? r.x : prev.x + t * dx;
            const float y = j == parts ? r.y : prev.y + t * dy;
            // Going from depth 1 to 3 in 4 parts, the first point has depth 1.5; over a surface at
            // 0.5 it is written at 2.
            const float z = p.depthAt(x, y) + startDepth + t * (r.z - startDepth);
            // Points at one height collapse to the last of them.
            if (z == lastZ && j < parts) {
              // With lastZ 5 and heights 5, 5, 6, 7, the first point is dropped, and the second is
              // written just before the 6 so the slope starts in the right place. The last part is
              // never held, so nothing is left over after the loop.
              held = Rec(kPathDraw3D, x, y, z);
              continue;
            }
            if (held) out.push_back(*held);
            held.reset();
            out.push_back(Rec(kPathDraw3D, x, y, z));
            lastZ = z;
          }
          WorldLineTo(r.x, r.y);
        }
        break;
      }
      case kPathMove:
        // A move writes nothing itself; the next draw writes it, so a move with no draw after it
        // leaves no record.
        afterMove = true;
        break;
      case kPathTool155:
        r.x = static_cast<float>(p.operationCode);
        out.push_back(r);
        break;
      case kPathTool156:
        // Holds for the plain draws that follow, whose own z is ignored, until the next such
        // record.
        depthRegister = r.y;
        out.push_back(r);
        break;
      default:
        out.push_back(r);
        break;
    }
    prev = r;
  }
}

bool ProjectOntoSurface(const std::vector<PathRecord>& records, const SurfaceProjection& p,
                        const std::string& output) {
  std::vector<PathRecord> out;
  out.reserve(records.size() * 2);
  bool escaped = false;
  ProjectRecords(records, p, out, [&] {
    if (CheckEscAbort()) {
      ErrorState = 1;
      escaped = true;
    }
    return escaped;
  });
  PathFileAppender file(output, p.blockRecords);
  for (const PathRecord& r : out) file.put(r);
  // Closed here because the destructor could not report a failed last block. The result speaks for
  // the file only; an Esc shows in ErrorState.
  return file.close();
}

}  // namespace pelo
