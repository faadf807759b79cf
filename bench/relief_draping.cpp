// Draping a finishing path onto a 2000 x 2000 tool-centre surface (rows of
// H at 50 % of a 1 mm ball over a 0.5 mm grid: about 4 million samples),
// against the plain bilinear sampling of the same points; then the depth
// layers of the draped path kept in memory, against the file-by-file run
// that reads the draped path again for every band.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/error_state.h"
#include "platform/quiet_files.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_draping.h"
#include "reliefmill/relief_path_builders.h"
#include "tests/support/temp_program_folder.h"

namespace {

using namespace pelo;

// One fixture, built on first use, writes the relief, the row path and the draped path that the
// benchmarks share. The timed runs write under other names, so their inputs stay the same from one
// benchmark to the next. The two layer benchmarks pass the same box, step values and layer count,
// one to a single call and the other through a plan worked off band by band.
constexpr int kSize = 2000;
constexpr float kPitch = 0.5f;
constexpr float kZStep = 0.001f;

struct Fixture {
  test::TempProgramFolder folder;
  ReliefHeader header{};
  ReliefBox box{};
  Fixture() {
    ReliefRaster r;
    ReliefHeaderInit(r.header, kSize, kSize, 0, 0, kPitch, kPitch, kZStep, 0, 0, 0, "Bench");
    AllocReliefRows(r);
    // The extremes start at the opposite ends of the range, so the first cell replaces both. The
    // heights stay between 0 and 12, which is 0 to 12000 raw steps and fits a 16-bit cell.
    int lo = 32767, hi = -32767;
    for (int i = 0; i < kSize; ++i)
      for (int j = 0; j < kSize; ++j) {
        const double x = j * kPitch, y = i * kPitch;
        const double h =
            4 * std::sin(x * 0.011) * std::cos(y * 0.007) + 2 * std::sin((x + y) * 0.09) + 6;
        const int raw = static_cast<int>(std::lround(h / kZStep));
        r.rows[i][j] = static_cast<std::int16_t>(raw);
        lo = std::min(lo, raw);
        hi = std::max(hi, raw);
      }
    // The raw range is known only after the fill. It has to be set before the save and before the
    // header is copied, so that the file, the copy and the extents agree.
    r.header.rawMin = static_cast<std::int16_t>(lo);
    r.header.rawMax = static_cast<std::int16_t>(hi);
    SaveRelief16(r, "SRELAR1.TMR", false);
    header = r.header;
    ReliefHeaderToExtents(header, box);
    // The margin of 0.8 x 0.5 = 0.4 keeps the rows inside the edges of the relief.
    const float m = 0.8f * kPitch;
    LineRowBuilder('H', 'A', "VekAR1.TMP", box.minX + m, box.minY + m, box.maxX - m, box.maxY - m,
                   0.5f, 0);
    float greatest = 0;
    // The layer benchmarks read this draped path, so it is made here, outside their timing.
    DrapePaths("VekAR1.TMP", "VekAR2.TMP", "SRELAR1.TMR", header, 0, kPitch, greatest, 0.01f);
    LayerDepthBox(box);
  }
};

// The local static is built by whichever benchmark calls first, before its timed loop, and keeps
// the folder and its files until the program ends.
Fixture& Input() {
  static Fixture fixture;
  return fixture;
}

void Drape(benchmark::State& state) {
  Fixture& f = Input();
  for (auto _ : state) {
    float greatest = 0;
    // Cleared on every pass so that each draping starts from the same state, whatever the one
    // before left here.
    OperationState = 0;
    DrapePaths("VekAR1.TMP", "VekAR3.BAK", "SRELAR1.TMR", f.header, 0, kPitch, greatest, 0.01f);
    benchmark::DoNotOptimize(greatest);
  }
}

// The samples alone: every row sampled at the grid pitch with no run test
// and nothing written.
void SamplingOnly(benchmark::State& state) {
  Fixture& f = Input();
  for (auto _ : state) {
    ReliefDepthGrid grid;
    LoadReliefDepthGrid("SRELAR1.TMR", false, grid);
    float greatest = 0;
    // The samples are added up and the sum is handed to the benchmark library, so the compiler
    // can't drop the sampling as unused work.
    double sum = 0;
    for (int row = 0; row < kSize; ++row)
      for (int i = 0; i < kSize; ++i)
        sum +=
            SampleReliefDepth(grid, f.box.minX + i * kPitch, f.box.minY + row * kPitch, greatest);
    benchmark::DoNotOptimize(sum);
  }
}

void LayersInMemory(benchmark::State& state) {
  Fixture& f = Input();
  const auto layers = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    CreateEmptyFileQuiet("PLayer0.TMP");
    WriteDepthLayers("VekAR2.TMP", "PLayer0.TMP", f.box, 0.01f, false, 10, layers);
  }
  // The two flags turn the layer count into seconds per layer: 10 layers at 2 seconds an iteration
  // make 5 layers a second, inverted to 0.2.
  state.counters["per_layer"] = benchmark::Counter(
      layers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LayersFileByFile(benchmark::State& state) {
  Fixture& f = Input();
  const auto layers = static_cast<std::int32_t>(state.range(0));
  const DepthLayerPlan plan = PlanDepthLayers(f.box, 0.01f, false, 10, layers);
  for (auto _ : state) {
    // Emptied once per iteration and not per band, because the ramp step sends every band to this
    // one file.
    CreateEmptyFileQuiet("PLayer1.TMP");
    for (int k = 1; k <= plan.count; ++k) {
      // The band goes through VekAR3.TMP, which the ramp step then reads, so the two calls must
      // stay in this order.
      ClipPathToDepthBand("VekAR2.TMP", "VekAR3.TMP", f.box, plan.top(k), plan.bottom(k));
      RampLayerEntries("VekAR3.TMP", "PLayer1.TMP", plan.top(k), plan.bottom(k), plan.rampRun);
    }
  }
  state.counters["per_layer"] = benchmark::Counter(
      layers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(Drape)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SamplingOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LayersInMemory)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LayersFileByFile)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
