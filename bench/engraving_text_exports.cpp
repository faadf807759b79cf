// LOG and DATRON export of a million records; the anchor is the C library
// writing lines of the same shape (fprintf), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "formats/datron_mcr.h"
#include "formats/nill_ritz_log.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"

namespace {

std::filesystem::path Dir() {
  return pelo::bench::OutputFolder();
}

// A tool's feeds, then contours of 50 points.
std::string MillionRecords() {
  return pelo::bench::WriteBenchRecords(
      "engraving-million.TMP",
      pelo::bench::MillionContourRecords({{pelo::kPathTool155, 0, 0, 0.5f},
                                          {pelo::kPathTool156, 2, 1.5f, 5},
                                          {pelo::kPathTool157, 12000, 0, 3}}));
}

// The settings image and the source file are made before the loop, so the timing covers the export
// alone.
void BM_LogExportMillion(benchmark::State& state) {
  pelo::ParImageAllocate();
  const std::string source = MillionRecords();
  const std::string out = (Dir() / "million.LOG").string();
  for (auto _ : state) pelo::WriteNillRitzLog(out, source);
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_LogExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DatronExportMillion(benchmark::State& state) {
  pelo::ParImageAllocate();
  const std::string source = MillionRecords();
  const std::string out = (Dir() / "million.MCR").string();
  // The source comes first here and the output second, the reverse of WriteNillRitzLog; both are
  // strings, so the compiler would not notice an exchange.
  for (auto _ : state) pelo::WriteDatronMcr(source, out, true);
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_DatronExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnchorFprintfMillion(benchmark::State& state) {
  const std::string out = (Dir() / "million-anchor.MCR").string();
  for (auto _ : state) {
    // Opening with "wb" empties the file, so every iteration writes the full million lines again,
    // and the fclose inside the loop counts the flush of the last buffered lines.
    std::FILE* f = std::fopen(out.c_str(), "wb");
    for (int i = 0; i < 1'000'000; ++i)
      std::fprintf(f, "Axyz 0,%.3f,%.3f,%.3f,0,0;\r\n", (i % 1000) * 0.125, (i / 1000) * 0.37,
                   -1.5);
    std::fclose(f);
  }
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AnchorFprintfMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
