// Drawing a path file of one million segments into the view of a headless
// 1280 by 1024 screen, on the polyline path and on the record-by-record
// path with clipping in world coordinates, against the plain drawing of the
// same file into a pixel buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/drawing.h"
#include "platform/path_drawing.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr int kSegments = 1000000;

// Contours of 200 segments each on circles around the sheet's middle, so
// that the segments are a few pixels long like those of real drawings.
std::string SpiralFile() {
  std::vector<pelo::PathRecord> records;
  records.reserve(kSegments + kSegments / 200 + 1);
  int segments = 0;
  for (int contour = 0; segments < kSegments; ++contour) {
    const double r = 5 + (contour % 450) * 0.1;
    auto point = [&](int k) {
      const double a = k * 2 * std::numbers::pi / 200;
      return std::pair{static_cast<float>(50 + r * std::cos(a)),
                       static_cast<float>(50 + r * std::sin(a))};
    };
    const auto [x0, y0] = point(0);
    records.push_back({pelo::kPathMove, x0, y0, 0});
    for (int k = 1; k <= 200 && segments < kSegments; ++k, ++segments) {
      const auto [x, y] = point(k);
      records.push_back({pelo::kPathDraw, x, y, 0});
    }
  }
  std::string bytes(records.size() * sizeof(pelo::PathRecord), '\0');
  std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

// CPU seconds per drawing of the two paths, for the anchor's ratios.
double gPolylineCpu = 0, gRecordCpu = 0;

void SetUpView() {
  pelo::test::writeFileBytes("Bench.TMP", SpiralFile());
  pelo::ViewRect = {1, 35, 65, 1103, 1023};
  pelo::WorkArea = {{0, 0, 0}, {0, 100, 100}};
  pelo::SetWorldWindow(pelo::PathBounds2D{{0, 0, 0}, {0, 100, 100}});
}

double DrawFile(benchmark::State& state, int flags) {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen(1280, 1024);
  SetUpView();
  const double cpu = pelo::bench::CpuPerIteration(
      state, [&] { pelo::DrawPathFile("Bench.TMP", pelo::kRopCopyPen, 12, flags); });
  state.SetItemsProcessed(state.iterations() * kSegments);
  return cpu;
}

void BM_DrawPathFilePolylines(benchmark::State& state) {
  gPolylineCpu = DrawFile(state, 0);
}
BENCHMARK(BM_DrawPathFilePolylines)->Unit(benchmark::kMillisecond);

// Flag 1 has no effect of its own but rules out the polyline path.
void BM_DrawPathFileRecordByRecord(benchmark::State& state) {
  gRecordCpu = DrawFile(state, 1);
}
BENCHMARK(BM_DrawPathFileRecordByRecord)->Unit(benchmark::kMillisecond);

void BM_PlainDrawOfTheSameFile(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  SetUpView();
  pelo::bench::PlainCanvas canvas;
  canvas.minX = pelo::WorldMinX, canvas.minY = pelo::WorldMinY;
  canvas.scaleX = pelo::ScaleX, canvas.scaleY = pelo::ScaleY;
  canvas.left = pelo::ViewRect.left, canvas.bottom = pelo::ViewRect.bottom;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    canvas.drawFile("Bench.TMP", 0xFF0000);
    benchmark::DoNotOptimize(canvas.pixels.data());
  });
  state.counters["polyline_ratio"] = gPolylineCpu / cpu;
  state.counters["record_ratio"] = gRecordCpu / cpu;
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_PlainDrawOfTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
