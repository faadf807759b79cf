#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/bench_files.h"
#include "toolpath/contour_intersections.h"

namespace {

using namespace pelo;

// 1 000 000 records: 10 000 closed circles of 100 records on a 10 mm
// pitch, every tenth one wide enough to cross its right-hand neighbour.
std::vector<PathRecord> Circles() {
  std::vector<PathRecord> f;
  f.reserve(1000000);
  for (int row = 0; row < 100; ++row)
    for (int col = 0; col < 100; ++col) {
      const double cx = col * 10.0, cy = row * 10.0;
      const double r = (row * 100 + col) % 10 == 0 ? 5.5 : 4.0;
      for (int k = 0; k < 100; ++k) {
        const double a = 6.283185307179586 * (k % 99) / 99;
        f.push_back(PathRecord{k == 0 ? kPathMove : kPathDraw,
                               static_cast<float>(cx + r * std::cos(a)),
                               static_cast<float>(cy + r * std::sin(a)), 0.0f});
      }
    }
  return f;
}

double gCountCpu = 0;

void BM_CountIntersections1M(benchmark::State& state) {
  std::vector<PathRecord> f = Circles();
  PathList list;
  list.records = f.data();
  list.count = list.capacity = static_cast<std::int32_t>(f.size());
  std::int32_t crossings = 0;
  gCountCpu = pelo::bench::CpuPerIteration(state, [&] {
    IntersectionPoints points;
    std::int32_t doubles = 0;
    bool stopped = false;
    CountIntersectionsInGrid(list, points, false, true, false, doubles, crossings, stopped);
    benchmark::DoNotOptimize(points.count);
  });
  state.counters["crossings"] = crossings;
  state.SetItemsProcessed(state.iterations() * list.count);
}
BENCHMARK(BM_CountIntersections1M)->Unit(benchmark::kMillisecond);

// The anchor: a plain uniform grid of about 80 segments per cell; each
// segment goes into every cell its box touches, every pair of a cell that
// is not two neighbours of one contour is tested, and a crossing counts in
// the first cell the two boxes share, so that none counts twice. Crossings
// through a record itself are left out.
void BM_PlainGridCrossingsAnchor(benchmark::State& state) {
  const std::vector<PathRecord> f = Circles();
  struct Segment {
    float x0, y0, x1, y1;
    std::int32_t index;
    int row0 = 0, column0 = 0;  // the first cell of its box
  };
  std::vector<Segment> segments;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (f[i].type != kPathDraw) continue;
    segments.push_back({f[i - 1].x, f[i - 1].y, f[i].x, f[i].y, static_cast<std::int32_t>(i)});
    minX = std::min({minX, f[i].x, f[i - 1].x}), maxX = std::max({maxX, f[i].x, f[i - 1].x});
    minY = std::min({minY, f[i].y, f[i - 1].y}), maxY = std::max({maxY, f[i].y, f[i - 1].y});
  }
  const int side = std::max(1, static_cast<int>(std::sqrt(segments.size() / 80.0)));
  const double cellW = (maxX - minX) / side + 1e-9, cellH = (maxY - minY) / side + 1e-9;
  std::int64_t crossings = 0;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::vector<std::vector<std::int32_t>> cells(static_cast<std::size_t>(side) * side);
    auto column = [&](double x) {
      return std::clamp(static_cast<int>((x - minX) / cellW), 0, side - 1);
    };
    auto row = [&](double y) {
      return std::clamp(static_cast<int>((y - minY) / cellH), 0, side - 1);
    };
    for (std::size_t s = 0; s < segments.size(); ++s) {
      Segment& g = segments[s];
      g.row0 = row(std::min(g.y0, g.y1));
      g.column0 = column(std::min(g.x0, g.x1));
      for (int r = row(std::min(g.y0, g.y1)); r <= row(std::max(g.y0, g.y1)); ++r)
        for (int c = column(std::min(g.x0, g.x1)); c <= column(std::max(g.x0, g.x1)); ++c)
          cells[static_cast<std::size_t>(r) * side + c].push_back(static_cast<std::int32_t>(s));
    }
    crossings = 0;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      const std::vector<std::int32_t>& in = cells[cell];
      for (std::size_t a = 0; a < in.size(); ++a)
        for (std::size_t b = a + 1; b < in.size(); ++b) {
          const Segment& p = segments[in[a]];
          const Segment& q = segments[in[b]];
          if (std::abs(p.index - q.index) <= 1) continue;
          const double rx = p.x1 - p.x0, ry = p.y1 - p.y0, sx = q.x1 - q.x0, sy = q.y1 - q.y0;
          const double d = rx * sy - ry * sx;
          if (d == 0) continue;
          const double t = ((q.x0 - p.x0) * sy - (q.y0 - p.y0) * sx) / d;
          const double u = ((q.x0 - p.x0) * ry - (q.y0 - p.y0) * rx) / d;
          if (t <= 0 || t >= 1 || u <= 0 || u >= 1) continue;
          const auto first = static_cast<std::size_t>(std::max(p.row0, q.row0)) * side +
                             std::max(p.column0, q.column0);
          if (first == cell) ++crossings;
        }
    }
    benchmark::DoNotOptimize(crossings);
  });
  state.counters["crossings"] = static_cast<double>(crossings);
  state.counters["count_ratio"] = gCountCpu / cpu;
}
BENCHMARK(BM_PlainGridCrossingsAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
