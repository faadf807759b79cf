// Strip grid: every segment is entered into the grid cells that the four
// sides of its strip (the segment, its shifted copy and the two connectors)
// cross; the candidates of a segment are the segments sharing those cells.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/progress_bar.h"
#include "toolpath/offset_engine.h"
#include "platform/cancel.h"

namespace pelo {
namespace {

// Cells are centred on whole numbers, so cell 3 covers about 2.5 to 3.5. Negative values and NaN
// go to cell 0, and values past the end go to the last cell.
int CellCoordinate(double v, int limit) {
  const double r = std::nearbyint(v);
  if (!(r >= 0)) return 0;
  if (r > limit - 1) return limit - 1;
  return static_cast<int>(r);
}

// Calls visit(column, row) for every cell that the line from (x0, y0) to
// (x1, y1) crosses, ending with its end cell.
template <typename Visit>
void WalkLine(const OffsetGrid& g, double x0, double y0, double x1, double y1, Visit&& visit) {
  double u0 = (x0 - g.originX) / g.cell, v0 = (y0 - g.originY) / g.cell;
  double u1 = (x1 - g.originX) / g.cell, v1 = (y1 - g.originY) / g.cell;
  const bool steep = std::fabs(v1 - v0) >= std::fabs(u1 - u0);
  int majorLimit = g.columns, minorLimit = g.rows;
  // The axes are exchanged so that the loop runs along the longer extent; emit exchanges them back
  // for the visitor.
  if (steep) {
    std::swap(u0, v0);
    std::swap(u1, v1);
    std::swap(majorLimit, minorLimit);
  }
  auto emit = [&](int major, int minor) {
    if (steep)
      visit(minor, major);
    else
      visit(major, minor);
  };
  // The loop needs ascending coordinates, so the cells may be visited against the direction of
  // travel.
  if (u1 < u0) {
    std::swap(u0, u1);
    std::swap(v0, v1);
  }
  const int c0 = CellCoordinate(u0, majorLimit), c1 = CellCoordinate(u1, majorLimit);
  const double slope = u1 > u0 ? (v1 - v0) / (u1 - u0) : 0;
  for (int col = c0; col <= c1; ++col) {
    // The line is clipped to one column, and the rows between its entry and exit are visited. From
    // (0, 0) to (2, 1) in cell units, column 1 spans 0.25 to 0.75 and so yields rows 0 and 1.
    const double ua = std::max(u0, col - 0.5), ub = std::min(u1, col + 0.5);
    const int ra = CellCoordinate(v0 + (ua - u0) * slope, minorLimit);
    const int rb = CellCoordinate(v0 + (ub - u0) * slope, minorLimit);
    for (int r = std::min(ra, rb); r <= std::max(ra, rb); ++r) emit(col, r);
  }
  // This may repeat a cell the loop has just visited; both visitors in use tolerate repeats.
  if (steep)
    visit(CellCoordinate(v1, g.columns), CellCoordinate(u1, g.rows));
  else
    visit(CellCoordinate(u1, g.columns), CellCoordinate(v1, g.rows));
}

// Filling the grid and searching it share this walk, so a segment is looked up in exactly the
// cells it was entered in.
template <typename Visit>
void WalkStrip(const OffsetEngine& e, int contour, int segment, Visit&& visit) {
  const OffsetSegment& s = e.prepared[contour][segment];
  const OffsetSegment& t = e.shifted[contour][segment];
  const double sx1 = s.x + s.dx, sy1 = s.y + s.dy, tx1 = t.x + t.dx, ty1 = t.y + t.dy;
  WalkLine(e.grid, s.x, s.y, sx1, sy1, visit);
  WalkLine(e.grid, t.x, t.y, tx1, ty1, visit);
  WalkLine(e.grid, sx1, sy1, tx1, ty1, visit);
  WalkLine(e.grid, s.x, s.y, t.x, t.y, visit);
}

// Comparing with the last entry is enough to stop duplicates, because BuildOffsetGrid enters the
// numbers in ascending order. Counters use a fixed row stride of 128, while the lists are packed
// by the actual column count.
void EnterNumber(OffsetGrid& g, int column, int row, std::int32_t n) {
  const int cell = row * g.columns + column;
  std::uint16_t& k = g.counts[row * kOffsetGridCounterSide + column];
  const int m = g.memorySlots;
  std::int32_t* list = g.lists.data() + static_cast<std::size_t>(cell) * m;
  if (k < m) {
    if (k > 0 && list[k - 1] == n) return;
    list[k] = n;
    ++k;
    return;
  }
  g.overflowOpen = true;
  if (k >= m + g.overflowSlots - 1) {
    ErrorState = kOffsetGridCellFull;
    return;
  }
  // The overflow lists are created on first need, one for each cell.
  if (g.overflow.empty()) g.overflow.resize(static_cast<std::size_t>(g.columns) * g.rows);
  std::vector<std::int32_t>& more = g.overflow[cell];
  // With k == m the overflow list is still empty, so the last entry is the one in memory.
  const std::int32_t last = k == m ? list[m - 1] : more.back();
  if (last == n) return;
  more.push_back(n);
  ++k;
}

}  // namespace

void BuildOffsetGrid(OffsetEngine& e) {
  OffsetGrid& g = e.grid;
  float c = g.cell;
  const double w = e.maxX - e.minX, h = e.maxY - e.minY;
  double columns = std::trunc(w / c) + 5;
  // Column numbers must fit the 128-wide counter table, so the cell grows until they do. A width
  // of 1000 with cell 5 gives 205 columns; the cell becomes 8.203 and the columns 126.
  while (columns >= 127) {
    c = static_cast<float>((columns + 5) / 128 * c);
    columns = std::trunc(w / c) + 5;
  }
  double rows = std::trunc(h / c) + 5;
  while (rows >= 127) {
    c = static_cast<float>((rows + 4) / 128 * c);
    // A larger cell can only reduce the column count, so the limit reached above still holds.
    columns = std::trunc(w / c) + 5;
    rows = std::trunc(h / c) + 5;
  }
  g.cell = c;
  g.columns = static_cast<int>(columns);
  g.rows = static_cast<int>(rows);
  // Two cells of margin before the geometry, and the five added to each count, keep the prepared
  // and shifted outlines away from the clamped border.
  g.originX = e.minX - 2.0 * c;
  g.originY = e.minY - 2.0 * c;
  const int cells = g.columns * g.rows;
  // The fixed list is divided evenly among the cells. For 126 x 50 = 6300 cells M is 81, F starts
  // at 3250 and is cut to 1966, so that M + F stays at 2047.
  g.memorySlots = kOffsetGridListEntries / cells;
  g.overflowSlots = 81920000 / (4 * cells);
  if (g.memorySlots + g.overflowSlots >= 2048)
    g.overflowSlots = g.memorySlots > 2047 ? 0 : 2047 - g.memorySlots;
  g.counts.assign(kOffsetGridCounterSide * kOffsetGridCounterSide, 0);
  g.lists.assign(kOffsetGridListEntries, 0);
  g.overflow.clear();
  ProgressStart(e.segmentTotal);

  for (int k = 0; k < static_cast<int>(e.prepared.size()); ++k) {
    const int n = static_cast<int>(e.prepared[k].size());
    for (int i = 0; i < n && ErrorState <= 0; ++i) {
      const std::int32_t number = e.first[k] + i;
      WalkStrip(e, k, i, [&](int col, int row) {
        // A full cell does not stop the current strip, whose other cells are still entered; the
        // segment loop ends after it.
        if (ErrorState <= 0 || ErrorState == kOffsetGridCellFull) EnterNumber(g, col, row, number);
      });
    }
    ProgressStep(e.first[k] + n + 1);
    SetDrawMode(kRopCopyPen, 12);
    CheckEscAbort();
    if (ErrorState > 0) return;
  }
}

// Collects the ascending numbers of the segments whose strips share a grid cell with this one. The
// segment's own number is among them whenever a shared cell is found. Needs the finished grid.
void OffsetGridCandidates(OffsetEngine& e, int contour, int segment,
                          std::vector<std::int32_t>& candidates) {
  OffsetGrid& g = e.grid;
  candidates.clear();
  // Each cell list is ascending: the lists are merged, not sorted.
  std::vector<std::int32_t>& merged = g.mergeScratch;
  auto take = [&](const std::int32_t* from, const std::int32_t* to) {
    merged.clear();
    std::set_union(candidates.begin(), candidates.end(), from, to, std::back_inserter(merged));
    candidates.swap(merged);
  };
  // Cells met twice add nothing new; a small list of visited cells skips them.
  int visited[64];
  int visitedCount = 0;
  bool overflowVisited = false;
  std::vector<int> moreVisited;
  WalkStrip(e, contour, segment, [&](int col, int row) {
    const int cell = row * g.columns + col;
    if (!overflowVisited) {
      for (int i = 0; i < visitedCount; ++i)
        if (visited[i] == cell) return;
      if (visitedCount < 64) {
        visited[visitedCount++] = cell;
      } else {
        // After 64 cells the search switches to the growing list. The first 64 are no longer
        // checked, so one of them may be merged again, which leaves the union unchanged.
        overflowVisited = true;
      }
    }
    if (overflowVisited) {
      if (std::find(moreVisited.begin(), moreVisited.end(), cell) != moreVisited.end()) return;
      moreVisited.push_back(cell);
    }
    const int k = g.counts[row * kOffsetGridCounterSide + col];
    // A single entry can only be the segment itself, since it was entered in these same cells.
    if (k < 2) return;
    const std::int32_t* list = g.lists.data() + static_cast<std::size_t>(cell) * g.memorySlots;
    const int inMemory = std::min(k, g.memorySlots);
    take(list, list + inMemory);
    // Memory and overflow parts are each ascending, as the union requires, and are merged one
    // after the other.
    if (k > g.memorySlots) {
      const std::vector<std::int32_t>& more = g.overflow[cell];
      take(more.data(), more.data() + more.size());
    }
  });
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  if (static_cast<int>(candidates.size()) > kOffsetCandidateLimit)
    ErrorState = kOffsetTooManyCandidates;
}

}  // namespace pelo
