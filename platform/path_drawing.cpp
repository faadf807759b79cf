/*
 * Draws stored path records into the view, from a file or one at a time. DrawPathFile chooses
 * between two loops over blocks of records: one gathers pixels into whole polylines, the other
 * draws each record through the world-coordinate calls. PendingX and PendingY hold the current
 * point and LastWorldOp tells whether a move (11) led there, which decides on point markers. A
 * separate collection in one static buffer keeps the records of a contour for its dashed overdraw;
 * it is drawn when the contour ends and must be dropped or flushed before another begins.
 */
#include "platform/path_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/pen_colors.h"
#include "platform/program_folder.h"
#include "platform/stored_settings.h"
#include "platform/view_lines.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr int kBlockRecords = 5000;
constexpr int kBatchPoints = 8000;
constexpr std::uint16_t kDashPattern = 0x3333;

// The only storage for collected records, so there is one collection at a time;
// DashedPolylineBuffer points here while it is active and is null otherwise.
PathRecord DashedStorage[kDashedPolylineCapacity];

// A draw record whose z rounds to one of these two values acts as a move. Rounding tolerates small
// float deviations: -9999.8 still counts as -10000.
bool IsMoveTag(const PathRecord& r) {
  const double z = std::nearbyint(static_cast<double>(r.z));
  return z == -10000 || z == -10001;
}

void DropDashedPolyline() {
  DashedPolylineBuffer = nullptr;
  DashedPolylineCount = 0;
  DashedPolylineMode = 0;
}

std::int32_t ClampPixel(double v) {
  // Written as a negation so that NaN, which fails every comparison, also ends here and never
  // reaches the integer cast.
  if (!(v > -32768)) return -32768;
  if (v > 32767) return 32767;
  return static_cast<std::int32_t>(v);
}

// View-relative pixels of a world point, as the fast path and the dashed
// overdraw use them.
ScreenPoint ViewPixel(float x, float y) {
  // World y grows upwards and pixel y downwards, so y is subtracted from the height: with height
  // 400, WorldMinY 0 and ScaleY 2, y = 50 lands on pixel row 300.
  const int height = ViewRect.bottom - ViewRect.top;
  return {ClampPixel(std::nearbyint(static_cast<double>(ScaleX) * (x - WorldMinX))),
          ClampPixel(std::nearbyint(height - (static_cast<double>(y) - WorldMinY) * ScaleY))};
}

void DrawViewPolyline(const ScreenPoint* points, int count) {
  ViewPolyline(points, count, ViewRect.left, ViewRect.top, ViewRect.left, ViewRect.top,
               ViewRect.right, ViewRect.bottom);
}

// The dashed overdraw of a contour, in the work area colour; nothing when
// the contour is drawn in that colour anyway.
void DrawDashed(const ScreenPoint* points, int count, bool dashed) {
  if (!dashed || CurrentColor == WorkAreaColor || count < 2) return;
  // The colour returns to its former value, while the line style goes to 0, 0, 1 whatever it was
  // before.
  const ColorCode saved = CurrentColor;
  SetColor(WorkAreaColor);
  SetLineStyle(4, kDashPattern, 1);
  DrawViewPolyline(points, count);
  SetColor(saved);
  SetLineStyle(0, 0, 1);
}

// The collection holds world coordinates, so the scale in force at this moment decides the pixels.
// A single point draws nothing.
void DrawCollectionDashed() {
  if (!DashedPolylineBuffer || DashedPolylineCount < 2) return;
  std::vector<ScreenPoint> points(static_cast<std::size_t>(DashedPolylineCount));
  for (int i = 0; i < DashedPolylineCount; ++i)
    points[static_cast<std::size_t>(i)] =
        ViewPixel(DashedPolylineBuffer[i].x, DashedPolylineBuffer[i].y);
  DrawDashed(points.data(), DashedPolylineCount, DashedPolylineMode != 0);
}

// One record is enough to be active, although drawing needs two: the first is the start point that
// later draws are appended to.
bool CollectionActive() {
  return DashedPolylineBuffer && DashedPolylineCount >= 1;
}

// Esc waiting in the key buffer: the event sound and the exit box, whose
// answer stops the drawing. The path drawing asks this box rather than
// message 29 and leaves other keys for the caller; DrawPathFile turns the
// stop into ErrorState 1.
bool EscStopsDrawing() {
  return AskIfEscWaits(
      [] {
        SignalEvent();
        return AskExit();
      },
      EscOtherKeys::Keep);
}

// The work area lies within 16000 pixels of the view's left and bottom
// edges, so that every contour of it can be drawn as one polyline.
bool FastPathFits() {
  // The 16000 limit stays well inside the range of ClampPixel, so points within the work area are
  // not bent by clamping. With WorldMinX 0 and ScaleX 10, an edge at 1500 (15000 pixels) fits and
  // one at 1700 does not.
  const double height = ViewRect.bottom - ViewRect.top;
  auto xOk = [](double edge) { return std::fabs((edge - WorldMinX) * ScaleX) < 16000; };
  auto yOk = [&](double edge) { return std::fabs(height - (edge - WorldMinY) * ScaleY) < 16000; };
  return xOk(WorkArea.min.x) && xOk(WorkArea.max.x) && yOk(WorkArea.min.y) && yOk(WorkArea.max.y);
}

void ApplyPenRecord(const PathRecord& r) {
  // The pen number travels in x. Values outside 0..50, and NaN, leave the colour alone; others are
  // rounded and capped at PenMaxIndex.
  if (!(r.x >= 0 && r.x <= 50)) return;
  double pen = std::nearbyint(static_cast<double>(r.x));
  if (pen > PenMaxIndex) pen = PenMaxIndex;
  SetColor(PenColorIndex(static_cast<int>(pen)));
}

// Owns the open file and closes it on destruction if it was opened. One buffer serves every block,
// so records() shows a block only until the following Next().
class PathFileReader {
 public:
  explicit PathFileReader(const std::string& name) : block_(kBlockRecords) {
    FileAssign(file_, name);
    FileReset(file_, sizeof(PathRecord), 0);
    open_ = file_.isOpen();
  }
  ~PathFileReader() {
    if (open_) FileClose(file_);
  }
  bool open() const { return open_; }
  // The next block; fewer than 5000 records ends the file.
  int Next() {
    std::uint16_t got = 0;
    FileBlockRead(file_, block_.data(), kBlockRecords, got);
    return got;
  }
  const PathRecord* records() const { return block_.data(); }

 private:
  FileRec file_;
  std::vector<PathRecord> block_;
  bool open_ = false;
};

// The record-by-record drawing with clipping in world coordinates.
bool DrawRecordByRecord(PathFileReader& reader, int flags) {
  bool firstMove = true, stopped = false;
  int got;
  // A short block ends the loop, so a file of exactly 10000 records takes a third read that
  // returns 0. Esc is asked for after each block, not after each record.
  do {
    got = reader.Next();
    const PathRecord* recs = reader.records();
    for (int i = 0; i < got; ++i) {
      const PathRecord& r = recs[i];
      switch (r.type) {
        case kPathDraw:
          if (!IsMoveTag(r)) {
            if (flags & kDrawMarkDrawStarts) DrawMarker(11, PendingX, PendingY);
            WorldLineToOrPoint(r.x, r.y);
            if (CollectionActive() && DashedPolylineCount < kBatchPoints) AppendDashedPolyline(r);
            break;
          }
          [[fallthrough]];
        case kPathMove:
        case kPathRapid3D:
          // When moves are shown as lines, the first one only sets the position, since no path
          // point comes before it; later ones are lines in colour 7.
          if (!(flags & kDrawMovesAsLines)) {
            DrawPathRecord(r);
          } else if (firstMove) {
            WorldMoveTo(r.x, r.y);
            firstMove = false;
          } else {
            const ColorCode pen = CurrentColor;
            SetColor(7);
            WorldLineTo(r.x, r.y);
            SetColor(pen);
            // The line just drawn still stands for a move, so a following draw onto the same point
            // gets its marker.
            LastWorldOp = 11;
          }
          break;
        case kPathDraw3D:
          // A draw that ends where the last move ended has no length, and the marker makes it
          // visible.
          if (LastWorldOp == 11 && r.x == PendingX && r.y == PendingY)
            DrawMarker(PointMarkMode < 2 ? 11 : 7, r.x, r.y);
          WorldLineTo(r.x, r.y);
          break;
        case kPathPen:
          if (!(flags & kDrawIgnorePens)) ApplyPenRecord(r);
          break;
        case kPathTool151:
          if (!(flags & kDrawIgnoreColors)) SetColor(RecordColorIndex(r));
          break;
        default:
          break;
      }
    }
    if (EscStopsDrawing()) stopped = true;
  } while (!stopped && got == kBlockRecords);
  return stopped;
}

// The fast drawing: each contour is collected as view pixels and drawn as
// one polyline, overdrawn dashed when its move had a negative z.
bool DrawAsPolylines(PathFileReader& reader, int flags) {
  // The last entry of batch is the current point. Each new piece therefore starts with it, and the
  // next draw joins on without a gap.
  std::vector<ScreenPoint> batch;
  batch.reserve(kBatchPoints + 1);
  // Like the record-by-record drawing, which has moved to the origin, a
  // file that begins with a draw starts there.
  batch.push_back(ViewPixel(PendingX, PendingY));
  bool dashed = false, stopped = false;
  auto flush = [&] {
    if (batch.size() >= 2) {
      DrawViewPolyline(batch.data(), static_cast<int>(batch.size()));
      DrawDashed(batch.data(), static_cast<int>(batch.size()), dashed);
    }
  };
  // The point is taken by value because callers pass batch.back(), which clear() would destroy
  // before it is stored again.
  auto restart = [&](ScreenPoint p) {
    batch.clear();
    batch.push_back(p);
  };
  auto append = [&](ScreenPoint p) {
    batch.push_back(p);
    // A long contour goes out in pieces of 8000 points, the last point of one being the first of
    // the next.
    if (batch.size() >= kBatchPoints) {
      flush();
      restart(batch.back());
    }
  };
  auto marker = [&](int kind, const PathRecord& r) {
    if (LastWorldOp == 11 && r.x == PendingX && r.y == PendingY) {
      DrawMarker(kind, r.x, r.y);
      return true;
    }
    return false;
  };
  int got;
  do {
    got = reader.Next();
    const PathRecord* recs = reader.records();
    for (int i = 0; i < got; ++i) {
      const PathRecord& r = recs[i];
      switch (r.type) {
        case kPathDraw: {
          // The marker test compares with the previous point, so it has to run before PendingX and
          // PendingY are overwritten.
          marker(PointMarkMode == 0 ? 11 : (dashed ? 10 : 7), r);
          const ScreenPoint p = ViewPixel(r.x, r.y);
          PendingX = r.x;
          PendingY = r.y;
          // A tagged draw ends the polyline but leaves dashed as it was, so the next part keeps
          // the style of this contour.
          if (IsMoveTag(r)) {
            flush();
            restart(p);
            LastWorldOp = 11;
          } else {
            LastWorldOp = 10;
            append(p);
          }
          break;
        }
        case kPathMove:
        case kPathRapid3D:
          flush();
          restart(ViewPixel(r.x, r.y));
          PendingX = r.x;
          PendingY = r.y;
          LastWorldOp = 11;
          // Set only after the flush above, which still needs the value of the contour just
          // finished.
          dashed = r.type == kPathMove && r.z < 0;
          break;
        case kPathDraw3D:
          marker(PointMarkMode < 2 ? 11 : 7, r);
          PendingX = r.x;
          PendingY = r.y;
          LastWorldOp = 10;
          append(ViewPixel(r.x, r.y));
          break;
        case kPathPen:
        case kPathTool151:
          if (r.type == kPathPen ? (flags & kDrawIgnorePens) : (flags & kDrawIgnoreColors)) break;
          // The points collected so far belong to the old colour and must be drawn before it
          // changes.
          flush();
          if (!batch.empty()) restart(batch.back());
          if (r.type == kPathPen)
            ApplyPenRecord(r);
          else
            SetColor(RecordColorIndex(r));
          break;
        default:
          break;
      }
    }
    // The queue is served once per block; Esc counts only while a redraw
    // has been asked for.
    PumpMessages();
    if (ViewState == 1 && EscStopsDrawing()) stopped = true;
  } while (!stopped && got == kBlockRecords);
  // No move follows the last contour, so it is drawn here, also after a stop.
  flush();
  return stopped;
}

}  // namespace

// Replaces a running collection without drawing it; callers that want it shown flush first.
void StartDashedPolyline(const PathRecord& first, bool dashed) {
  DashedPolylineBuffer = DashedStorage;
  DashedPolylineBuffer[0] = first;
  DashedPolylineCount = 1;
  DashedPolylineMode = dashed ? 1 : 0;
}

// Does nothing without an active collection or once the buffer is full, so callers need not check
// either.
void AppendDashedPolyline(const PathRecord& record) {
  if (!DashedPolylineBuffer || DashedPolylineCount >= kDashedPolylineCapacity) return;
  DashedPolylineBuffer[DashedPolylineCount++] = record;
}

void FlushDashedPolyline() {
  DrawCollectionDashed();
  DropDashedPolyline();
}

// Draws one record at once and keeps the dashed collection in step: a move with negative z opens
// it, draws extend it, and the next move draws and closes it.
void DrawPathRecord(const PathRecord& r) {
  switch (r.type) {
    case kPathDraw:
      if (IsMoveTag(r)) {
        if (CollectionActive() && DashedPolylineCount >= 2) {
          DrawCollectionDashed();
          StartDashedPolyline(r, true);
        }
        WorldMoveTo(r.x, r.y);
        return;
      }
      WorldLineToOrPoint(r.x, r.y);
      if (CollectionActive()) {
        if (DashedPolylineCount >= kBatchPoints) {
          // Read before the flush, which resets the mode to 0.
          const bool dashed = DashedPolylineMode != 0;
          FlushDashedPolyline();
          StartDashedPolyline(r, dashed);
          // StartDashedPolyline has already stored r; with the count back at 0, the append below
          // writes it to the same place instead of twice.
          DashedPolylineCount = 0;
        }
        AppendDashedPolyline(r);
      }
      return;
    case kPathMove:
    case kPathMoveNoFeed:
      FlushDashedPolyline();
      WorldMoveTo(r.x, r.y);
      if (r.z < 0)
        StartDashedPolyline(r, true);
      else
        DropDashedPolyline();
      return;
    case kPathDraw3D:
      if (LastWorldOp == 11) DrawMarker(11, r.x, r.y);
      WorldLineTo(r.x, r.y);
      return;
    case kPathArc:
    case kPathRapid3D:
      FlushDashedPolyline();
      WorldMoveTo(r.x, r.y);
      DropDashedPolyline();
      return;
    default:
      return;
  }
}

void DrawPathRecordPlain(const PathRecord& r) {
  switch (r.type) {
    case kPathDraw:
    case kPathDraw3D:
      WorldLineTo(r.x, r.y);
      return;
    case kPathMove:
    case kPathRapid3D:
      WorldMoveTo(r.x, r.y);
      // Here the collection is discarded without being drawn, unlike in DrawPathRecord.
      DropDashedPolyline();
      return;
    default:
      return;
  }
}

bool AskExit() {
  ShowMessageBox("Exit J/N?");
  return true;
}

void DrawPathFile(const std::string& name, int rasterMode, std::int16_t color, int flags) {
  // Records left from an earlier drawing must not appear in this one.
  DropDashedPolyline();
  if (name.empty() || name == ProgramFolder) return;
  // The fill style first: it sets copy mode, and the drawing keeps the mode
  // (and the XOR colour) asked for.
  SetFillStyle(8, color);
  SetDrawMode(rasterMode, color);
  // One of these bits is enough to need the record loop: flags 8 may still run fast, 9 may not
  // because it contains 1.
  constexpr int kSlowFlags = 1 | 2 | 4 | 16 | 32 | 128;
  const bool fast = !(flags & kSlowFlags) && FastPathFits();
  PathFileReader reader(name);
  if (!reader.open()) return;
  // Both loops start from this position, and the polyline loop reads it back from PendingX and
  // PendingY.
  WorldMoveTo(0, 0);
  const bool stopped = fast ? DrawAsPolylines(reader, flags) : DrawRecordByRecord(reader, flags);
  FlushDashedPolyline();
  // A higher ErrorState that is already set is kept.
  if (stopped && ErrorState < 1) ErrorState = 1;
}

}  // namespace pelo
