// EPS export of a million records and the EPS import of what it wrote; the
// anchors are the C library writing and parsing the same lines (fprintf,
// fgets and strtod), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "formats/eps_import.h"
#include "formats/eps_writer.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"

namespace {

// The export benchmark leaves million.EPS in the output folder, and both reading benchmarks take
// that file as input, so the export has to come first; without the file they skip with an error.
// Writing is rated in records and reading in bytes, so each benchmark can be set directly beside
// its anchor.
std::filesystem::path Dir() {
  return pelo::bench::OutputFolder();
}

// Contours of 50 points.
std::string MillionRecords() {
  return pelo::bench::WriteBenchRecords("eps-million.TMP", pelo::bench::MillionContourRecords({}));
}

// The records are written before the loop, so only the export itself is timed.
void BM_EpsExportMillion(benchmark::State& state) {
  pelo::ParImageAllocate();
  const std::string source = MillionRecords();
  const std::string out = (Dir() / "million.EPS").string();
  for (auto _ : state) pelo::WriteEpsFile(source, out, pelo::kEpsStroked);
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_EpsExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnchorEpsFprintfMillion(benchmark::State& state) {
  const std::string out = (Dir() / "million-anchor.EPS").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    // Millimetres become points through 72 / 25.4, and the integer division starts a new row every
    // 1000 points. For i = 1500 the line is 177.165 1.049 L.
    for (int i = 0; i < 1'000'000; ++i)
      std::fprintf(f, "%.3f %.3f L\r\n", (i % 1000) * 0.125 * 72 / 25.4,
                   (i / 1000) * 0.37 * 72 / 25.4);
    // Closing inside the timed loop makes the flush of the last buffered lines count as part of
    // the writing.
    std::fclose(f);
  }
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AnchorEpsFprintfMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EpsImport(benchmark::State& state) {
  const std::string eps = (Dir() / "million.EPS").string();
  if (!std::filesystem::exists(eps)) {
    state.SkipWithError("run BM_EpsExportMillion first");
    return;
  }
  const auto bytes = std::filesystem::file_size(eps);
  const std::string work = (Dir() / "eps-import.TMP").string();
  // The reader's scratch file for long paths goes to the current folder.
  std::filesystem::current_path(Dir());
  for (auto _ : state) {
    // Opening for writing creates the work file or cuts it to zero length, so every iteration
    // starts from an empty one.
    std::fclose(std::fopen(work.c_str(), "wb"));
    pelo::ReadPostScriptPaths(eps, work, 10);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_EpsImport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnchorEpsFgetsStrtod(benchmark::State& state) {
  const std::string eps = (Dir() / "million.EPS").string();
  if (!std::filesystem::exists(eps)) {
    state.SkipWithError("run BM_EpsExportMillion first");
    return;
  }
  const auto bytes = std::filesystem::file_size(eps);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pelo::bench::SumNumbersByFgetsStrtod(eps));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_AnchorEpsFgetsStrtod)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
