#include "relief/mesh_raster.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/timed_esc_check.h"
#include "platform/world_view.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"
#include "relief/stl_reader.h"

namespace pelo {

namespace {

constexpr int kTrianglesPerBlock = 9999;
constexpr int kScanAttempts = 11;

// The row index nearest to y, held to the grid; 0 for a y that is no number.
int NearestRow(const ReliefHeader& header, double y) {
  const double index = std::nearbyint((y - header.yOrigin) / header.yStep);
  if (!(index >= 0.0)) return 0;
  return static_cast<int>(std::min<double>(index, header.rows > 0 ? header.rows - 1 : 0));
}

}  // namespace

MeshTurn MakeMeshTurn(const PathRecord& centre, float angle1, float angle2, float angle3) {
  MeshTurn t;
  t.cx = centre.x, t.cy = centre.y, t.cz = centre.z;
  const float angles[3] = {angle1, angle2, angle3};
  for (int i = 0; i < 3; ++i) {
    t.on[i] = angles[i] != 0.0f;
    t.c[i] = std::cos(angles[i]);
    t.s[i] = std::sin(angles[i]);
  }
  t.any = t.on[0] || t.on[1] || t.on[2];
  return t;
}

void ApplyMeshTurn(const MeshTurn& t, float& x, float& y, float& z) {
  if (!t.any) return;
  x -= t.cx;
  y -= t.cy;
  z -= t.cz;
  const auto turn = [&t](int i, float& u, float& v) {
    const float nu = u * t.c[i] - v * t.s[i];
    v = u * t.s[i] + v * t.c[i];
    u = nu;
  };
  if (t.on[0]) turn(0, x, y);
  if (t.on[1]) turn(1, y, z);
  if (t.on[2]) turn(2, x, z);
  x += t.cx;
  y += t.cy;
  z += t.cz;
}

void RotatePointXYZ(float& x, float& y, float& z, const PathRecord& centre, float angle1,
                    float angle2, float angle3) {
  ApplyMeshTurn(MakeMeshTurn(centre, angle1, angle2, angle3), x, y, z);
}

void RotatePoint3D(float& x, float& y, float& z, const PathRecord& centre, float angleXY,
                   float angleYZ) {
  RotatePointXYZ(x, y, z, centre, angleXY, angleYZ, 0.0f);
}

namespace {

// The cells of the grid's current row, with what a cell needs of the header
// in locals: the span loops write many cells per call. The height range
// goes back into the header when the writer is done.
class CellWriter {
 public:
  explicit CellWriter(ReliefGrid& grid)
      : grid_(grid),
        row_(grid.currentRow),
        columns_(grid.header.columns),
        zOrigin_(grid.header.zOrigin),
        zStep_(grid.header.zStep),
        rawMin_(grid.header.rawMin),
        rawMax_(grid.header.rawMax) {}
  ~CellWriter() {
    grid_.header.rawMin = rawMin_;
    grid_.header.rawMax = rawMax_;
  }
  CellWriter(const CellWriter&) = delete;
  CellWriter& operator=(const CellWriter&) = delete;

  void put(int column, float z) {
    if (row_ == nullptr || column < 0 || column >= columns_) return;
    const std::int16_t raw = ReliefRoundRaw((static_cast<double>(z) - zOrigin_) / zStep_);
    std::int16_t& cell = row_[column];
    if (cell < raw) cell = raw;
    if (raw > rawMax_)
      rawMax_ = raw;
    else if (raw < rawMin_)
      rawMin_ = raw;
  }

 private:
  ReliefGrid& grid_;
  std::int16_t* row_;
  int columns_;
  double zOrigin_, zStep_;
  std::int16_t rawMin_, rawMax_;
};

}  // namespace

void WriteReliefCell(ReliefGrid& grid, int column, float z) {
  CellWriter(grid).put(column, z);
}

namespace {

// The cells of a span; true with the span's first and last column when it
// covers more than its edge cells, which is when it is drawn.
bool WriteReliefSpanCells(ReliefGrid& grid, float xSmall, float zSmall, float xLarge, float zLarge,
                          int& first, int& last) {
  const ReliefHeader& h = grid.header;
  const double columns = h.columns;
  const double e = (static_cast<double>(xSmall) - h.xOrigin) / h.xStep;
  const double g = (static_cast<double>(xLarge) - h.xOrigin) / h.xStep;
  if (!std::isfinite(e) || !std::isfinite(g)) return false;
  double fd = std::nearbyint(e);
  if (fd < 0) fd = 0;
  if (fd >= columns) return false;
  double ld = std::nearbyint(g);
  if (ld < 0) return false;
  if (ld >= columns) ld = columns - 1;
  int f = static_cast<int>(fd), l = static_cast<int>(ld);
  CellWriter cells(grid);
  if (f == l) {
    cells.put(f, zSmall);
    return false;
  }
  first = f;
  last = l;
  if (e > f) {  // the first cell centre lies left of the span
    cells.put(f, zSmall);
    if (f >= l) return false;
    ++f;
  }
  if (l > g) {  // the last cell centre lies right of the span
    cells.put(l, zLarge);
    if (f >= l) return false;
    --l;
  }
  const double dx = static_cast<double>(xLarge) - xSmall;
  const auto zAt = [&](int c) {
    return dx != 0 ? zSmall + (static_cast<double>(zLarge) - zSmall) *
                                  (c * static_cast<double>(h.xStep) + h.xOrigin - xSmall) / dx
                   : static_cast<double>(zSmall);
  };
  const double zf = zAt(f), zl = zAt(l);
  const double dz = l > f ? (zl - zf) / (l - f) : 0.0;
  for (int c = f; c <= l; ++c) cells.put(c, static_cast<float>(zf + (c - f) * dz));
  return true;
}

}  // namespace

void WriteReliefSpan(ReliefGrid& grid, float xSmall, float zSmall, float xLarge, float zLarge,
                     int screenRow) {
  int first = 0, last = 0;
  if (WriteReliefSpanCells(grid, xSmall, zSmall, xLarge, zLarge, first, last) && screenRow >= 0)
    ReliefDrawSpan(grid, first, last, screenRow);
}

void MeshScanRange(const ReliefHeader& header, float yLow, float yHigh, float margin, float& start,
                   float& end) {
  const float m = margin * header.yStep;
  start = header.yOrigin + header.yStep * NearestRow(header, yHigh) + m;
  end = yLow - m;
  if (end < header.yOrigin - m) end = header.yOrigin - m;
  if (end > header.yOrigin + header.rows * header.yStep) end = start;
}

int ScanOutlineCrossings(const PathRecord* points, int pointCount, float y, float yStep,
                         ScanCrossing* crossings, int capacity) {
  const float shift = yStep / 20.0f;
  float line = y;
  for (int attempt = 0; attempt < kScanAttempts; ++attempt, line -= shift) {
    bool bad = false;
    int n = 0;
    for (int i = 0; i + 1 < pointCount && n < capacity; ++i) {
      const float x1 = points[i].x, y1 = points[i].y, z1 = points[i].z;
      const float x2 = points[i + 1].x, y2 = points[i + 1].y, z2 = points[i + 1].z;
      if (line == y1 || line == y2) {
        bad = true;
        break;
      }
      if (y1 == y2) continue;
      const float t = (line - y1) / (y2 - y1);
      if (t >= 0.0f && t < 1.0f) crossings[n++] = {x1 + t * (x2 - x1), z1 + t * (z2 - z1)};
    }
    if (!bad && n % 2 == 0) return n;
  }
  return 0;
}

int ScanPathCrossings(const PathRecord* records, int count, float y, float yStep,
                      std::vector<float>& xs) {
  const float shift = yStep / 20.0f;
  float line = y;
  for (int attempt = 0; attempt < kScanAttempts; ++attempt, line -= shift) {
    xs.clear();
    bool bad = false;
    for (int i = 1; i < count && !bad; ++i) {
      if (records[i].type != kPathDraw && records[i].type != kPathDraw3D) continue;
      const float x1 = records[i - 1].x, y1 = records[i - 1].y;
      const float x2 = records[i].x, y2 = records[i].y;
      if (line == y1 || line == y2) bad = true;
      if (bad || y1 == y2) continue;
      const float t = (line - y1) / (y2 - y1);
      if (t >= 0.0f && t < 1.0f) xs.push_back(x1 + t * (x2 - x1));
    }
    if (!bad && xs.size() % 2 == 0) return static_cast<int>(xs.size());
  }
  xs.clear();
  return 0;
}

std::size_t TakeLargestUnusedCrossing(const std::vector<float>& xs, const std::vector<bool>& used) {
  std::size_t best = xs.size();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (i < used.size() && used[i]) continue;
    if (best == xs.size() || xs[i] >= xs[best]) best = i;
  }
  return best;
}

int ReliefScreenRowOfY(float y) {
  return static_cast<int>(std::clamp<double>(
      std::lround(std::clamp<double>((WorldMaxY - y) * ScaleY, -30000.0, 30000.0)) + ViewRect.top,
      -1.0, 30000.0));
}

namespace {

// The scan lines of one triangle, top down: onLine(y, left, right) for each
// line that crosses its outline twice.
template <class Line>
void ScanTriangle(const ReliefHeader& h, const PathRecord (&corners)[3], Line&& onLine) {
  if (h.rows == 0 || h.columns == 0 || !(h.yStep > 0)) return;
  const PathRecord outline[4] = {corners[0], corners[1], corners[2], corners[0]};
  float low = corners[0].y, high = corners[0].y;
  for (const PathRecord& c : corners) {
    const float y = c.y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  if (!std::isfinite(low) || !std::isfinite(high)) return;
  float y, end;
  MeshScanRange(h, low, high, 0.2f, y, end);
  // The scan lines never leave the grid, so there are at most rows + 1; the
  // count also ends a descent whose step vanishes beside a large y.
  for (int line = 0; line <= h.rows + 1 && y >= end; ++line, y -= h.yStep) {
    ScanCrossing cross[2];
    if (ScanOutlineCrossings(outline, 4, y, h.yStep, cross, 2) != 2) continue;
    if (cross[1].x < cross[0].x) std::swap(cross[0], cross[1]);
    onLine(y, cross[0], cross[1]);
  }
}

// A span drawn on the screen once its block is rasterised.
struct ScreenSpan {
  int first, last, screenRow;
};

// The triangles of a group, turned, with the rows their scan lines can
// reach, held for the workers.
constexpr int kBlocksPerGroup = 32;
struct RowRange {
  int first, last;
};
struct TriangleGroup {
  std::vector<PathRecord> corners;  // three per triangle
  std::vector<RowRange> rows;
};

// Turns the corners in place and finds each triangle's rows. Its scan lines
// start at most a row above its top and end below its foot; rows are held
// to the grid, so a triangle outside it still reaches the edge rows.
void PrepareGroup(TriangleGroup& group, const MeshTurn& turn, const ReliefHeader& h) {
  group.rows.resize(group.corners.size() / 3);
  ReliefParallelFor(group.rows.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t t = first; t < end; ++t) {
      PathRecord* c = &group.corners[3 * t];
      for (int k = 0; k < 3; ++k) {
        float x = c[k].x, y = c[k].y, z = c[k].z;
        ApplyMeshTurn(turn, x, y, z);
        c[k].x = x, c[k].y = y, c[k].z = z;
      }
      const float low = std::min({c[0].y, c[1].y, c[2].y});
      const float high = std::max({c[0].y, c[1].y, c[2].y});
      group.rows[t] = {ReliefGridRowOfY(h, low - h.yStep), ReliefGridRowOfY(h, high + h.yStep)};
    }
  });
}

// The rows [rowFirst, rowEnd) of the grid from every triangle of the group
// that can reach them, written through the view: its own current row and
// height range, so that bands run side by side. A cell takes the highest
// height of any triangle, in any order.
void RasteriseBand(ReliefGrid& grid, const TriangleGroup& group, int rowFirst, int rowEnd,
                   ReliefGrid& view, std::vector<ScreenSpan>* spans) {
  const ReliefHeader& h = grid.header;
  for (std::size_t t = 0; t < group.rows.size(); ++t) {
    if (group.rows[t].last < rowFirst || group.rows[t].first >= rowEnd) continue;
    const PathRecord(&triangle)[3] =
        *reinterpret_cast<const PathRecord(*)[3]>(&group.corners[3 * t]);
    ScanTriangle(h, triangle, [&](float y, const ScanCrossing& a, const ScanCrossing& b) {
      const int row = ReliefGridRowOfY(h, y);
      if (row < rowFirst || row >= rowEnd) return;
      view.currentRow = grid.rows[static_cast<std::size_t>(row)].data();
      int first = 0, last = 0;
      if (WriteReliefSpanCells(view, a.x, a.z, b.x, b.z, first, last) && spans)
        spans->push_back({first, last, ReliefScreenRowOfY(y)});
    });
  }
}

// Reads blocks into the group until it is full or the file ends; false when
// it ended (a block came short). The group keeps its size from the read
// before, so a full one is not filled with zeros first.
bool ReadTriangleGroup(FileRec& file, TriangleGroup& group) {
  const std::size_t block = 3 * static_cast<std::size_t>(kTrianglesPerBlock);
  group.corners.resize(block * kBlocksPerGroup);
  std::size_t have = 0;
  bool more = true;
  for (int b = 0; b < kBlocksPerGroup && more; ++b) {
    std::int32_t got = 0;
    BlockReadQuiet(file, group.corners.data() + have, kTrianglesPerBlock, got);
    have += 3 * static_cast<std::size_t>(std::max(got, 0));
    if (got < kTrianglesPerBlock) more = false;
  }
  group.corners.resize(have);
  return more;
}

// The group over the worker threads in bands of rows; the spans to draw are
// drawn here, on the calling thread.
void RasteriseGroup(ReliefGrid& grid, const TriangleGroup& group, bool screenRows) {
  const auto rows = static_cast<std::size_t>(grid.header.rows);
  if (rows == 0 || grid.rows.size() < rows || group.rows.empty()) return;
  // The bands split the rows the group reaches: a mesh file is often in
  // the order of its rows, so one group covers a few rows only.
  int low = group.rows[0].first, high = group.rows[0].last;
  for (const RowRange& r : group.rows) {
    low = std::min(low, r.first);
    high = std::max(high, r.last);
  }
  // Each band's height range and spans join these when it is done.
  std::mutex joining;
  std::int16_t rawMin = grid.header.rawMin, rawMax = grid.header.rawMax;
  std::vector<ScreenSpan> spans;
  ReliefParallelFor(
      static_cast<std::size_t>(high - low + 1), [&](std::size_t first, std::size_t end) {
        ReliefGrid view;
        view.header = grid.header;
        std::vector<ScreenSpan> bandSpans;
        RasteriseBand(grid, group, low + static_cast<int>(first), low + static_cast<int>(end), view,
                      screenRows ? &bandSpans : nullptr);
        const std::lock_guard<std::mutex> lock(joining);
        rawMin = std::min(rawMin, view.header.rawMin);
        rawMax = std::max(rawMax, view.header.rawMax);
        spans.insert(spans.end(), bandSpans.begin(), bandSpans.end());
      });
  grid.header.rawMin = rawMin;
  grid.header.rawMax = rawMax;
  for (const ScreenSpan& s : spans)
    if (s.screenRow >= 0) ReliefDrawSpan(grid, s.first, s.last, s.screenRow);
}

}  // namespace

void RasteriseTriangle(ReliefGrid& grid, const PathRecord (&corners)[3], bool screenRows) {
  ScanTriangle(grid.header, corners, [&](float y, const ScanCrossing& a, const ScanCrossing& b) {
    int row = 0;
    ReliefGridSelectRow(grid, row, y);
    WriteReliefSpan(grid, a.x, a.z, b.x, b.z, screenRows ? ReliefScreenRowOfY(y) : -1);
  });
}

void RasteriseTrianglesToRelief(const std::string& triangleName, ReliefGrid& grid,
                                const PathRecord& centre, float angle1, float angle2, float angle3,
                                bool showProgress) {
  FileRec file;
  SysAssign(file, triangleName);
  ResetQuiet(file, kStlTriangleBytes, 0);
  if (!file.isOpen()) return;
  const std::int64_t total = SysFileSize(file);
  if (showProgress)
    ProgressStart(static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
  TriangleGroup groups[2];
  TimedEscCheck esc;
  const MeshTurn turn = MakeMeshTurn(centre, angle1, angle2, angle3);
  std::int64_t done = 0;
  bool more = ReadTriangleGroup(file, groups[0]);
  for (int current = 0; !groups[current].corners.empty(); current ^= 1) {
    // The next group is read on a thread of its own while the workers
    // rasterise this one; nothing else touches the file meanwhile.
    TriangleGroup& next = groups[current ^ 1];
    bool nextMore = false;
    std::thread reader;
    if (more)
      reader = std::thread([&] { nextMore = ReadTriangleGroup(file, next); });
    else
      next.corners.clear();
    TriangleGroup& group = groups[current];
    PrepareGroup(group, turn, grid.header);
    RasteriseGroup(grid, group, showProgress);
    if (reader.joinable()) reader.join();
    done += static_cast<std::int64_t>(group.corners.size() / 3);
    if (showProgress)
      ProgressStep(static_cast<std::int32_t>(std::min<std::int64_t>(done, INT32_MAX)));
    // Esc stops before the group read ahead.
    if (esc.stopped()) break;
    more = nextMore;
  }
  CloseQuiet(file);
  if (showProgress) ProgressClear();
}

void SmoothReliefGrid(ReliefGrid& grid) {
  if (ErrorState > 0 || grid.rows.empty()) return;
  const auto median = [](std::int16_t a, std::int16_t b, std::int16_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
  };
  const auto alongRow = [&](std::vector<std::int16_t>& row) {
    const std::vector<std::int16_t> was = row;
    for (std::size_t i = 1; i + 1 < row.size(); ++i)
      row[i] = median(was[i - 1], was[i], was[i + 1]);
  };
  const std::size_t n = grid.rows.size();
  alongRow(grid.rows[0]);
  for (std::size_t r = 1; r + 1 < n; ++r) {
    std::vector<std::int16_t>& row = grid.rows[r];
    const std::vector<std::int16_t> was = row;
    const auto& below = grid.rows[r - 1];
    const auto& above = grid.rows[r + 1];
    const std::size_t columns = std::min({row.size(), below.size(), above.size()});
    for (std::size_t i = 1; i + 1 < columns; ++i) {
      const std::int16_t h = median(was[i - 1], was[i], was[i + 1]);
      row[i] = median(below[i], h, above[i]);
    }
  }
  if (n > 1) alongRow(grid.rows[n - 1]);
}

void MeshToReliefRaster(const std::string& triangleName, const PathBounds& box,
                        const PathRecord& centre, float angle1, float angle2, float angle3,
                        int columns, int rows, const std::string& target) {
  ErrorState = 0;
  const float zMin = box.min.z, zMax = box.max.z;
  const float xMin = box.min.x, xMax = box.max.x, yMin = box.min.y, yMax = box.max.y;
  const float range = zMax - zMin;
  // A mesh whose extent no float can hold (corners near the largest float)
  // gives no relief rather than steps of infinity.
  if (!std::isfinite(range) || !std::isfinite(xMax - xMin) || !std::isfinite(yMax - yMin)) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  const float zStep = ReliefZStepForRange(range);
  const double half = std::clamp<double>(std::trunc(range / 2 / zStep), 0.0, 32765.0);
  const auto t = static_cast<std::int16_t>(half);
  ReliefGrid grid;
  ReliefHeaderInit(grid.header, static_cast<std::uint16_t>(rows),
                   static_cast<std::uint16_t>(columns), static_cast<std::int16_t>(-t - 1), t,
                   (xMax - xMin) / columns, (yMax - yMin) / rows, zStep, xMin, yMin,
                   zMin + range / 2, "STL");
  if (!ReliefGridAllocRows(grid)) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  ReliefGridFill(grid, kReliefNoHeight);
  const float degree = std::numbers::pi_v<float> / 180.0f;
  RasteriseTrianglesToRelief(triangleName, grid, centre, angle1 * degree, angle2 * degree,
                             angle3 * degree, false);
  // What is left without height, or all of it after Esc, lies at the floor.
  const std::int16_t floor = static_cast<std::int16_t>(-t - 1);
  std::int16_t low = 32767, high = -32767;
  for (auto& row : grid.rows)
    for (std::int16_t& cell : row) {
      if (ErrorState != 0 || cell < -32766) cell = floor;
      low = std::min(low, cell);
      high = std::max(high, cell);
    }
  grid.header.rawMin = low;
  grid.header.rawMax = high;
  // Rows from the top down, as in every relief file.
  ReliefGridSave(grid, target, true);
  ReliefGridFree(grid);
}

void ExtentsToRasterIndices(const ReliefHeader& header, const PathBounds2D& box,
                            RasterIndexBox& indices) {
  indices = {};
  if (header.rows == 0 || header.columns == 0) return;
  const auto held = [](double v, int count) {
    if (!(v >= 0)) return 0;
    return static_cast<int>(std::min<double>(v, count - 1));
  };
  const double xs = header.xStep, ys = header.yStep;
  const float minX = box.min.x, maxX = box.max.x, minY = box.min.y, maxY = box.max.y;
  indices.firstColumn = held(std::nearbyint((minX - header.xOrigin) / xs), header.columns);
  indices.lastColumn = held(std::nearbyint((maxX - header.xOrigin) / xs), header.columns);
  indices.rowOfMaxY = held(header.rows - std::nearbyint((maxY - header.yOrigin) / ys), header.rows);
  indices.rowOfMinY = held(header.rows - std::nearbyint((minY - header.yOrigin) / ys), header.rows);
}

}  // namespace pelo
