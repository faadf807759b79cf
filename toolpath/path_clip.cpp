/*
 * Filters files of path records: clipping to a rectangle, cutting lines where they cross a
 * boundary, and keeping pieces by a point test against that boundary. Records stream through in
 * blocks, so a path need not fit in memory; the removal of empty tool blocks is the exception and
 * loads the whole list. Header records pass through, while a move is often held back until a draw
 * shows that it is needed. Cutting at the boundary before choosing pieces matters, because the
 * choice is made once per piece and not per line.
 */
#include "toolpath/path_clip.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/path_file_ops.h"
#include "platform/path_slot_walk.h"
#include "platform/quiet_files.h"
#include "platform/tool_header.h"
#include "toolpath/path_filter_services.h"
#include "toolpath/path_record_stream.h"
#include "toolpath/segment_crossing.h"

namespace pelo {

namespace {

bool IsDraw(std::uint8_t t) {
  return t == kPathDraw || t == kPathDraw3D;
}

void DrawOnView(const PathRecord& r) {
  if (r.type == kPathMove)
    pathfilter::WorldMoveTo(r.x, r.y);
  else if (IsDraw(r.type))
    pathfilter::WorldLineTo(r.x, r.y);
}

// Reads a record file block by block through the quiet wrappers.
class BlockReader {
 public:
  explicit BlockReader(FileRec& f) : file_(f) {}
  // The next record, or false at the end (or a failed read).
  bool next(PathRecord& r) {
    if (at_ == block_.size()) {
      if (done_ || !file_.isOpen()) return false;
      block_.resize(kDatBlockRecords);
      std::int32_t got = 0;
      BlockReadQuiet(file_, block_.data(), kDatBlockRecords, got);
      block_.resize(static_cast<std::size_t>(std::max(got, 0)));
      at_ = 0;
      // A short block means the end, so no further read is tried. A failed read that delivers
      // nothing ends the stream in the same way.
      if (got < kDatBlockRecords) done_ = true;
      if (block_.empty()) return false;
    }
    r = block_[at_++];
    return true;
  }

 private:
  FileRec& file_;
  std::vector<PathRecord> block_;
  std::size_t at_ = 0;
  bool done_ = false;
};

}  // namespace

bool IsPathHeaderRecord(std::uint8_t t) {
  return t == kPathBoundsMin || t == kPathBoundsMax || t == kPathHeader6 || t == kPathHeader7 ||
         t == kPathBlockEnd || IsToolHeaderRecord(t);
}

// Each line is clipped on its own in double precision. Returns without output if either file fails
// to open.
void ClipPathFileToRectangle(std::string_view source, std::string_view destination, bool show,
                             float xMin, float yMin, float xMax, float yMax, float xShift,
                             float yShift) {
  std::int16_t in = 0, out = 0;
  DatOpen(source, kDatPathOpen, in, 0);
  if (in == 0) return;
  DatOpen(destination, kDatPathCreate, out);
  if (out == 0) {
    DatClose(in);
    return;
  }
  DatBuffers(kDatPathOpen, true);
  SetDrawMode(kRopCopyPen, 12);

  std::vector<PathRecord> output;
  output.reserve(500);
  // Hands the collected records to the slot through the shared PathBlockBuffer. emit calls it at
  // 500 records, and it must run once more before the slot is closed or the last partial block is
  // lost.
  auto flush = [&]() {
    if (output.empty()) return;
    std::memcpy(PathBlockBuffer, output.data(), output.size() * sizeof(PathRecord));
    std::int32_t written = 0;
    DatWrite(out, static_cast<std::int32_t>(output.size()), written);
    output.clear();
  };
  auto emit = [&](PathRecord r) {
    // Drawn before the shift, so the view shows the source position while the file gets the
    // shifted one. Types outside the range from kPathDraw to kPathDraw3D keep their coordinates.
    if (show) DrawOnView(r);
    if (r.type >= kPathDraw && r.type <= kPathDraw3D) {
      r.x -= xShift;
      r.y -= yShift;
    }
    output.push_back(r);
    if (output.size() >= 500) flush();
  };
  // One bit per side: 1 left, 2 right, 4 below, 8 above. Zero means inside or on the edge. If two
  // ends share a bit, both lie beyond the same side and the line cannot be seen.
  auto outCode = [&](double x, double y) {
    int c = 0;
    if (x < xMin) c |= 1;
    if (x > xMax) c |= 2;
    if (y < yMin) c |= 4;
    if (y > yMax) c |= 8;
    return c;
  };

  double cx = 0, cy = 0, cz = 0;
  bool movePending = false;
  // Each block is copied out: the clipped records go out through the same
  // buffer.
  std::vector<PathRecord> block;
  ForEachSlotBlock(in, [&](const PathRecord* records, std::int32_t got) {
    block.assign(records, records + std::max(got, 0));
    for (const PathRecord& r : block) {
      if (IsPathHeaderRecord(r.type)) {
        emit(r);
      } else if (r.type == kPathMove) {
        cx = r.x;
        cy = r.y;
        // A move sets the start height to 0, so a 3D line right after it is interpolated from z 0,
        // whatever z the move record carries.
        cz = 0;
        // The move is not written yet. It goes out with the first visible line, so moves that lead
        // to nothing visible vanish.
        movePending = true;
      } else if (IsDraw(r.type)) {
        double x1 = cx, y1 = cy, z1 = cz, x2 = r.x, y2 = r.y, z2 = r.z;
        // The current point follows the unclipped end. Otherwise the next line would start at the
        // rectangle's edge and not where the path really went.
        cx = r.x;
        cy = r.y;
        cz = r.z;
        int c1 = outCode(x1, y1), c2 = outCode(x2, y2);
        // A line entering from outside needs a new move to its entry point, even in the middle of
        // a contour.
        if (c1 != 0) movePending = true;
        bool visible = true;
        // A point moved to an edge lies on it; NaN coordinates end the loop
        // as invisible after a few rounds.
        for (int round = 0; (c1 | c2) != 0; ++round) {
          if ((c1 & c2) != 0 || round > 8) {
            visible = false;
            break;
          }
          const bool first = c1 != 0;
          const int c = first ? c1 : c2;
          double x, y, z, t;
          if (c & 3) {
            const double edge = (c & 1) ? xMin : xMax;
            // For finite coordinates the divisor is not zero: one end is beyond this edge and the
            // other is not. With xMin 0, a line from (-5, 5) to (5, 5) has code 1 at its start, t
            // = 5 / 10 = 0.5, and its start moves to (0, 5), with z halfway too.
            t = (edge - x1) / (x2 - x1);
            x = edge;
            y = y1 + t * (y2 - y1);
          } else {
            const double edge = (c & 4) ? yMin : yMax;
            t = (edge - y1) / (y2 - y1);
            x = x1 + t * (x2 - x1);
            y = edge;
          }
          z = z1 + t * (z2 - z1);
          if (first) {
            x1 = x, y1 = y, z1 = z;
            c1 = outCode(x1, y1);
            if (!std::isfinite(x) || !std::isfinite(y)) c1 = 15;
          } else {
            x2 = x, y2 = y, z2 = z;
            c2 = outCode(x2, y2);
            if (!std::isfinite(x) || !std::isfinite(y)) c2 = 15;
          }
        }
        if (!visible) continue;
        if (movePending) {
          emit(PathRecord{kPathMove, float(x1), float(y1), 0.0f});
          // The move carries z 0, so a 3D line repeats its start point as a draw record that holds
          // the height there.
          if (r.type == kPathDraw3D) emit(PathRecord{kPathDraw3D, float(x1), float(y1), float(z1)});
          movePending = false;
        }
        emit(PathRecord{r.type, float(x2), float(y2), float(z2)});
      }
    }
    return true;
  });
  flush();
  // Both slots are closed before DropEmptyToolBlocks, which opens the destination again by name.
  DatClose(out);
  DatClose(in);
  DatBuffers(kDatPathOpen, false);
  DropEmptyToolBlocks(destination);
}

// Compacts the list in place and saves it only if something was removed. w never passes k, so no
// unread record is overwritten.
void DropEmptyToolBlocks(std::string_view name) {
  PathList list;
  LoadPathListQuiet(name, list);
  if (list.count <= 0 || list.records == nullptr) {
    FreePathList2(list);
    return;  // nothing loaded: the file stays as it is
  }
  std::int32_t w = 0, blockStart = -1;
  bool cut = false;
  for (std::int32_t k = 0; k < list.count; ++k) {
    const PathRecord r = list.records[k];
    if (r.type == kPathBoundsMin) blockStart = w;
    if (r.type >= kPathDraw && r.type <= kPathDraw3D) cut = true;
    if (r.type == kPathBlockEnd) {
      // Only a block that began with a type-1 record is taken out; a stray
      // end record keeps what comes before it.
      const bool drop = !cut && blockStart >= 0;
      cut = false;
      if (drop) {
        // Going back to the block's start discards its records, and the end record is skipped too.
        // In a list of 10 with an empty block at 4 to 7, records 8 and 9 move to 4 and 5, and
        // count becomes 6.
        w = blockStart;
        blockStart = -1;
        continue;
      }
      blockStart = -1;
    }
    list.records[w++] = r;
  }
  if (w != list.count) {
    list.count = w;
    std::int32_t written = 0;
    SavePathListQuiet(name, list, written);
  }
  FreePathList2(list);
}

// Counts the boundary lines that cross the point's height to its left; an odd count is inside. In
// a square from 0 to 10, the point (5, 5) has one such line and (15, 5) has two. Contours must be
// closed by their own records, as no closing line is added here.
bool PointInBoundary(float x, float y, const PathRecord* boundary, std::int32_t count) {
  if (boundary == nullptr || count <= 0) return false;
  double ly = y;
  int crossings = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    crossings = 0;
    // A height that hits a vertex could count two lines or none there. The test is then repeated
    // 0.0001 lower, up to ten times, after which the last count stands.
    bool onVertex = std::fabs(double(boundary[0].y) - ly) < 0.0001;
    double px = boundary[0].x, py = boundary[0].y;
    for (std::int32_t k = 1; k < count; ++k) {
      const PathRecord& b = boundary[k];
      if (IsDraw(b.type)) {
        if (std::fabs(double(b.y) - ly) < 0.0001) onVertex = true;
        // A level line divides by zero, and the infinite or NaN t fails the range test below, so
        // such lines never count.
        const double t = (ly - py) / (double(b.y) - py);
        if (t > 0.0 && t < 1.0 && px + t * (double(b.x) - px) < x) ++crossings;
      }
      // Done for move records too, so a move starts the next contour without adding a line between
      // the two.
      px = b.x;
      py = b.y;
    }
    if (!onVertex) break;
    ly -= 0.0001;
  }
  return crossings % 2 == 1;
}

void KeepPiecesInsideBoundary(std::string_view source, std::string_view destination,
                              const PathRecord* boundary, std::int32_t count,
                              std::int16_t keptColour, std::int16_t droppedColour) {
  FileRec in, out;
  SysAssign(in, source);
  ResetQuiet(in, sizeof(PathRecord), 0);
  IOResult();
  if (!in.isOpen()) return;
  if (!OpenRecordFileAtEnd(out, destination, sizeof(PathRecord))) {
    CloseQuiet(in);
    return;
  }
  pathfilter::ProgressStart(
      static_cast<std::int32_t>(std::min<std::int64_t>(SysFileSize(in), INT32_MAX)));
  // A negative keptColour turns off the drawing of kept and dropped pieces alike.
  const bool draw = keptColour >= 0;
  {
    RecordBlockWriter<PathRecord> writer(out, 2000);
    std::int64_t blockStart = -1;
    PathRecord pending{};
    bool movePending = false, inside = false;
    PathRecord r;
    BlockReader reader(in);
    std::int32_t done = 0;
    while (reader.next(r)) {
      if (++done % 1000 == 0) pathfilter::ProgressStep(done);
      if (r.type == kPathBoundsMin) {
        // The writer buffers records, so the file position is right only after a flush. It is
        // noted here to find the block's first record again at the block end.
        writer.flush();
        blockStart = SysFilePos(out);
        writer.put(r);
      } else if (r.type == kPathBlockEnd) {
        writer.put(r);
        writer.flush();
        if (blockStart >= 0) {
          // The block's type-1 record holds the number of its records.
          const std::int64_t end = SysFilePos(out);
          PathRecord head{};
          SysSeek(out, blockStart);
          std::int64_t got = 0;
          SysBlockRead(out, &head, 1, got);
          if (got == 1) {
            // With the first record at 100 and the position after the end record at 112, the count
            // is 12. It covers what was written, not what the source block held.
            head.setZInt(static_cast<std::int32_t>(end - blockStart));
            SysSeek(out, blockStart);
            std::int32_t written = 0;
            BlockWriteQuiet(out, &head, 1, written);
          }
          IOResult();
          // Back to the end, or the next records would overwrite the block just finished.
          SysSeek(out, end);
          blockStart = -1;
        }
      } else if (IsPathHeaderRecord(r.type)) {
        writer.put(r);
      } else if (r.type == kPathMove) {
        pending = r;
        movePending = true;
      } else if (IsDraw(r.type)) {
        if (movePending) {
          movePending = false;
          // Decided by the middle of the first line after a move and kept until the next move, so
          // later lines of the piece are not tested. Draws before the first move are dropped, as
          // inside starts false.
          inside =
              PointInBoundary((pending.x + r.x) / 2.0f, (pending.y + r.y) / 2.0f, boundary, count);
          if (inside) {
            writer.put(pending);
            if (draw) SetDrawMode(kRopCopyPen, keptColour);
          } else if (draw) {
            SetDrawMode(kRopCopyPen, droppedColour);
          }
          if (draw) DrawOnView(pending);
        }
        if (inside) writer.put(r);
        if (draw) DrawOnView(r);
      }
    }
    writer.flush();
  }
  CloseQuiet(out);
  CloseQuiet(in);
}

// Each draw is cut at its nearest crossing again and again until none is left, then its original
// end is written. Also returns true when a file cannot be opened; a stop by the user leaves the
// records so far in the destination.
bool SplitPathAtBoundary(const PathRecord* boundary, std::int32_t count, std::string_view source,
                         std::string_view destination, bool show) {
  FileRec in, out;
  SysAssign(in, source);
  ResetQuiet(in, sizeof(PathRecord), 0);
  IOResult();
  if (!in.isOpen()) return true;
  SysAssign(out, destination);
  RewriteQuiet(out, sizeof(PathRecord));
  IOResult();
  if (!out.isOpen()) {
    CloseQuiet(in);
    return true;
  }
  if (show)
    pathfilter::ProgressStart(
        static_cast<std::int32_t>(std::min<std::int64_t>(SysFileSize(in), INT32_MAX)));
  bool stopped = false;
  {
    RecordBlockWriter<PathRecord> writer(out, 2000);
    PathRecord prev{};
    bool hasPrev = false;
    PathRecord r;
    BlockReader reader(in);
    std::int32_t done = 0;
    while (!stopped && reader.next(r)) {
      ++done;
      if (show) pathfilter::ProgressStep(done);
      if (IsPathHeaderRecord(r.type)) {
        writer.put(r);
      } else if (r.type == kPathMove) {
        writer.put(r);
        prev = r;
        hasPrev = true;
      } else if (IsDraw(r.type)) {
        if (hasPrev && boundary != nullptr && count > 0) {
          double ax = prev.x, ay = prev.y, az = r.type == kPathDraw3D ? prev.z : 0.0;
          const double bz = r.type == kPathDraw3D ? r.z : 0.0;
          double d0 = 0.0;
          for (;;) {
            const double dx = double(r.x) - ax, dy = double(r.y) - ay;
            double best = 10000.0, bx = 0, by = 0;
            bool found = false;
            double px = boundary[0].x, py = boundary[0].y;
            for (std::int32_t k = 1; k < count; ++k) {
              const PathRecord& b = boundary[k];
              if (b.type != kPathMove) {
                double t, u;
                if (SegmentCrossingParams(ax, ay, dx, dy, px, py, px - b.x, py - b.y, t, u) &&
                    t >= 0 && t <= 1 && u >= 0 && u <= 1) {
                  const double x = ax + t * dx, y = ay + t * dy;
                  const double d = std::hypot(x - ax, y - ay);
                  // Keeps the nearest crossing ahead of the current start, so cuts come out in the
                  // order of travel.
                  if (d > d0 && d < best) {
                    best = d;
                    bx = x;
                    by = y;
                    found = true;
                  }
                }
              }
              px = b.x;
              py = b.y;
            }
            if (!found) break;
            if (show) {
              SetDrawMode(kRopCopyPen, 13);
              pathfilter::DrawSquareMarker2(1, float(bx), float(by));
            }
            // The next search starts at this cut, where the same crossing lies at a distance near
            // 0. Without this minimum it would be found again and the loop would not end.
            d0 = 0.001;
            // z by the share of the distance from A to B.
            const double whole = std::hypot(dx, dy);
            // From z 0 at (0, 0) to z 10 at (10, 0), a crossing at x 4 gives 0 + 10 * 4 / 10 = 4.
            // The next round measures from there, with z 4.
            const double z = whole > 0 ? az + (bz - az) * (best / whole) : az;
            // A crossing this close to the start writes no tiny line and leaves the start where it
            // is, but the move below still separates the pieces.
            if (best > 0.001) {
              writer.put(PathRecord{r.type, float(bx), float(by),
                                    r.type == kPathDraw3D ? float(z) : 0.0f});
              ax = bx;
              ay = by;
              az = z;
            }
            writer.put(PathRecord{kPathMove, float(ax), float(ay), 0.0f});
            if (r.type == kPathDraw3D)
              writer.put(PathRecord{kPathDraw3D, float(bx), float(by), float(z)});
          }
        }
        // Ends the last piece at the original point; an uncut line passes through here unchanged.
        writer.put(r);
        prev = r;
        hasPrev = true;
      }
      if (done % 8 == 0 && CheckEscAbort()) stopped = true;
    }
    writer.flush();
  }
  CloseQuiet(out);
  CloseQuiet(in);
  return !stopped;
}

}  // namespace pelo
