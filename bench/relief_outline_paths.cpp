// A 100-level relief layer run over a 600 x 600 reduced relief (a rippled
// dome) in each path mode: offsets, hatch lines and contours only. The
// anchor is slicing the same 100 levels alone, the least any layer run of
// this relief must do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/settings_image.h"
#include "relief/relief_header.h"
#include "relief/relief_slice.h"
#include "reliefmill/relief_outline_paths.h"
#include "tests/support/temp_program_folder.h"
#include "vector/scan_raster.h"
#include "vector/scan_settings.h"

namespace {

constexpr int kLevels = 100;

pelo::test::TempProgramFolder& Folder() {
  static pelo::test::TempProgramFolder folder;
  return folder;
}

pelo::ReliefHeader DomeRelief() {
  constexpr int n = 600;
  pelo::ReliefHeader header{};
  pelo::ReliefHeaderInit(header, n, n, 0, 10000, 0.1f, 0.1f, 0.001f, 0, 0, 0, "BENCH");
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  std::vector<std::int16_t> row(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const double d = std::hypot(r - 300.0, c - 300.0) / 290.0;
      const double h = d < 1 ? (1 - d * d) * (0.8 + 0.2 * std::cos(d * 40)) : 0;
      row[c] = static_cast<std::int16_t>(h * 10000);
    }
    bytes.append(reinterpret_cast<const char*>(row.data()), row.size() * 2);
  }
  pelo::test::writeFileBytes("RELAR1.TMR", bytes);
  return header;
}

void PrepareSettings() {
  if (!pelo::ParImageLoaded()) pelo::ParImageAllocate();
  pelo::ParScanSettings scan{};
  pelo::ScanSettingsDefaults(scan);
  pelo::ParPutRecord(pelo::kParScanSection, scan);
}

pelo::ReliefBox DomeBox() {
  pelo::ReliefBox box{};
  box.flag = 10;
  box.maxX = box.maxY = 59.9f;
  box.maxZ = 10;
  return box;
}

void BM_LayerRun(benchmark::State& state, char mode) {
  Folder();
  PrepareSettings();
  const pelo::ReliefHeader header = DomeRelief();
  const pelo::ReliefOutlineOptions o{"PLayer0.TMP", true, mode, -1, kLevels, 0, 0, 0.5f};
  for (auto _ : state) {
    pelo::test::writeFileBytes("PLayer0.TMP", "");
    pelo::ReliefOutlinePaths(o, header, DomeBox());
  }
  state.counters["levels"] = kLevels;
}
BENCHMARK_CAPTURE(BM_LayerRun, contours, 'S')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LayerRun, hatch, 'N')->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LayerRun, offsets, 'J')->Unit(benchmark::kMillisecond)->Iterations(1);

// The anchor: the 100 slices of the same relief alone.
void BM_AnchorSlices(benchmark::State& state) {
  Folder();
  PrepareSettings();
  DomeRelief();
  for (auto _ : state)
    for (int i = 1; i <= kLevels; ++i)
      pelo::ReliefSliceToBitmap("RELAR1.TMR", pelo::kScanFileName, false, 0.1f * i);
}
BENCHMARK(BM_AnchorSlices)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
