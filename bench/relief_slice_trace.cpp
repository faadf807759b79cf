// One level of a 600 x 600 relief (a dome) sliced into the scan raster,
// grown and traced into contours in mode 0, and the plain tracer on a
// 4000 x 3000 raster of 300 discs. The anchor is the plain byte copy of the
// same raster file, the least any tracer of it must read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "relief/relief_header.h"
#include "relief/relief_slice.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/bitmap_tracer.h"
#include "toolpath/relief_slice_trace.h"
#include "vector/scan_raster.h"

namespace {

pelo::test::TempProgramFolder& Folder() {
  static pelo::test::TempProgramFolder folder;
  return folder;
}

pelo::ReliefHeader DomeRelief(const std::string& name) {
  constexpr int n = 600;
  pelo::ReliefHeader header{};
  pelo::ReliefHeaderInit(header, n, n, 0, 10000, 0.1f, 0.1f, 0.001f, 0, 0, 0, "BENCH");
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  std::vector<std::int16_t> row(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const double d = std::hypot(r - 300.0, c - 300.0) / 290.0;
      // A dome with ripples, so a level cuts several rings.
      const double h = d < 1 ? (1 - d * d) * (0.8 + 0.2 * std::cos(d * 40)) : 0;
      row[c] = static_cast<std::int16_t>(h * 10000);
    }
    bytes.append(reinterpret_cast<const char*>(row.data()), row.size() * 2);
  }
  pelo::test::writeFileBytes(name, bytes);
  return header;
}

void WriteDiscRaster() {
  constexpr int w = 4000, h = 3000, bpr = w / 8;
  std::string bytes(static_cast<std::size_t>(bpr) * h, '\0');
  for (int cy = 0; cy < 15; ++cy)
    for (int cx = 0; cx < 20; ++cx) {
      const double x0 = 100 + cx * 195.0, y0 = 100 + cy * 195.0, r = 60 + (cx + cy) % 5 * 6;
      for (int y = static_cast<int>(y0 - r); y <= y0 + r; ++y)
        for (int x = static_cast<int>(x0 - r); x <= x0 + r; ++x)
          if (std::hypot(x - x0, y - y0) <= r) bytes[y * bpr + x / 8] |= char(0x80 >> (x % 8));
    }
  pelo::test::writeFileBytes("DISCS.TMP", bytes);
  pelo::ScanWidth = w;
  pelo::ScanHeight = h;
}

void BM_SliceGrowTraceMode0(benchmark::State& state) {
  Folder();
  const pelo::ReliefHeader header = DomeRelief("RELAR1.TMR");
  pelo::ScanTraceTolerance = 2;
  pelo::ScanTraceMode = 2;
  for (auto _ : state) {
    pelo::ReliefSliceToBitmap("RELAR1.TMR", pelo::kScanFileName, false, 3.0f);
    pelo::ScanBitmapGrow();
    pelo::TraceSliceToContours(header, 0, "VekAR3.TMP", 0, 0);
  }
  state.counters["records"] = static_cast<double>(std::filesystem::file_size("VekAR3.TMP") / 13);
}
BENCHMARK(BM_SliceGrowTraceMode0)->Unit(benchmark::kMillisecond);

void BM_TraceLargeRaster(benchmark::State& state) {
  Folder();
  WriteDiscRaster();
  pelo::ScanTraceTolerance = 1;
  pelo::ScanTraceMode = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file("DISCS.TMP", pelo::kScanFileName,
                               std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    pelo::TraceBitmapOutlines(0, 0, false, 0.1f, 0.1f, 0, 0, "VekAR3.TMP");
  }
  state.counters["records"] = static_cast<double>(std::filesystem::file_size("VekAR3.TMP") / 13);
}
BENCHMARK(BM_TraceLargeRaster)->Unit(benchmark::kMillisecond);

// The anchor: reading the same 1.5 MB raster whole.
void BM_AnchorReadRaster(benchmark::State& state) {
  Folder();
  WriteDiscRaster();
  for (auto _ : state) {
    std::string bytes = pelo::test::readFileBytes("DISCS.TMP");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_AnchorReadRaster)->Unit(benchmark::kMillisecond);

}  // namespace
