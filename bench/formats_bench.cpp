#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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

// CPU seconds per iteration of the benchmarks, for their anchors.
double gParseCpu = 0, gAsciiCpu = 0;

void BM_ParseDxf100MB(benchmark::State& state) {
  std::string dxf = LargeDxf();
  if (dxf.empty() || !std::filesystem::exists(dxf)) {
    state.SkipWithError("no python3-ezdxf to make the drawing");
    return;
  }
  const auto dir = pelo::bench::OutputFolder();
  auto bytes = std::filesystem::file_size(dxf);
  gParseCpu = pelo::bench::CpuPerIteration(state, [&] {
    std::uint8_t flags, result;
    pelo::ParseDxf(dxf, (dir / "VekAR3.TMP").string(), (dir / "VekAR2.TMP").string(),
                   (dir / "Linetype.TMP").string(), flags, result);
    benchmark::DoNotOptimize(result);
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ParseDxf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor of the parser: every group of the same drawing read as its two
// lines by fgets, the code by strtol and every value of a number group (10
// to 59) by strtod, and the path records the parser wrote written again
// from memory: the least any DXF reader does.
void BM_PlainDxfGroupReaderAnchor(benchmark::State& state) {
  const std::string dxf = LargeDxf();
  if (dxf.empty() || !std::filesystem::exists(dxf)) {
    state.SkipWithError("no python3-ezdxf to make the drawing");
    return;
  }
  const auto dir = pelo::bench::OutputFolder();
  std::vector<char> written(std::filesystem::exists(dir / "VekAR3.TMP")
                                ? std::filesystem::file_size(dir / "VekAR3.TMP")
                                : 0);
  double sum = 0;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::FILE* f = std::fopen(dxf.c_str(), "rb");
    char code[256], value[4096];
    while (std::fgets(code, sizeof code, f) && std::fgets(value, sizeof value, f)) {
      const long group = std::strtol(code, nullptr, 10);
      if (group >= 10 && group <= 59) sum += std::strtod(value, nullptr);
    }
    std::fclose(f);
    std::FILE* out = std::fopen((dir / "plain.TMP").c_str(), "wb");
    std::fwrite(written.data(), 1, written.size(), out);
    std::fclose(out);
    benchmark::DoNotOptimize(sum);
  });
  state.counters["parse_ratio"] = gParseCpu / cpu;
}
BENCHMARK(BM_PlainDxfGroupReaderAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AsciiExportMillion(benchmark::State& state) {
  const auto dir = pelo::bench::OutputFolder();
  const std::string source =
      pelo::bench::WriteBenchRecords("million.TMP", pelo::bench::MillionContourRecords({}, -1.5f));
  gAsciiCpu = pelo::bench::CpuPerIteration(
      state, [&] { pelo::WriteAsciiPathFile(source, (dir / "million.txt").string()); });
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AsciiExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Thousandths, trailing zeros and a bare point dropped, for the magnitudes
// of the benchmark's records (below ten characters).
char* PlainThousandths(char* p, double v) {
  const auto t = static_cast<long long>(std::nearbyint(v * 1000.0));
  const unsigned long long u = t < 0 ? static_cast<unsigned long long>(-t) : t;
  if (t < 0) *p++ = '-';
  p = std::to_chars(p, p + 24, u / 1000).ptr;
  unsigned frac = static_cast<unsigned>(u % 1000);
  if (frac == 0) return p;
  *p++ = '.';
  for (int digit = 100; frac != 0; digit /= 10) {
    *p++ = static_cast<char>('0' + frac / digit);
    frac %= digit;
  }
  return p;
}

// The anchor of the text export: the same records read with fread and the
// identical lines ("PA x y z" for a move, "PE" for a draw) written with
// to_chars into one buffer.
void BM_AsciiPlainWriterAnchor(benchmark::State& state) {
  const auto dir = pelo::bench::OutputFolder();
  const std::string source = (dir / "million.TMP").string();
  const std::string plain = (dir / "million-plain.txt").string();
  std::vector<char> buffer(1 << 16);
  std::vector<pelo::PathRecord> block(5000);
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    std::FILE* out = std::fopen(plain.c_str(), "wb");
    char* p = buffer.data();
    for (std::size_t got; (got = std::fread(block.data(), sizeof(pelo::PathRecord), 5000, in)) > 0;)
      for (std::size_t i = 0; i < got; ++i) {
        const pelo::PathRecord& r = block[i];
        *p++ = 'P';
        *p++ = r.type == pelo::kPathMove ? 'A' : 'E';
        *p++ = ' ';
        p = PlainThousandths(p, r.x);
        *p++ = ' ';
        p = PlainThousandths(p, r.y);
        *p++ = ' ';
        p = PlainThousandths(p, r.z);
        *p++ = '\r';
        *p++ = '\n';
        if (p - buffer.data() > static_cast<std::ptrdiff_t>(buffer.size()) - 128) {
          std::fwrite(buffer.data(), 1, static_cast<std::size_t>(p - buffer.data()), out);
          p = buffer.data();
        }
      }
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(p - buffer.data()), out);
    std::fclose(in);
    std::fclose(out);
  });
  state.counters["writer_ratio"] = gAsciiCpu / cpu;
  state.counters["identical"] =
      pelo::bench::SameFileBytes(plain, (dir / "million.txt").string()) ? 1 : 0;
}
BENCHMARK(BM_AsciiPlainWriterAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
