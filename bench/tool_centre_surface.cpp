// Tool-centre surface of a 2000 x 2000 relief at 0.05 mm: a 1 mm ball and a
// 6 mm flat end mill, the fast sweep on all cores against the plain
// one-thread reference on the same input.
#include <benchmark/benchmark.h>

#include <cmath>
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
  Relief() : cells(static_cast<std::size_t>(kSize) * kSize), out(cells.size()) {
    for (int i = 0; i < kSize; ++i)
      for (int j = 0; j < kSize; ++j) {
        double x = j * kStep, y = i * kStep;
        double h =
            4.0 * std::sin(x * 0.11) * std::cos(y * 0.07) + 2.0 * std::sin((x + y) * 0.9) + 5.0;
        auto raw = static_cast<std::int16_t>(std::lround(h / kZStep));
        cells[static_cast<std::size_t>(i) * kSize + j] = raw;
        lowest = std::min(lowest, raw);
      }
    src.rows = dst.rows = kSize;
    src.columns = dst.columns = kSize;
    for (int i = 0; i < kSize; ++i) {
      src.row.push_back(cells.data() + static_cast<std::size_t>(i) * kSize);
      dst.row.push_back(out.data() + static_cast<std::size_t>(i) * kSize);
    }
  }
};

Relief& Input() {
  static Relief relief;
  return relief;
}

ToolKernel KernelFor(const CutterShape& cutter) {
  ToolKernel kernel;
  BuildToolKernel(cutter, kStep, kStep, kZStep, kSize, kSize, kernel);
  return kernel;
}

const CutterShape kBall1mm{0, 0, 0.5f, 0.5f};
const CutterShape kFlat6mm{3.0f, 0, 0, 3.0f};

void Fast(benchmark::State& state, CutterShape cutter) {
  Relief& r = Input();
  ToolKernel kernel = KernelFor(cutter);
  for (auto _ : state) {
    SweepToolKernel(2, kernel, r.src, r.dst, r.lowest, 0);
    benchmark::DoNotOptimize(r.out.data());
  }
}

void Reference(benchmark::State& state, CutterShape cutter) {
  Relief& r = Input();
  ToolKernel kernel = KernelFor(cutter);
  for (auto _ : state) {
    SweepToolKernelReference(2, kernel, r.src, r.dst, r.lowest);
    benchmark::DoNotOptimize(r.out.data());
  }
}

BENCHMARK_CAPTURE(Fast, ball_1mm, kBall1mm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Reference, ball_1mm, kBall1mm)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Fast, flat_6mm, kFlat6mm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Reference, flat_6mm, kFlat6mm)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
