#include "toolpath/contour_intersections.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/settings_image.h"
#include "toolpath/path_filter_services.h"
#include "toolpath/segment_crossing.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

// One draw of the list with the point before it, as the cell extraction
// sees it.
struct Segment {
  float x0, y0, x1, y1;
  bool fromMove;  // the point before is a move (or follows a dropped segment)
};

struct Cell {
  double x0, y0, x1, y1;
};

bool IsFinitePoint(float x, float y) {
  return std::isfinite(x) && std::isfinite(y);
}

// The draws of the list that make segments, in list order. Draws within a
// thousandth of the point before are merged into it. A segment with an end
// that is not finite can cross nothing and is left out; the one after it
// starts with a move.
std::vector<Segment> ListSegments(const PathList& list) {
  std::vector<Segment> segments;
  bool hasPrev = false, prevMove = false, broken = false;
  float px = 0, py = 0;
  for (std::int32_t k = 0; k < list.count; ++k) {
    const PathRecord& r = list.records[k];
    if (r.type == kPathMove) {
      hasPrev = prevMove = true;
      broken = false;
      px = r.x;
      py = r.y;
      continue;
    }
    if (r.type != kPathDraw && r.type != kPathDraw3D) continue;
    if (!hasPrev) {
      hasPrev = true;
      prevMove = false;
    } else if (std::fabs(r.x - px) < 0.001f && std::fabs(r.y - py) < 0.001f) {
      // Merged: the point keeps the type of the one before.
    } else if (!IsFinitePoint(r.x, r.y) || !IsFinitePoint(px, py)) {
      broken = true;
      prevMove = false;
    } else {
      segments.push_back(Segment{px, py, r.x, r.y, prevMove || broken});
      prevMove = broken = false;
    }
    px = r.x;
    py = r.y;
  }
  return segments;
}

int OutCode(float x, float y, const Cell& c) {
  int code = 0;
  if (x < c.x0) code |= 1;
  if (x > c.x1) code |= 2;
  if (y < c.y0) code |= 4;
  if (y > c.y1) code |= 8;
  return code;
}

void AddSegmentToCell(const Segment& s, const Cell& c, std::vector<PathRecord2D>& buffer) {
  const int a = OutCode(s.x0, s.y0, c), b = OutCode(s.x1, s.y1, c);
  if (a & b) return;
  if (a != 0 || s.fromMove) buffer.push_back(PathRecord2D{kPathMove, s.x0, s.y0});
  buffer.push_back(PathRecord2D{kPathDraw, s.x1, s.y1});
}

struct Search {
  IntersectionPoints& points;
  bool stopAtFirst, strict, show;
  std::int32_t& doublePoints;
  std::int32_t& crossings;
  bool& stopped;

  // False when the point buffer is full.
  bool Store(double x, double y, bool mark) {
    if (points.count >= kIntersectionPointLimit) {
      stopped = true;
      return false;
    }
    points.x.push_back(static_cast<float>(x));
    points.y.push_back(static_cast<float>(y));
    ++points.count;
    if (show && mark) {
      SetDrawMode(kRopCopyPen, 13);
      pathfilter::DrawMarker(1, static_cast<float>(x), static_cast<float>(y));
      SetDrawMode(kRopCopyPen, 12);
    }
    return true;
  }

  static bool Inside(double v) { return v > 0.00001 && v < 0.999999; }

  // Tests the segments ending at records i and j of a cell and stores their
  // crossing; false when the search ends (buffer full or first crossing).
  bool CrossPair(const std::vector<PathRecord2D>& cell, std::size_t i, std::size_t j) {
    const double xi = cell[i - 1].x, yi = cell[i - 1].y;
    const double dxi = double(cell[i].x) - xi, dyi = double(cell[i].y) - yi;
    const double xj = cell[j - 1].x, yj = cell[j - 1].y;
    double t, u;
    if (!SegmentCrossingParams(xi, yi, dxi, dyi, xj, yj, xj - cell[j].x, yj - cell[j].y, t, u))
      return true;
    const bool crossing = strict ? Inside(t) && Inside(u) : t >= 0 && t <= 1 && u >= 0 && u <= 1;
    if (!crossing) return true;
    if (!Store(xi + t * dxi, yi + t * dyi, strict || (Inside(t) && Inside(u)))) return false;
    ++crossings;
    if (stopAtFirst) {
      stopped = true;
      return false;
    }
    return true;
  }

  void Crossings(const std::vector<PathRecord2D>& cell) {
    const std::size_t n = cell.size();
    for (std::size_t i = 1; i < n && !stopped; ++i) {
      if (cell[i].type != kPathMove) {
        for (std::size_t j = i + 2; j < n; ++j) {
          if (cell[j].type == kPathMove) continue;
          if (!CrossPair(cell, i, j)) return;
        }
      }
      if (CheckEscAbort()) stopped = true;
    }
  }

  void Doubles(const std::vector<PathRecord2D>& cell) {
    const std::size_t n = cell.size();
    for (std::size_t i = 0; i < n && !stopped; ++i) {
      if (cell[i].type == kPathMove) continue;
      const double xi = cell[i].x, yi = cell[i].y;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (cell[j].type == kPathMove) continue;
        const double dx = double(cell[j].x) - xi, dy = double(cell[j].y) - yi;
        if (dx * dx + dy * dy >= 0.000001) continue;
        if (!Store(cell[j].x, cell[j].y, true)) return;
        ++doublePoints;
      }
      if (CheckEscAbort()) stopped = true;
    }
  }

  // The same tests as Crossings and Doubles, in the same order, on the
  // pairs that can pass them only: segments whose boxes overlap and points
  // less than a thousandth apart in x, found by sorting.
  std::vector<std::int32_t> order;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  std::vector<float> lx, hx, ly, hy;

  void CrossingsSorted(const std::vector<PathRecord2D>& cell) {
    const auto n = static_cast<std::int32_t>(cell.size());
    lx.assign(cell.size(), 0);
    hx.assign(cell.size(), 0);
    ly.assign(cell.size(), 0);
    hy.assign(cell.size(), 0);
    order.clear();
    for (std::int32_t i = 1; i < n; ++i) {
      if (cell[i].type == kPathMove) continue;
      lx[i] = std::min(float(cell[i - 1].x), float(cell[i].x));
      hx[i] = std::max(float(cell[i - 1].x), float(cell[i].x));
      ly[i] = std::min(float(cell[i - 1].y), float(cell[i].y));
      hy[i] = std::max(float(cell[i - 1].y), float(cell[i].y));
      order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      return lx[a] < lx[b] || (lx[a] == lx[b] && a < b);
    });
    pairs.clear();
    for (std::size_t a = 0; a < order.size(); ++a) {
      const std::int32_t i = order[a];
      for (std::size_t b = a + 1; b < order.size() && lx[order[b]] <= hx[i]; ++b) {
        const std::int32_t j = order[b];
        if (ly[j] > hy[i] || ly[i] > hy[j] || std::abs(i - j) < 2) continue;
        pairs.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
    std::sort(pairs.begin(), pairs.end());
    std::size_t at = 0;
    for (std::int32_t i = 1; i < n && !stopped; ++i) {
      for (; at < pairs.size() && pairs[at].first == i; ++at) {
        if (!CrossPair(cell, static_cast<std::size_t>(i),
                       static_cast<std::size_t>(pairs[at].second)))
          return;
      }
      if (CheckEscAbort()) stopped = true;
    }
  }

  void DoublesSorted(const std::vector<PathRecord2D>& cell) {
    const auto n = static_cast<std::int32_t>(cell.size());
    order.clear();
    for (std::int32_t i = 0; i < n; ++i)
      if (cell[i].type != kPathMove) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      return cell[a].x < cell[b].x || (cell[a].x == cell[b].x && a < b);
    });
    pairs.clear();
    for (std::size_t a = 0; a < order.size(); ++a) {
      const double x = cell[order[a]].x;
      // A little wider than the test, so that rounding loses no pair.
      for (std::size_t b = a + 1; b < order.size() && double(cell[order[b]].x) - x < 0.0011; ++b)
        pairs.emplace_back(std::min(order[a], order[b]), std::max(order[a], order[b]));
    }
    std::sort(pairs.begin(), pairs.end());
    std::size_t at = 0;
    for (std::int32_t i = 0; i < n && !stopped; ++i) {
      if (cell[i].type == kPathMove) continue;
      const double xi = cell[i].x, yi = cell[i].y;
      for (; at < pairs.size() && pairs[at].first == i; ++at) {
        const std::int32_t j = pairs[at].second;
        const double dx = double(cell[j].x) - xi, dy = double(cell[j].y) - yi;
        if (dx * dx + dy * dy >= 0.000001) continue;
        if (!Store(cell[j].x, cell[j].y, true)) return;
        ++doublePoints;
      }
      if (CheckEscAbort()) stopped = true;
    }
  }

  void Run(const std::vector<PathRecord2D>& cell, bool sorted) {
    if (sorted) {
      CrossingsSorted(cell);
      if (!stopped) DoublesSorted(cell);
    } else {
      Crossings(cell);
      if (!stopped) Doubles(cell);
    }
  }
};

// The cells of the search, row by row from the top, each row from the left.
std::vector<Cell> GridCells(const PathList& list, int c, std::int32_t& columns) {
  std::vector<Cell> cells;
  columns = 1;
  if (c == 1) {
    cells.push_back(Cell{-10000, -10000, 10000, 10000});
    return cells;
  }
  float minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
  bool any = false;
  for (std::int32_t k = 0; k < list.count; ++k) {
    const PathRecord& r = list.records[k];
    if (r.type != kPathDraw && r.type != kPathMove && r.type != kPathDraw3D) continue;
    if (!IsFinitePoint(r.x, r.y)) continue;
    any = true;
    minX = std::min(minX, float(r.x));
    maxX = std::max(maxX, float(r.x));
    minY = std::min(minY, float(r.y));
    maxY = std::max(maxY, float(r.y));
  }
  if (!any) return cells;
  const double w = (double(maxX) - minX) / c, h = (double(maxY) - minY) / c;
  // A flat extent gives one column (or row) of zero width; the count of
  // steps is capped so that rounding cannot add more than one.
  std::vector<double> xs, ys;
  for (double x = minX; x <= maxX - w / 2 && int(xs.size()) <= c; x += w) {
    xs.push_back(x);
    if (w <= 0) break;
  }
  for (double y0 = double(maxY) - h; y0 + h / 2 >= minY && int(ys.size()) <= c; y0 -= h) {
    ys.push_back(y0);
    if (h <= 0) break;
  }
  columns = static_cast<std::int32_t>(xs.size());
  for (double y0 : ys)
    for (double x0 : xs) cells.push_back(Cell{x0, y0, x0 + w, y0 + h});
  return cells;
}

}  // namespace

void CountIntersectionsInGrid(const PathList& list, IntersectionPoints& points, bool stopAtFirst,
                              bool strict, bool show, std::int32_t& doublePoints,
                              std::int32_t& crossings, bool& stopped, bool indexed) {
  stopped = false;
  points.count = 0;
  points.x.clear();
  points.y.clear();
  doublePoints = crossings = 0;
  const std::int32_t n = std::max(list.count, 0);
  const double d = n < 10000 ? 80.0 : 100.0;
  const int c = std::max(1, static_cast<int>(std::nearbyint(std::sqrt(n / d))));
  std::int32_t columns = 1;
  const std::vector<Cell> cells = GridCells(list, c, columns);
  const std::vector<Segment> segments = ListSegments(list);
  Search search{points, stopAtFirst, strict, show, doublePoints, crossings, stopped,
                {},     {},          {},     {},   {},           {}};
  if (show) pathfilter::ProgressStart(c * c);

  // The indexed search lists for every cell the segments that reach into
  // it, in list order: a segment is tried only against the columns and rows
  // that its extent overlaps, with the same test as the plain walk.
  std::vector<std::int32_t> cellStart, cellItems;
  if (indexed && cells.size() > 1) {
    const std::size_t rows = cells.size() / static_cast<std::size_t>(columns);
    std::vector<double> colLo(columns), colHi(columns), rowLo(rows), rowHi(rows);
    for (std::int32_t i = 0; i < columns; ++i) {
      colLo[i] = cells[i].x0;
      colHi[i] = cells[i].x1;
    }
    for (std::size_t j = 0; j < rows; ++j) {
      // Rows run downward: rowLo falls with j.
      rowLo[j] = cells[j * columns].y0;
      rowHi[j] = cells[j * columns].y1;
    }
    std::vector<std::int32_t> counts(cells.size() + 1, 0);
    auto forCells = [&](const Segment& s, auto&& visit) {
      const float lx = std::min(s.x0, s.x1), hx = std::max(s.x0, s.x1);
      const float ly = std::min(s.y0, s.y1), hy = std::max(s.y0, s.y1);
      // Columns whose right edge reaches lx and whose left edge is at most hx.
      auto c0 = std::lower_bound(colHi.begin(), colHi.end(), double(lx)) - colHi.begin();
      auto c1 = std::upper_bound(colLo.begin(), colLo.end(), double(hx)) - colLo.begin();
      // Rows (descending) whose bottom is at most hy and whose top reaches ly.
      auto r0 = std::lower_bound(rowLo.begin(), rowLo.end(), double(hy), std::greater<>()) -
                rowLo.begin();
      auto r1 = std::upper_bound(rowHi.begin(), rowHi.end(), double(ly), std::greater<>()) -
                rowHi.begin();
      // The bounds are the outcode test itself (the edges rise with i and
      // fall with j), so every cell of the range is reached by the segment.
      for (auto j = r0; j < std::min<std::ptrdiff_t>(r1, std::ptrdiff_t(rows)); ++j)
        for (auto i = c0; i < std::min<std::ptrdiff_t>(c1, columns); ++i)
          visit(std::size_t(j) * std::size_t(columns) + std::size_t(i));
    };
    for (const Segment& s : segments) forCells(s, [&](std::size_t k) { ++counts[k + 1]; });
    for (std::size_t k = 0; k < cells.size(); ++k) counts[k + 1] += counts[k];
    cellStart = counts;
    cellItems.resize(static_cast<std::size_t>(counts.back()));
    for (std::size_t idx = 0; idx < segments.size(); ++idx)
      forCells(segments[idx], [&](std::size_t k) {
        cellItems[static_cast<std::size_t>(counts[k]++)] = static_cast<std::int32_t>(idx);
      });
  }

  std::vector<PathRecord2D> buffer;
  buffer.reserve(1024);
  for (std::size_t k = 0; k < cells.size() && !stopped; ++k) {
    buffer.clear();
    if (!cellStart.empty()) {
      for (std::int32_t at = cellStart[k]; at < cellStart[k + 1]; ++at)
        AddSegmentToCell(segments[static_cast<std::size_t>(cellItems[at])], cells[k], buffer);
    } else {
      for (const Segment& s : segments) AddSegmentToCell(s, cells[k], buffer);
    }
    search.Run(buffer, indexed);
    if (show) pathfilter::ProgressStep(static_cast<std::int32_t>(k + 1));
  }
}

bool CountContourIntersections(std::string_view name, bool stopAtFirst, bool redraw) {
  PathList list;
  LoadPathList(name, list);
  if (list.count <= 0 || list.records == nullptr) {
    FreePathList(list);
    return true;
  }
  IntersectionPoints points;
  std::int32_t doublePoints = 0, crossings = 0;
  bool stopped = false;
  CountIntersectionsInGrid(list, points, stopAtFirst, true, false, doublePoints, crossings,
                           stopped);
  FreePathList(list);

  IntersectionSectionRecord section;
  std::memset(&section, 0, sizeof section);
  const int kept = std::min(points.count, kStoredIntersectionPoints);
  section.count = static_cast<std::int16_t>(kept);
  for (int i = 0; i < kept; ++i) {
    section.x[i] = points.x[static_cast<std::size_t>(i)];
    section.y[i] = points.y[static_cast<std::size_t>(i)];
  }
  ParPut(kIntersectionSection, &section, sizeof section);
  if (redraw) RedrawMode(2);

  if (points.count == 0) return stopped;
  if (crossings > 0 && !stopAtFirst)
    ShowMessageBox(std::to_string(crossings) + "\r\n" + GetMessageText(1616, -39));
  if (doublePoints > 0)
    ShowMessageBox(GetMessageText(1886, -39) + "  " + std::to_string(doublePoints) + "\r\n" +
                   GetMessageText(1887, -39) + "\r\n" + GetMessageText(1888, -39) + "\r\n" +
                   GetMessageText(1889, -39));
  return true;
}

namespace {

// Where segment (a0, a1) crosses segment (b0, b1) with both parameters
// strictly inside.
bool StrictCrossing(const PathRecord& a0, const PathRecord& a1, const PathRecord& b0,
                    const PathRecord& b1, double& x, double& y) {
  const double dx = double(a1.x) - a0.x, dy = double(a1.y) - a0.y;
  double t, u;
  if (!SegmentCrossingParams(a0.x, a0.y, dx, dy, b0.x, b0.y, double(b0.x) - b1.x,
                             double(b0.y) - b1.y, t, u))
    return false;
  if (!(t > 0 && t < 1 && u > 0 && u < 1)) return false;
  x = a0.x + t * dx;
  y = a0.y + t * dy;
  return true;
}

// Marks the loops of one contour (the move first) as removed (type 0),
// taking it as closed over its points 1 to m - 1.
void CutContourLoops(std::vector<PathRecord>& c) {
  const std::int64_t m = static_cast<std::int64_t>(c.size());
  if (m < 4) return;
  auto p = [&](std::int64_t k) {
    const std::int64_t r = k % (m - 1);
    return r == 0 ? m - 1 : r;
  };
  auto moveTo = [&](std::int64_t b, double x, double y) {
    c[std::size_t(b)].x = static_cast<float>(x);
    c[std::size_t(b)].y = static_cast<float>(y);
  };
  auto remove = [&](std::int64_t k) { c[std::size_t(k)].type = 0; };
  for (std::int64_t b = 1; b <= m - 1; ++b) {
    const PathRecord& a0 = c[std::size_t(b - 1)];
    const PathRecord& a1 = c[std::size_t(b)];
    double x, y;
    const std::int64_t e2 = p(b + 2), e3 = p(b + 3), e4 = p(b + 4);
    if (StrictCrossing(a0, a1, c[std::size_t(e2 - 1)], c[std::size_t(e2)], x, y)) {
      moveTo(b, x, y);
      remove(e2 - 1);
    } else if (std::llabs(e3 - b) > 1) {
      if (StrictCrossing(a0, a1, c[std::size_t(e3 - 1)], c[std::size_t(e3)], x, y)) {
        moveTo(b, x, y);
        remove(p(b + 1));
        remove(e3 - 1);
      }
    } else if (std::llabs(e4 - b) > 1) {
      if (StrictCrossing(a0, a1, c[std::size_t(e4 - 1)], c[std::size_t(e4)], x, y)) {
        moveTo(b, x, y);
        remove(p(b + 1));
        remove(p(b + 2));
        remove(e4 - 1);
      }
    }
  }
}

}  // namespace

void RemoveContourLoops(std::string_view name) {
  PathList list;
  LoadPathList(name, list);
  if (list.count <= 0 || list.records == nullptr) {
    // Nothing loaded: the file is left as it is.
    FreePathList(list);
    return;
  }
  std::vector<PathRecord> out, contour;
  out.reserve(static_cast<std::size_t>(list.count));
  auto close = [&]() {
    if (contour.empty()) return;
    CutContourLoops(contour);
    const std::size_t first = out.size();
    for (const PathRecord& r : contour)
      if (r.type != 0) out.push_back(r);
    if (out.size() > first) {
      out[first].type = kPathMove;
      out[first].x = out.back().x;
      out[first].y = out.back().y;
    }
    contour.clear();
  };
  for (std::int32_t k = 0; k < list.count; ++k) {
    const PathRecord& r = list.records[k];
    if (r.type == kPathMove) {
      close();
      contour.push_back(r);
    } else if (r.type == kPathDraw || r.type == kPathDraw3D) {
      contour.push_back(r);
    }
  }
  close();
  FreePathList(list);
  PathList result;
  result.records = out.data();
  result.count = result.capacity = static_cast<std::int32_t>(out.size());
  std::int32_t written = 0;
  SavePathList(name, result, written);
}

}  // namespace pelo
