#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/bench_files.h"
#include "formats/ascii_path.h"
#include "formats/dxf_reader.h"
#include "platform/path_record.h"

extern char** environ;

namespace {

// The large drawing is made once by ezdxf (Debian's python3-ezdxf) and kept
// in the temporary folder between runs.
std::string LargeDxf() {
  auto path = std::filesystem::temp_directory_path() / "pelo-bench-100mb.dxf";
  if (!std::filesystem::exists(path) || std::filesystem::file_size(path) < 90'000'000) {
    std::string script = std::string(PELO_BENCH_DIR) + "make_large_dxf.py";
    std::string file = path.string();
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), script.data(), file.data(),
                    const_cast<char*>("100"), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return path.string();
}

void BM_ParseDxf100MB(benchmark::State& state) {
  std::string dxf = LargeDxf();
  if (dxf.empty() || !std::filesystem::exists(dxf)) {
    state.SkipWithError("no python3-ezdxf to make the drawing");
    return;
  }
  const auto dir = pelo::bench::OutputFolder();
  auto bytes = std::filesystem::file_size(dxf);
  for (auto _ : state) {
    std::uint8_t flags, result;
    pelo::ParseDxf(dxf, (dir / "VekAR3.TMP").string(), (dir / "VekAR2.TMP").string(),
                   (dir / "Linetype.TMP").string(), flags, result);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ParseDxf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AsciiExportMillion(benchmark::State& state) {
  const auto dir = pelo::bench::OutputFolder();
  const std::string source =
      pelo::bench::WriteBenchRecords("million.TMP", pelo::bench::MillionContourRecords({}, -1.5f));
  for (auto _ : state) pelo::WriteAsciiPathFile(source, (dir / "million.txt").string());
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AsciiExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
