#include <benchmark/benchmark.h>

#include <random>
#include <vector>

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

void BM_PlanPieceOrder100k(benchmark::State& state) {
  const std::vector<PathRecord> f = ScatteredPieces();
  PieceTable table;
  PieceTableInit(table);
  std::int32_t highest = 0;
  PieceTableBuildRecords(f.data(), f.size(), highest, table, 0.7f);
  PathList none;
  for (auto _ : state) {
    auto plan = PlanPieceOrder(table, highest, none, false, true, true);
    benchmark::DoNotOptimize(plan.data());
  }
  PieceTableFree(table);
  state.SetItemsProcessed(state.iterations() * (highest + 1));
}
BENCHMARK(BM_PlanPieceOrder100k)->Unit(benchmark::kMillisecond);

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
