// NCI export of a million records and the NCI import of what it wrote; the
// anchors are the C library writing and parsing the same lines (fprintf,
// fgets and strtod), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "formats/mastercam_nci.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"

namespace {

std::filesystem::path Dir() {
  return pelo::bench::OutputFolder();
}

// A tool header, then contours of 50 points.
std::string MillionRecords() {
  return pelo::bench::WriteBenchRecords(
      "nci-million.TMP", pelo::bench::MillionContourRecords({{pelo::kPathTool155, 0, 0, 0.5f},
                                                             {pelo::kPathTool156, 2, 1.5f, 5},
                                                             {pelo::kPathTool157, 12000, 0, 3}}));
}

void BM_NciExportMillion(benchmark::State& state) {
  pelo::ParImageAllocate();
  const std::string source = MillionRecords();
  // BM_NciImport and BM_AnchorFgetsStrtod look for this very name, so the three must change
  // together.
  const std::string out = (Dir() / "million.NCI").string();
  for (auto _ : state) pelo::WriteNciFile(source, out, pelo::NciEndValues{});
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
// Benchmarks run in the order they are registered, so this one has to stay ahead of the import
// pair that reads its file.
BENCHMARK(BM_NciExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnchorFprintfMillion(benchmark::State& state) {
  // A name of its own keeps the anchor from replacing the million.NCI that the import reads.
  const std::string out = (Dir() / "million-anchor.NCI").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    // One record is two lines. The integer division moves y on after every 1000 records: i = 2500
    // gives x = 500 * 0.125 and y = 2 * 0.37, written as "0 62.500 0.740 -1.500 -1.000".
    for (int i = 0; i < 1'000'000; ++i)
      std::fprintf(f, "1\r\n0 %.3f %.3f %.3f %.3f\r\n", (i % 1000) * 0.125, (i / 1000) * 0.37, -1.5,
                   -1.0);
    // Closing inside the loop puts the flush of the last buffered lines into the measured time.
    std::fclose(f);
  }
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AnchorFprintfMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NciImport(benchmark::State& state) {
  const std::string nci = (Dir() / "million.NCI").string();
  // Checked before file_size, which throws on a missing file. A filtered run without the export
  // then reports an error in place of a time.
  if (!std::filesystem::exists(nci)) {
    state.SkipWithError("run BM_NciExportMillion first");
    return;
  }
  const auto bytes = std::filesystem::file_size(nci);
  const std::string work = (Dir() / "nci-import.TMP").string();
  for (auto _ : state) pelo::ReadNciFile(nci, work, pelo::kNciImport3D);
  // Counted in bytes of the NCI file, as in the anchor, so the two rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_NciImport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnchorFgetsStrtod(benchmark::State& state) {
  const std::string nci = (Dir() / "million.NCI").string();
  if (!std::filesystem::exists(nci)) {
    state.SkipWithError("run BM_NciExportMillion first");
    return;
  }
  const auto bytes = std::filesystem::file_size(nci);
  for (auto _ : state) {
    // Keeps the sum alive, so the compiler cannot drop the parsing as unused work.
    benchmark::DoNotOptimize(pelo::bench::SumNumbersByFgetsStrtod(nci));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_AnchorFgetsStrtod)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
