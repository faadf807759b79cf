// The statistics of a one-million-record path file for the position menu,
// against a plain fread of the same file as the anchor, and one stepper
// change on those statistics.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "formats/path_start.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace {

// One generated record list feeds three independent benchmarks. Two of them write it to a
// temporary folder before timing starts, then time a bare read of the file and the statistics pass
// over it. The third stays in memory, collects the statistics once and times only the position
// updates.
constexpr int kRecords = 1000000;

// Pieces of a move and nine draws in tool blocks of 100,000 records.
std::vector<pelo::PathRecord> BenchPath() {
  std::vector<pelo::PathRecord> r;
  r.reserve(kRecords);
  while (r.size() < kRecords) {
    if (r.size() % 100000 == 0)
      for (std::uint8_t t : {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157})
        r.push_back({t, 0, 0, 0});
    // The height follows the record count: the first piece comes after 12 records and lies at 12,
    // the next at 22.
    const float y = float(r.size() % 1000);
    r.push_back({pelo::kPathMove, 0, y, 0});
    for (int i = 1; i <= 9; ++i) r.push_back({pelo::kPathDraw, float(i), y, 0});
    // A piece adds ten records, so a remainder below 10 means it has just reached or crossed a
    // multiple of 100,000, as from 99,992 to 100,002.
    if (r.size() % 100000 < 10) r.push_back({pelo::kPathBlockEnd, 0, 0, 0});
  }
  // The loop overshoots to 1,000,002 records; the cut drops the last draw and block end to give
  // the exact count.
  r.resize(kRecords);
  return r;
}

void BM_ReadFileAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::test::WritePathRecords("Bench.TMP", BenchPath());
  std::vector<pelo::PathRecord> buffer(kRecords);
  for (auto _ : state) {
    std::FILE* f = std::fopen("Bench.TMP", "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 13, kRecords, f));
    std::fclose(f);
  }
}
BENCHMARK(BM_ReadFileAnchor)->Unit(benchmark::kMillisecond);

void BM_CollectPathStats(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::test::WritePathRecords("Bench.TMP", BenchPath());
  std::vector<pelo::PathRecord> records;
  pelo::PathStats stats;
  for (auto _ : state) {
    pelo::CollectPathStats("Bench.TMP", records, stats);
    benchmark::DoNotOptimize(stats.totalLength);
  }
}
BENCHMARK(BM_CollectPathStats)->Unit(benchmark::kMillisecond);

void BM_StepperChange(benchmark::State& state) {
  const auto records = BenchPath();
  pelo::PathStats stats;
  pelo::CollectPathStats(records, stats);
  pelo::PathStart start;
  float d = 0;
  for (auto _ : state) {
    // Restarting at 0 before a step would pass the total length keeps the requested distance on
    // the path.
    d = d + 977.5f > stats.totalLength ? 0 : d + 977.5f;
    start.distance = d;
    pelo::SyncStartPosition(records, stats, pelo::kStartByDistance, start);
    // The remainder wraps the piece number below the piece count, which must not be zero here.
    start.piece = (start.piece + 5000) % stats.pieceCount;
    pelo::SyncStartPosition(records, stats, pelo::kStartByPiece, start);
    benchmark::DoNotOptimize(start.position);
  }
}
BENCHMARK(BM_StepperChange)->Unit(benchmark::kMicrosecond);

}  // namespace
