// Tool-centre surface of a relief at 0.05 mm: a 1 mm ball and a 6 mm flat
// end mill, the fast sweep on all cores against the plain one-thread
// reference on the same input. The ball runs on 2000 x 2000 cells; the flat
// mill's reference takes over a minute there, so both sweeps of it compare
// on a 1000 x 500 part, and the fast sweep runs on the whole relief too.
// Each reference reports how many times the fast sweep's wall time it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "reliefmill/tool_centre_surface.h"

namespace {

using namespace pelo;

constexpr int kSize = 2000;
constexpr double kStep = 0.05;
constexpr double kZStep = 0.001;

struct Relief {
  std::vector<std::int16_t> cells, out;
  HeightRows src, dst;
  std::int16_t lowest = 32767;
  Relief(int columns, int rows)
      : cells(static_cast<std::size_t>(columns) * rows), out(cells.size()) {
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        double x = j * kStep, y = i * kStep;
        double h =
            4.0 * std::sin(x * 0.11) * std::cos(y * 0.07) + 2.0 * std::sin((x + y) * 0.9) + 5.0;
        auto raw = static_cast<std::int16_t>(std::lround(h / kZStep));
        cells[static_cast<std::size_t>(i) * columns + j] = raw;
        lowest = std::min(lowest, raw);
      }
    src.rows = dst.rows = rows;
    src.columns = dst.columns = columns;
    for (int i = 0; i < rows; ++i) {
      src.row.push_back(cells.data() + static_cast<std::size_t>(i) * columns);
      dst.row.push_back(out.data() + static_cast<std::size_t>(i) * columns);
    }
  }
};

Relief& Input(bool small) {
  static Relief whole(kSize, kSize), part(kSize / 2, kSize / 4);
  return small ? part : whole;
}

ToolKernel KernelFor(const CutterShape& cutter, const Relief& r) {
  ToolKernel kernel;
  BuildToolKernel(cutter, kStep, kStep, kZStep, r.src.rows, r.src.columns, kernel);
  return kernel;
}

// Wall seconds per iteration of the last fast sweep of each case.
std::map<std::string, double> gFastSeconds;

template <class F>
double WallPerIteration(benchmark::State& state, F&& work) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
         static_cast<double>(state.iterations());
}

const CutterShape kBall1mm{0, 0, 0.5f, 0.5f};
const CutterShape kFlat6mm{3.0f, 0, 0, 3.0f};

void Fast(benchmark::State& state, CutterShape cutter, bool small, const char* name) {
  Relief& r = Input(small);
  ToolKernel kernel = KernelFor(cutter, r);
  gFastSeconds[name] = WallPerIteration(state, [&] {
    SweepToolKernel(2, kernel, r.src, r.dst, r.lowest, 0);
    benchmark::DoNotOptimize(r.out.data());
  });
}

void Reference(benchmark::State& state, CutterShape cutter, bool small, const char* name) {
  Relief& r = Input(small);
  ToolKernel kernel = KernelFor(cutter, r);
  const double seconds = WallPerIteration(state, [&] {
    SweepToolKernelReference(2, kernel, r.src, r.dst, r.lowest);
    benchmark::DoNotOptimize(r.out.data());
  });
  state.counters["times_fast"] = seconds / gFastSeconds[name];
}

BENCHMARK_CAPTURE(Fast, ball_1mm, kBall1mm, false, "ball")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Reference, ball_1mm, kBall1mm, false, "ball")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Fast, flat_6mm, kFlat6mm, false, "flat whole")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Fast, flat_6mm_part, kFlat6mm, true, "flat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Reference, flat_6mm_part, kFlat6mm, true, "flat")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
