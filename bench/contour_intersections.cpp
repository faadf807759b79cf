#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

void BM_CountIntersections1M(benchmark::State& state) {
  std::vector<PathRecord> f = Circles();
  PathList list;
  list.records = f.data();
  list.count = list.capacity = static_cast<std::int32_t>(f.size());
  std::int32_t crossings = 0;
  for (auto _ : state) {
    IntersectionPoints points;
    std::int32_t doubles = 0;
    bool stopped = false;
    CountIntersectionsInGrid(list, points, false, true, false, doubles, crossings, stopped);
    benchmark::DoNotOptimize(points.count);
  }
  state.counters["crossings"] = crossings;
  state.SetItemsProcessed(state.iterations() * list.count);
}
BENCHMARK(BM_CountIntersections1M)->Unit(benchmark::kMillisecond);

}  // namespace
