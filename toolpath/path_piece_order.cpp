/*
 * Cuts the records of a path file into pieces at its moves and writes them back in an order that
 * keeps travel between them short. PieceTableBuildRecords fills a paged table, PlanPieceOrder asks
 * PieceSearch repeatedly for the nearest start left, and OrderPathPieces writes the planned
 * pieces, joining them where allowed. Outcomes travel through the global OperationState, which
 * later file calls can overwrite, so the points where it is saved and restored matter.
 * AppendFrameRectangle stands apart and appends a contour or a rectangle.
 */
#include "toolpath/path_piece_order.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "toolpath/path_filter_services.h"
#include "toolpath/path_record_stream.h"
#include "toolpath/segment_crossing.h"
#include "vector/contour_files.h"

namespace pelo {

namespace {

// Piece 310 lies at place 1 of page 1, since a page holds 309. Returns null for a number out of
// range, and for an absent page unless allocate is set.
PathPiece* PieceSlot(PieceTable& table, std::int32_t n, bool allocate) {
  if (n < 0 || n >= kPieceTableCapacity) return nullptr;
  auto& page = table.pages[static_cast<std::size_t>(n / kPiecePageSize)];
  if (!page) {
    if (!allocate) return nullptr;
    page = std::make_unique<PathPiece[]>(kPiecePageSize);  // value-initialised: zero
  }
  return &page[static_cast<std::size_t>(n % kPiecePageSize)];
}

// Rounds before comparing, so a z of -4.9 counts as -5 and gives 251, while -5.6 becomes -6 and
// gives 0.
std::uint8_t ContourMarkOf(float z) {
  const double r = std::nearbyint(double(z));
  if (r == -5.0) return 251;
  if (r == -4.0) return 252;
  return 0;
}

// An inverted box, so that the first point within 100000 of zero sets both the lower and the upper
// limits.
void EmptyPieceBounds(PathPiece& p) {
  p.minX = p.minY = 100000.0f;
  p.maxX = p.maxY = -100000.0f;
}

void WidenPieceBounds(PathPiece& p, float x, float y) {
  if (x < p.minX) p.minX = x;
  if (x > p.maxX) p.maxX = x;
  if (y < p.minY) p.minY = y;
  if (y > p.maxY) p.maxY = y;
}

// Squared distance of two points; a NaN counts as infinitely far.
double Distance2(float x1, float y1, float x2, float y2) {
  const double dx = double(x1) - x2, dy = double(y1) - y2;
  const double d = dx * dx + dy * dy;
  return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
}

// The pieces not yet written, in search order (rank 0 first), with the
// nearest-start query of the ordering.
class PieceSearch {
 public:
  PieceSearch(std::vector<float> xs, std::vector<float> ys, bool indexed)
      : xs_(std::move(xs)), ys_(std::move(ys)), done_(xs_.size(), 0), indexed_(indexed) {
    if (indexed_) Rebuild();
  }

  std::int32_t FirstLeft() {
    while (first_ < done_.size() && done_[first_]) ++first_;
    return first_ < done_.size() ? static_cast<std::int32_t>(first_) : -1;
  }

  // Removes a start from its cell by moving the cell's last entry into the gap: with entries at 10
  // to 12, taking the one at 10 moves the entry at 12 there and leaves a count of 2. This loses
  // the rank order within a cell, which is why Nearest compares ranks on ties. Take a rank only
  // once, since left_ drops on each call.
  void Take(std::int32_t r) {
    done_[static_cast<std::size_t>(r)] = 1;
    --left_;
    if (!indexed_ || cellOf_[static_cast<std::size_t>(r)] < 0) return;
    const auto c = static_cast<std::size_t>(cellOf_[static_cast<std::size_t>(r)]);
    const std::int32_t at = posInCell_[static_cast<std::size_t>(r)];
    const std::int32_t lastAt = cellStart_[c] + --cellCount_[c];
    const std::int32_t last = items_[static_cast<std::size_t>(lastAt)];
    items_[static_cast<std::size_t>(at)] = last;
    posInCell_[static_cast<std::size_t>(last)] = at;
    cellOf_[static_cast<std::size_t>(r)] = -1;
    // Thinned-out cells make the search visit more rings, so a grid built over 1000 starts is
    // rebuilt when 249 are left.
    if (--indexedLeft_ > 0 && indexedLeft_ * 4 < indexedBuilt_ && indexedBuilt_ > 64) Rebuild();
  }

  // The rank of the not-done piece whose start is nearest to (x, y), the
  // lowest rank among equal distances; -1 when all are done.
  std::int32_t Nearest(float x, float y) {
    if (left_ == 0) return -1;
    if (!indexed_) return NearestPlain(x, y);
    // Each distance is infinite in these cases, and the plain scan would settle on the lowest rank
    // left too.
    if (!std::isfinite(x) || !std::isfinite(y) || indexedLeft_ == 0) return FirstLeft();
    double best = std::numeric_limits<double>::infinity();
    std::int32_t bestRank = -1;
    // A point outside the grid is clamped to a border cell. The ring bound still holds, as the
    // true point is no nearer to a start than its projection onto the grid.
    const std::int64_t cx = CellIndex(x, minX_, cellW_, gridW_);
    const std::int64_t cy = CellIndex(y, minY_, cellH_, gridH_);
    const double step = std::min(cellW_, cellH_);
    const std::int64_t maxRing = std::max(gridW_, gridH_);
    for (std::int64_t k = 0; k <= maxRing; ++k) {
      if (bestRank >= 0 && k >= 1) {
        // Ring k lies at least k - 1 cells away; the small cut allows for
        // rounding in the cell of a start that lies on a cell edge.
        const double bound = (double(k - 1) - 1e-6) * step;
        // Only a strictly larger bound ends the search, so a start at the same distance but of
        // lower rank is still found. With a step of 10, ring 3 has a bound just under 20, and the
        // search stops there if best is above zero but below about 399.
        if (bound > 0.0 && bound * bound > best) break;
      }
      for (std::int64_t j = cy - k; j <= cy + k; ++j) {
        if (j < 0 || j >= gridH_) continue;
        const bool edgeRow = j == cy - k || j == cy + k;
        // The first and last row of a ring are walked in full; the rows between jump from the left
        // column to the right one, as the inner cells belong to earlier rings.
        for (std::int64_t i = cx - k; i <= cx + k; i += edgeRow ? 1 : 2 * k) {
          if (i >= 0 && i < gridW_) {
            const auto c = static_cast<std::size_t>(j * gridW_ + i);
            const std::int32_t* it = items_.data() + cellStart_[c];
            for (const std::int32_t* end = it + cellCount_[c]; it != end; ++it) {
              const std::int32_t r = *it;
              const double d = Distance2(xs_[static_cast<std::size_t>(r)],
                                         ys_[static_cast<std::size_t>(r)], x, y);
              if (d < best || (d == best && r < bestRank)) {
                best = d;
                bestRank = r;
              }
            }
          }
          if (k == 0) break;
        }
      }
    }
    return bestRank >= 0 ? bestRank : FirstLeft();
  }

 private:
  // The negated test sends NaN as well as negative values to cell 0. The cap at 1e15 keeps the
  // cast in range, and n - 1 takes in the largest start: with lo 0, size 10 and n 5, a v of 50
  // gives 5 and becomes 4.
  static std::int64_t CellIndex(float v, double lo, double size, std::int64_t n) {
    const double c = std::floor((double(v) - lo) / size);
    if (!(c >= 0.0)) return 0;
    return std::min<std::int64_t>(static_cast<std::int64_t>(std::min(c, 1e15)), n - 1);
  }

  std::int32_t NearestPlain(float x, float y) {
    double best = std::numeric_limits<double>::infinity();
    std::int32_t bestRank = -1;
    for (std::size_t r = FirstLeft(); r < done_.size(); ++r) {
      if (done_[r]) continue;
      const double d = Distance2(xs_[r], ys_[r], x, y);
      if (bestRank < 0 || d < best) {
        best = d;
        bestRank = static_cast<std::int32_t>(r);
      }
    }
    return bestRank;
  }

  // A grid of about two pieces a cell over the starts still to be written;
  // starts that are not finite stay out of it and are only ever taken as the
  // first piece left.
  void Rebuild() {
    cellOf_.assign(xs_.size(), -1);
    posInCell_.assign(xs_.size(), -1);
    minX_ = minY_ = std::numeric_limits<double>::infinity();
    double maxX = -minX_, maxY = -minY_;
    std::int64_t n = 0;
    for (std::size_t r = 0; r < xs_.size(); ++r) {
      if (done_[r] || !std::isfinite(xs_[r]) || !std::isfinite(ys_[r])) continue;
      minX_ = std::min(minX_, double(xs_[r]));
      maxX = std::max(maxX, double(xs_[r]));
      minY_ = std::min(minY_, double(ys_[r]));
      maxY = std::max(maxY, double(ys_[r]));
      ++n;
    }
    indexedLeft_ = indexedBuilt_ = n;
    if (n == 0) {
      gridW_ = gridH_ = 0;
      return;
    }
    const double w = maxX - minX_, h = maxY - minY_;
    // For 200 starts side is 10, giving 100 cells. An area of 400 by 100 has aspect 4 and gets 20
    // by 5 cells instead.
    const double side = std::max(1.0, std::sqrt(double(n) / 2.0));
    gridW_ = gridH_ = static_cast<std::int64_t>(std::ceil(side));
    if (w > 0 && h > 0) {
      // Square-ish cells over an oblong area.
      const double aspect = w / h;
      gridW_ = std::clamp<std::int64_t>(std::llround(side * std::sqrt(aspect)), 1, 4 * n);
      gridH_ = std::clamp<std::int64_t>(std::llround(side / std::sqrt(aspect)), 1, 4 * n);
      while (gridW_ * gridH_ > 4 * n + 4) {
        gridW_ = std::max<std::int64_t>(1, gridW_ / 2);
        gridH_ = std::max<std::int64_t>(1, gridH_ / 2);
      }
    } else if (w > 0) {
      gridH_ = 1;
      gridW_ = std::min<std::int64_t>(n, std::llround(side * side));
    } else if (h > 0) {
      gridW_ = 1;
      gridH_ = std::min<std::int64_t>(n, std::llround(side * side));
    } else {
      gridW_ = gridH_ = 1;
    }
    cellW_ = w > 0 ? w / double(gridW_) : 0.0;
    cellH_ = h > 0 ? h / double(gridH_) : 0.0;
    // A line of starts gets square cells, so that the ring bound stays tight.
    if (cellW_ == 0.0) cellW_ = cellH_ > 0.0 ? cellH_ : 1.0;
    if (cellH_ == 0.0) cellH_ = cellW_;
    if (!std::isfinite(cellW_) || cellW_ <= 0) cellW_ = std::numeric_limits<double>::max();
    if (!std::isfinite(cellH_) || cellH_ <= 0) cellH_ = std::numeric_limits<double>::max();
    // The starts of every cell lie together in items_, in rank order.
    const auto cells = static_cast<std::size_t>(gridW_ * gridH_);
    cellStart_.assign(cells + 1, 0);
    cellCount_.assign(cells, 0);
    for (std::size_t r = 0; r < xs_.size(); ++r) {
      if (done_[r] || !std::isfinite(xs_[r]) || !std::isfinite(ys_[r])) continue;
      const std::int64_t c = CellIndex(ys_[r], minY_, cellH_, gridH_) * gridW_ +
                             CellIndex(xs_[r], minX_, cellW_, gridW_);
      cellOf_[r] = static_cast<std::int32_t>(c);
      ++cellCount_[static_cast<std::size_t>(c)];
    }
    // Running sums turn counts into offsets: counts 2, 0, 3 give starts 0, 2, 2, 5.
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] = cellStart_[c] + cellCount_[c];
    items_.assign(static_cast<std::size_t>(n), 0);
    std::fill(cellCount_.begin(), cellCount_.end(), 0);
    for (std::size_t r = 0; r < xs_.size(); ++r) {
      if (cellOf_[r] < 0) continue;
      const auto c = static_cast<std::size_t>(cellOf_[r]);
      const std::int32_t at = cellStart_[c] + cellCount_[c]++;
      items_[static_cast<std::size_t>(at)] = static_cast<std::int32_t>(r);
      posInCell_[r] = at;
    }
  }

  std::vector<float> xs_, ys_;
  std::vector<std::uint8_t> done_;
  bool indexed_;
  std::size_t first_ = 0;
  // Initialised from done_, which in turn uses xs_, so these members must keep their order of
  // declaration.
  std::size_t left_ = done_.size();
  std::vector<std::int32_t> items_, cellStart_, cellCount_;
  // posInCell_ is an index into items_ as a whole, not an offset within the cell; -1 in cellOf_
  // marks a rank outside the grid.
  std::vector<std::int32_t> cellOf_, posInCell_;
  double minX_ = 0, minY_ = 0, cellW_ = 1, cellH_ = 1;
  std::int64_t gridW_ = 0, gridH_ = 0;
  std::int64_t indexedLeft_ = 0, indexedBuilt_ = 0;
};

void DrawKept(const PathRecord& r) {
  if (r.type == kPathMove)
    pathfilter::WorldMoveTo(r.x, r.y);
  else
    pathfilter::WorldLineTo(r.x, r.y);
}

bool IsPathType(std::uint8_t t) {
  return t == kPathDraw || t == kPathMove || t == kPathDraw3D;
}

}  // namespace

void PieceTableInit(PieceTable& table) {
  PieceTableFree(table);
  table.current = 0;
  table.piece = PathPiece{};
  table.status = 0;
  XYBoundsInit(table.bounds);
}

void PieceTableFree(PieceTable& table) {
  for (auto& page : table.pages) page.reset();
}

// Stores first and loads second, so switching to the current number returns the piece just stored.
// A number out of range still stores the current piece but leaves it current.
void PieceTableSwitch(PieceTable& table, std::int32_t n) {
  if (PathPiece* slot = PieceSlot(table, table.current, true)) *slot = table.piece;
  PathPiece* next = PieceSlot(table, n, true);
  if (next == nullptr) return;
  table.current = n;
  table.piece = *next;
}

void PieceTableSelect(PieceTable& table, std::int32_t n) {
  const PathPiece* slot = PieceSlot(table, n, false);
  if (slot == nullptr) {
    table.status = -2;
    return;
  }
  table.current = n;
  table.piece = *slot;
}

PathPiece PieceTableAt(const PieceTable& table, std::int32_t n) {
  if (n < 0 || n >= kPieceTableCapacity) return PathPiece{};
  const auto& page = table.pages[static_cast<std::size_t>(n / kPiecePageSize)];
  return page ? page[static_cast<std::size_t>(n % kPiecePageSize)] : PathPiece{};
}

// Walks the records once, with open holding the piece under construction, which is stored when the
// next move or the end arrives. Slots are overwritten from 0 and not cleared, so after a rebuild
// only pieces 0 to highest are valid.
void PieceTableBuildRecords(const PathRecord* records, std::size_t count, std::int32_t& highest,
                            PieceTable& table, float tolerance) {
  OperationState = 0;
  highest = -1;
  if (count < 4) {
    OperationState = kPieceTableNoData;
    return;
  }
  XYBoundsInit(table.bounds);
  float t = tolerance;
  PathPiece open{};
  EmptyPieceBounds(open);
  open.linkTolerance = tolerance;
  bool anyMove = false;

  // Stores the open piece when it holds more than its move; false once the
  // table is full.
  auto close = [&](std::size_t at, float linkTolerance) {
    open.middleY = (open.minY + open.maxY) / 2.0f;
    if (open.minX < table.bounds.min.x) table.bounds.min.x = open.minX;
    if (open.minY < table.bounds.min.y) table.bounds.min.y = open.minY;
    if (open.maxX > table.bounds.max.x) table.bounds.max.x = open.maxX;
    if (open.maxY > table.bounds.max.y) table.bounds.max.y = open.maxY;
    open.linkTolerance = linkTolerance;
    open.endRecord = static_cast<std::int32_t>(at) - 1;
    // A move at record 5 followed by another at 6 gives endRecord 5, which is not above
    // startRecord; such a piece is skipped and uses up no number.
    if (open.endRecord <= open.startRecord) return true;
    *PieceSlot(table, highest + 1, true) = open;
    ++highest;
    if (highest + 1 >= kPieceTableCapacity) {
      OperationState = kPieceTableFull;
      return false;
    }
    return true;
  };

  for (std::size_t i = 0; i < count; ++i) {
    const PathRecord& r = records[i];
    if (r.type == kPathMove) {
      // t is the tolerance in force now, so a pen record inside the piece counts for that piece
      // too.
      if (anyMove && !close(i, t)) break;
      anyMove = true;
      open = PathPiece{};
      EmptyPieceBounds(open);
      open.startRecord = static_cast<std::int32_t>(i);
      open.startX = r.x;
      open.startY = r.y;
      open.contourMark = ContourMarkOf(r.z);
      open.linkTolerance = t;
    } else if (r.type == kPathPen) {
      // A pen record with z 2.0 sets the link tolerance to 1.4; zero or a negative z keeps the
      // previous one.
      if (r.z > 0.0f) t = 0.7f * r.z;
    } else {
      open.endX = r.x;
      open.endY = r.y;
    }
    if (IsPathType(r.type)) WidenPieceBounds(open, r.x, r.y);
  }
  // Once the table is full nothing more may be stored: the next slot would lie past the capacity,
  // where PieceSlot returns null.
  if (OperationState == 0) close(count, open.linkTolerance);
  table.status = 0;
  table.current = 0;
  table.piece = PieceTableAt(table, 0);
}

void PieceTableBuild(FileRec& file, std::int32_t& highest, PieceTable& table, float tolerance) {
  OperationState = 0;
  highest = -1;
  std::vector<PathRecord> records;
  if (file.isOpen()) {
    SysSeek(file, 0);
    const std::int64_t size = std::min<std::int64_t>(SysFileSize(file), INT32_MAX);
    records.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    std::int32_t got = 0;
    if (size > 0) BlockReadQuiet(file, records.data(), static_cast<std::int32_t>(size), got);
    records.resize(static_cast<std::size_t>(std::max(got, 0)));
  }
  PieceTableBuildRecords(records.data(), records.size(), highest, table, tolerance);
}

// Tests the link against each draw in turn, with (px, py) as the point the draw starts from. A
// boundary of fewer than two records cannot block a link.
bool LinkCrossesBoundary(const PathList& boundary, float x1, float y1, float x2, float y2) {
  if (boundary.count < 2 || boundary.records == nullptr) return false;
  const double dx = double(x1) - x2, dy = double(y1) - y2;
  double px = boundary.records[0].x, py = boundary.records[0].y;
  for (std::int32_t k = 1; k < boundary.count; ++k) {
    const PathRecord& b = boundary.records[k];
    // A move starts a new contour, so the gap before it does not block a link.
    if (b.type == kPathMove) {
      px = b.x;
      py = b.y;
      continue;
    }
    if (b.type != kPathDraw && b.type != kPathDraw3D) continue;
    double t, u;
    // The margin is relative: on a link 100 long it reaches 0.1 past either end, so a link that
    // just touches the boundary counts as crossing.
    if (SegmentCrossingParams(x2, y2, dx, dy, px, py, px - b.x, py - b.y, t, u) && t >= -0.001 &&
        t <= 1.001 && u >= -0.001 && u <= 1.001)
      return true;
    px = b.x;
    py = b.y;
  }
  return false;
}

// Builds chains: from the end of each piece it goes to the nearest start left, if that can be
// joined. If not, the candidate stays in the search and a new chain begins at the first piece left
// in search order, not at the nearest one. Say piece 0 ends at (10, 0) and the nearest start is
// that of piece 2 at (10.5, 0), with fromFirst set and no boundary: a link tolerance of 0.7 joins
// piece 2, while with 0.4 piece 1 starts a new chain.
std::vector<PieceOrderStep> PlanPieceOrder(const PieceTable& table, std::int32_t highest,
                                           const PathList& boundary, bool alwaysLink,
                                           bool fromFirst, bool indexed) {
  std::vector<PieceOrderStep> plan;
  if (highest < 0) return plan;
  const std::int32_t n = highest + 1;
  // Ranks run in search order: rank r is piece r from the first, else
  // piece highest - r.
  auto pieceOf = [&](std::int32_t rank) { return fromFirst ? rank : highest - rank; };
  std::vector<float> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
  std::vector<PathPiece> pieces(static_cast<std::size_t>(n));
  for (std::int32_t r = 0; r < n; ++r) {
    pieces[static_cast<std::size_t>(r)] = PieceTableAt(table, pieceOf(r));
    xs[static_cast<std::size_t>(r)] = pieces[static_cast<std::size_t>(r)].startX;
    ys[static_cast<std::size_t>(r)] = pieces[static_cast<std::size_t>(r)].startY;
  }
  PieceSearch search(std::move(xs), std::move(ys), indexed);
  plan.reserve(static_cast<std::size_t>(n));

  float cx = pieces[0].startX, cy = pieces[0].startY;
  bool chainStart = true;
  std::int32_t handedOver = -1;
  for (;;) {
    // A piece handed over to lies at distance 0 and first in search order:
    // the search would find it again.
    const std::int32_t r = handedOver >= 0 ? handedOver : search.Nearest(cx, cy);
    handedOver = -1;
    if (r < 0) break;
    const PathPiece& p = pieces[static_cast<std::size_t>(r)];
    bool joined = false;
    if (!chainStart) {
      const double d = std::sqrt(Distance2(p.startX, p.startY, cx, cy));
      // alwaysLink overrides the distance only; a boundary in the way still prevents the join.
      joined = (d < p.linkTolerance || alwaysLink) &&
               !LinkCrossesBoundary(boundary, cx, cy, p.startX, p.startY);
      if (!joined) {
        const std::int32_t first = search.FirstLeft();
        cx = pieces[static_cast<std::size_t>(first)].startX;
        cy = pieces[static_cast<std::size_t>(first)].startY;
        chainStart = true;
        handedOver = first;
        continue;
      }
    }
    plan.push_back(PieceOrderStep{pieceOf(r), joined});
    search.Take(r);
    chainStart = false;
    cx = p.endX;
    cy = p.endY;
  }
  return plan;
}

void OrderPathPieces(std::string_view source, std::string_view destination,
                     std::string_view boundary, float tolerance, std::int16_t colour,
                     bool alwaysLink, bool fromFirst) {
  PathList boundaryList;
  if (!boundary.empty()) LoadPathListQuiet(boundary, boundaryList);
  // Drops a code left by loading the boundary, so that it is not mistaken for a failure of the
  // source.
  OperationState = 0;

  std::vector<PathRecord> records;
  std::int32_t highest = -1;
  auto table = std::make_unique<PieceTable>();
  PieceTableInit(*table);
  if (!ReadAllPathRecords(source, records)) {
    if (OperationState == 0) OperationState = kIoOpenExisting;
  } else {
    PieceTableBuildRecords(records.data(), records.size(), highest, *table, 0.7f * tolerance);
  }

  // Kept aside because OpenRecordFileAtEnd resets OperationState to 0 when it has to create the
  // destination.
  const std::uint16_t buildState = OperationState;
  if (buildState <= 1) {
    FileRec out;
    if (OpenRecordFileAtEnd(out, destination, sizeof(PathRecord))) {
      RecordBlockWriter<PathRecord> writer(out, kDatBlockRecords);
      const bool draw = colour >= 0;
      if (draw) {
        SetDrawMode(kRopCopyPen, colour);
        pathfilter::WorldMoveTo(0.0f, 0.0f);
      }
      for (const PieceOrderStep& step :
           PlanPieceOrder(*table, highest, boundaryList, alwaysLink, fromFirst)) {
        const PathPiece p = PieceTableAt(*table, step.piece);
        const auto first = static_cast<std::size_t>(p.startRecord);
        const auto last = std::min(static_cast<std::size_t>(p.endRecord), records.size() - 1);
        for (std::size_t i = first; i <= last; ++i) {
          PathRecord r = records[i];
          if (!IsPathType(r.type)) continue;
          // The move of a joined piece becomes a draw to the piece's start, which bridges the gap
          // without lifting the tool. If the next record is neither a plain draw nor a move, the
          // move is left out and the path runs straight on to the next kept point.
          if (i == first && step.joined) {
            const std::uint8_t next = i + 1 < records.size() ? records[i + 1].type : 0;
            if (next != kPathDraw && next != kPathMove) continue;
            r.type = kPathDraw;
          }
          if (draw) DrawKept(r);
          writer.put(r);
        }
      }
      // Must come before CloseQuiet: the writer's destructor also flushes, but by then the file is
      // closed and the block would be discarded.
      writer.flush();
      CloseQuiet(out);
    }
  } else if (buildState == kPieceTableNoData || buildState == kPieceTableFull) {
    // The computed paths are kept, in the order they came.
    FileRec out;
    if (!records.empty() && OpenRecordFileAtEnd(out, destination, sizeof(PathRecord))) {
      RecordBlockWriter<PathRecord> writer(out, kDatBlockRecords);
      for (const PathRecord& r : records)
        if (IsPathType(r.type)) writer.put(r);
      writer.flush();
      CloseQuiet(out);
    }
    if (OperationState == 0) OperationState = buildState;
  }

  // With a build state of 0, a failure while writing leaves another code here and the source is
  // kept, so its paths are not lost.
  if (OperationState == 0 || OperationState == buildState) DeleteFileQuiet(source);
  if (OperationState == 0) OperationState = buildState;
  PieceTableFree(*table);
  FreePathList2(boundaryList);
}

// With a source the bounds are not used. Reversal happens in scratch, so the source keeps its
// direction.
void AppendFrameRectangle(std::string_view destination, std::string_view scratch,
                          std::string_view source, const PathBounds2D& bounds, bool direction,
                          std::int16_t colour) {
  if (!source.empty()) {
    if (!FileExistsEx(destination)) CreateEmptyFileQuiet(destination);
    if (direction) {
      CopyOrAppendFile(source, destination, true);
    } else {
      CopyOrAppendFile(source, scratch, false);
      ReverseVectorFile(scratch, colour);
      CopyOrAppendFile(scratch, destination, true);
    }
    return;
  }
  const float x0 = bounds.min.x, y0 = bounds.min.y, x1 = bounds.max.x, y1 = bounds.max.y;
  PathRecord frame[5] = {{kPathMove, x0, y0, 0.0f}};
  // For a box from (0, 0) to (10, 5) this runs (0, 5), (10, 5), (10, 0) and back, clockwise with y
  // pointing up; the other branch runs counter-clockwise.
  if (direction) {
    frame[1] = {kPathDraw, x0, y1, 0.0f};
    frame[2] = {kPathDraw, x1, y1, 0.0f};
    frame[3] = {kPathDraw, x1, y0, 0.0f};
  } else {
    frame[1] = {kPathDraw, x1, y0, 0.0f};
    frame[2] = {kPathDraw, x1, y1, 0.0f};
    frame[3] = {kPathDraw, x0, y1, 0.0f};
  }
  frame[4] = {kPathDraw, x0, y0, 0.0f};
  if (colour >= 0) {
    SetDrawMode(kRopCopyPen, colour);
    for (const PathRecord& r : frame) DrawKept(r);
  }
  FileRec out;
  if (!OpenRecordFileAtEnd(out, destination, sizeof(PathRecord))) return;
  RecordBlockWriter<PathRecord> writer(out, 5);
  for (const PathRecord& r : frame) writer.put(r);
  writer.flush();
  CloseQuiet(out);
}

}  // namespace pelo
