// Writing a 4000 x 3000 relief as a packed file and reading it back, beside
// the plain byte copy of the same relief (its .HRL form) as the anchor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "relief/packed_relief.h"
#include "relief/relief_header.h"
#include "relief/relief_work_files.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own with a relief of gentle slopes and flat areas, as a
// picture import gives them.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / "pelo-bench-packed";
    fs::create_directories(dir);
    fs::current_path(dir);
    pelo::ReliefHeader h{};
    pelo::ReliefHeaderInit(h, 3000, 4000, 0, 30000, 0.05f, 0.05f, 0.001f, 0, 0, 0, "BENCH");
    std::ofstream out("RELIEF.HRL", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    std::vector<std::int16_t> row(4000);
    for (int r = 0; r < 3000; ++r) {
      for (int c = 0; c < 4000; ++c) {
        const double v = 15000 + 9000 * std::sin(c / 300.0) * std::cos(r / 250.0);
        row[c] = static_cast<std::int16_t>(c % 1000 < 200 ? 100 : v);
      }
      out.write(reinterpret_cast<const char*>(row.data()), row.size() * 2);
    }
    return dir;
  }();
  return folder;
}

void BM_WritePacked(benchmark::State& state) {
  Folder();
  for (auto _ : state) benchmark::DoNotOptimize(pelo::WritePackedRelief("RELIEF.HRL", "OUT.HRP"));
}

void BM_ReadPacked(benchmark::State& state) {
  Folder();
  pelo::WritePackedRelief("RELIEF.HRL", "IN.HRP");
  for (auto _ : state) benchmark::DoNotOptimize(pelo::ReadPackedRelief("IN.HRP", "BACK.HRL"));
}

void BM_CopyPlain(benchmark::State& state) {
  Folder();
  for (auto _ : state) benchmark::DoNotOptimize(pelo::CopyFileBlocks("RELIEF.HRL", "COPY.HRL"));
}

}  // namespace

BENCHMARK(BM_WritePacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPlain)->Unit(benchmark::kMillisecond);
