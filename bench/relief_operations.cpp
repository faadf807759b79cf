// Whole-relief operations on a relief of 4000 x 3000 cells, the size of a
// large picture import.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "relief/relief_filters.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_parallel.h"
#include "relief/relief_raster.h"
#include "relief/relief_slot_state.h"

namespace {

using pelo::ReliefRaster;

// The source relief is built once and never changed; a shared runner gives the operation under
// test a fresh copy for every iteration, since the operations work in place and would otherwise
// start from their own last result. The benchmark argument reaches them through a global worker
// count.
const ReliefRaster& LargeRelief() {
  static const ReliefRaster relief = [] {
    ReliefRaster r;
    pelo::ReliefHeaderInit(r.header, 3000, 4000, 0, 30000, 0.05f, 0.05f, 0.001f, 0, 0, 0, "BENCH");
    pelo::AllocReliefRows(r);
    // The fixed seed gives the same cells in every run, so timings can be compared.
    std::mt19937 random(1);
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      for (std::size_t j = 0; j < r.rows[i].size(); ++j) {
        // The largest value is 29999 + 63 = 30062, which fits 16 bits. Row 10, column 20 gets 70 +
        // 60 = 130 plus 0 to 63 of noise.
        r.rows[i][j] = static_cast<std::int16_t>((i * 7 + j * 3) % 30000 + random() % 64);
      }
    }
    return r;
  }();
  return relief;
}

template <typename Operation>
void RunOnCopy(benchmark::State& state, Operation operation) {
  pelo::ReliefWorkerThreads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ReliefRaster relief = LargeRelief();
    state.ResumeTiming();
    operation(relief);
    benchmark::DoNotOptimize(relief.rows.data());
  }
  // 3000 x 4000 cells per iteration, so the rate reads as cells per second.
  state.SetItemsProcessed(state.iterations() * 12000000);
  // Set back to 0 so the thread count of this benchmark doesn't carry over to later code.
  pelo::ReliefWorkerThreads = 0;
}

void BM_Smooth5(benchmark::State& s) {
  RunOnCopy(s, [](ReliefRaster& r) { pelo::ReliefSmoothMemory(r, 5); });
}
void BM_Smooth7(benchmark::State& s) {
  RunOnCopy(s, [](ReliefRaster& r) { pelo::ReliefSmoothMemory(r, 7); });
}
void BM_MirrorX(benchmark::State& s) {
  RunOnCopy(s, pelo::ReliefMirrorX);
}
void BM_MirrorY(benchmark::State& s) {
  RunOnCopy(s, pelo::ReliefMirrorY);
}
void BM_InvertZ(benchmark::State& s) {
  RunOnCopy(s, pelo::ReliefInvertZ);
}
void BM_Rotate(benchmark::State& s) {
  RunOnCopy(s, [](ReliefRaster& r) { pelo::ReliefRotate(r, true); });
}
void BM_Resample(benchmark::State& s) {
  RunOnCopy(s, [](ReliefRaster& r) { pelo::ReliefResample(r, 0.5f); });
}

// Argument: worker threads; 1 is the one-thread reference, 0 every core.
// Five runs each: the copy made before every run is not timed but takes
// longer than the mirrors themselves.
#define RELIEF_BENCH(fn) \
  BENCHMARK(fn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)
// Wall time is used because the library's default CPU time covers the main thread alone and would
// miss the work of other threads.
RELIEF_BENCH(BM_Smooth5);
RELIEF_BENCH(BM_Smooth7);
RELIEF_BENCH(BM_MirrorX);
RELIEF_BENCH(BM_MirrorY);
RELIEF_BENCH(BM_InvertZ);
RELIEF_BENCH(BM_Rotate);
RELIEF_BENCH(BM_Resample);

}  // namespace
