#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/bench_files.h"
#include "platform/quiet_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/path_piece_order.h"

namespace {

using namespace pelo;

// 100 000 short hatch-like pieces scattered over a 1000 x 1000 field, in
// random order, each a move and three draws.
std::vector<PathRecord> ScatteredPieces() {
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> at(0.0f, 1000.0f);
  std::vector<PathRecord> f;
  f.reserve(400000);
  for (int p = 0; p < 100000; ++p) {
    const float x = at(rng), y = at(rng);
    f.push_back(PathRecord{kPathMove, x, y, 0.0f});
    f.push_back(PathRecord{kPathDraw, x + 1.0f, y, 0.0f});
    f.push_back(PathRecord{kPathDraw, x + 1.0f, y + 0.5f, 0.0f});
    f.push_back(PathRecord{kPathDraw, x + 2.0f, y + 0.5f, 0.0f});
  }
  return f;
}

double gPlanCpu = 0;

void BM_PlanPieceOrder100k(benchmark::State& state) {
  const std::vector<PathRecord> f = ScatteredPieces();
  PieceTable table;
  PieceTableInit(table);
  std::int32_t highest = 0;
  PieceTableBuildRecords(f.data(), f.size(), highest, table, 0.7f);
  PathList none;
  std::vector<PieceOrderStep> plan;
  gPlanCpu = pelo::bench::CpuPerIteration(state, [&] {
    plan = PlanPieceOrder(table, highest, none, false, true, true);
    benchmark::DoNotOptimize(plan.data());
  });
  PieceTableFree(table);
  state.SetItemsProcessed(state.iterations() * (highest + 1));
}
BENCHMARK(BM_PlanPieceOrder100k)->Unit(benchmark::kMillisecond);

// The anchor of the plan, the search at its heart done plainly: from the
// first piece, each next piece the unvisited one whose start lies nearest to
// the last one's end, found in a uniform grid of about four starts per cell
// by rings that widen until no nearer start can lie beyond them. (The plan
// also hands over to the first piece left where the nearest one is beyond
// the link tolerance, which the tour does not.)
void BM_PlainNearestNeighbourTourAnchor(benchmark::State& state) {
  const std::vector<PathRecord> f = ScatteredPieces();
  struct Piece {
    float sx, sy, ex, ey;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i + 3 < f.size(); i += 4)
    pieces.push_back({f[i].x, f[i].y, f[i + 3].x, f[i + 3].y});
  const int side = static_cast<int>(std::sqrt(pieces.size() / 4.0));
  const float cell = 1000.0f / static_cast<float>(side);
  auto at = [&](float v) { return std::clamp(static_cast<int>(v / cell), 0, side - 1); };
  double rapid = 0;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::vector<std::vector<std::int32_t>> grid(static_cast<std::size_t>(side) * side);
    for (std::size_t p = 0; p < pieces.size(); ++p)
      grid[static_cast<std::size_t>(at(pieces[p].sy)) * side + at(pieces[p].sx)].push_back(
          static_cast<std::int32_t>(p));
    std::vector<char> done(pieces.size(), 0);
    std::size_t current = 0;
    done[0] = 1;
    rapid = 0;
    for (std::size_t step = 1; step < pieces.size(); ++step) {
      const float x = pieces[current].ex, y = pieces[current].ey;
      const int cx = at(x), cy = at(y);
      double best = 1e300;
      std::int32_t next = -1;
      for (int ring = 0; ring < side; ++ring) {
        // Every start beyond this ring lies at least ring cells away.
        const double reach = (ring - 1) * static_cast<double>(cell);
        if (next >= 0 && reach > 0 && reach * reach > best) break;
        for (int r = cy - ring; r <= cy + ring; ++r)
          for (int c = cx - ring; c <= cx + ring; ++c) {
            if (r < 0 || c < 0 || r >= side || c >= side) continue;
            if (std::max(std::abs(r - cy), std::abs(c - cx)) != ring) continue;
            std::vector<std::int32_t>& in = grid[static_cast<std::size_t>(r) * side + c];
            for (std::size_t k = 0; k < in.size();) {
              const std::int32_t p = in[k];
              if (done[p]) {
                in[k] = in.back();
                in.pop_back();
                continue;
              }
              const double dx = pieces[p].sx - x, dy = pieces[p].sy - y;
              const double d = dx * dx + dy * dy;
              if (d < best) best = d, next = p;
              ++k;
            }
          }
      }
      if (next < 0) break;
      done[static_cast<std::size_t>(next)] = 1;
      rapid += std::sqrt(best);
      current = static_cast<std::size_t>(next);
    }
    benchmark::DoNotOptimize(current);
  });
  benchmark::DoNotOptimize(rapid);
  state.counters["plan_ratio"] = gPlanCpu / cpu;
}
BENCHMARK(BM_PlainNearestNeighbourTourAnchor)->Unit(benchmark::kMillisecond);

// The whole command: read, build, order and write the file.
void BM_OrderPathPieces100k(benchmark::State& state) {
  const std::vector<PathRecord> f = ScatteredPieces();
  test::TempProgramFolder folder;
  PathList list;
  list.records = const_cast<PathRecord*>(f.data());
  list.count = list.capacity = static_cast<std::int32_t>(f.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::int32_t written = 0;
    SavePathListQuiet("SRC.TMP", list, written);
    DeleteFileQuiet("DST.TMP");
    state.ResumeTiming();
    OrderPathPieces("SRC.TMP", "DST.TMP", "", 1.0f, -1, false, true);
  }
}
BENCHMARK(BM_OrderPathPieces100k)->Unit(benchmark::kMillisecond);

}  // namespace
