// NCI export of a million records and the NCI import of what it wrote; the
// anchors are the C library writing and parsing the same lines (fprintf,
// fgets and strtod), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/mastercam_nci.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"

namespace {

std::filesystem::path Dir() {
  auto dir = std::filesystem::temp_directory_path() / "pelo-bench-out";
  std::filesystem::create_directories(dir);
  return dir;
}

// A tool header, then contours of 50 points.
std::string MillionRecords() {
  const std::string source = (Dir() / "nci-million.TMP").string();
  std::vector<pelo::PathRecord> records(1'000'000);
  records[0] = {pelo::kPathTool155, 0, 0, 0.5f};
  records[1] = {pelo::kPathTool156, 2, 1.5f, 5};
  records[2] = {pelo::kPathTool157, 12000, 0, 3};
  for (std::size_t i = 3; i < records.size(); ++i)
    records[i] = {static_cast<std::uint8_t>(i % 50 ? pelo::kPathDraw : pelo::kPathMove),
                  static_cast<float>(i % 1000) * 0.125f, static_cast<float>(i / 1000) * 0.37f, 0};
  std::FILE* f = std::fopen(source.c_str(), "wb");
  std::fwrite(records.data(), sizeof(pelo::PathRecord), records.size(), f);
  std::fclose(f);
  return source;
}

void BM_NciExportMillion(benchmark::State& state) {
  pelo::ParImageAllocate();
  const std::string source = MillionRecords();
  const std::string out = (Dir() / "million.NCI").string();
  for (auto _ : state) pelo::WriteNciFile(source, out, pelo::NciEndValues{});
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_NciExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnchorFprintfMillion(benchmark::State& state) {
  const std::string out = (Dir() / "million-anchor.NCI").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    for (int i = 0; i < 1'000'000; ++i)
      std::fprintf(f, "1\r\n0 %.3f %.3f %.3f %.3f\r\n", (i % 1000) * 0.125, (i / 1000) * 0.37, -1.5,
                   -1.0);
    std::fclose(f);
  }
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AnchorFprintfMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NciImport(benchmark::State& state) {
  const std::string nci = (Dir() / "million.NCI").string();
  if (!std::filesystem::exists(nci)) {
    state.SkipWithError("run BM_NciExportMillion first");
    return;
  }
  const auto bytes = std::filesystem::file_size(nci);
  const std::string work = (Dir() / "nci-import.TMP").string();
  for (auto _ : state) pelo::ReadNciFile(nci, work, pelo::kNciImport3D);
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
    std::FILE* f = std::fopen(nci.c_str(), "rb");
    char line[256];
    double sum = 0;
    while (std::fgets(line, sizeof line, f)) {
      char* p = line;
      for (char* end = nullptr;; p = end) {
        const double v = std::strtod(p, &end);
        if (end == p) break;
        sum += v;
      }
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_AnchorFgetsStrtod)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
