// The vector files in and out: the LG1 export of a million-record path
// file against a plain file copy of it, the DXF import of a 100 MB R12
// drawing into the layers against reading its bytes, and the HP-GL import
// of 50 MB against Debian's hp2xx on the same file.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dxf_import.h"
#include "formats/hpgl_import.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "vector/lg1_file.h"

// POSIX leaves the declaration of environ to the program; Spawn hands it on so that the child sees
// the same environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// ru_maxrss counts kilobytes on Linux, so dividing by 1024 gives megabytes. It is the high-water
// mark of the whole process and never falls, so a benchmark that runs after a hungrier one reports
// the earlier peak.
void PeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A program folder of the benchmark's own, current while it runs.
fs::path Folder() {
  // The static initialiser runs once, on the first call. It changes the working directory for the
  // whole process, and from then on relative file names land here.
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "pelo-bench-vector-files";
    fs::create_directories(d);
    fs::current_path(d);
    pelo::ParImageAllocate();
    return d;
  }();
  return dir;
}

// Runs a program and waits for it; true means it exited by itself with status 0. args must not be
// empty, and args[0] must be a full path, because posix_spawn does not search PATH. The list is
// taken by value so that argv can point into strings that are writable and outlive the call.
bool Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawn returns the error number itself, so zero is success.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Makes the source of both LG1 benchmarks once and reuses it in later runs. After a change to the
// recipe below, the old file has to be deleted by hand or it is still the one measured.
std::string MillionRecords() {
  const std::string name = (Folder() / "million.TMP").string();
  if (!fs::exists(name)) {
    std::vector<pelo::PathRecord> r;
    r.reserve(1'000'000);
    // Twelve leading records of different types and the tool record after them make 13; the loop
    // fills up to 999,999 and the block end completes the million.
    for (std::uint8_t t : {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157})
      r.push_back({t, 1, 0, 0});
    r.push_back({pelo::kPathTool156, 2, 1.5f, 5});
    while (r.size() < 999'999) {
      const std::size_t i = r.size();
      // Record 1050 is a move, 1010 a 3D draw and 1011 a plain draw. The position of 1010 is 10 *
      // 0.125 = 1.25 by 1 * 0.37.
      r.push_back({static_cast<std::uint8_t>(i % 50 ? (i % 10 ? pelo::kPathDraw : pelo::kPathDraw3D)
                                                    : pelo::kPathMove),
                   static_cast<float>(i % 1000) * 0.125f, static_cast<float>(i / 1000) * 0.37f,
                   -1.5f});
    }
    r.push_back({pelo::kPathBlockEnd, 0, 0, 0});
    std::FILE* f = std::fopen(name.c_str(), "wb");
    // The structs go out as they lie in memory, so the layout of PathRecord is the file format.
    std::fwrite(r.data(), sizeof(pelo::PathRecord), r.size(), f);
    std::fclose(f);
  }
  return name;
}

void BM_Lg1ExportMillion(benchmark::State& state) {
  const std::string source = MillionRecords();
  for (auto _ : state) pelo::ExportLg1File(source, (Folder() / "out.LG1").string(), true, true, 1);
  state.SetItemsProcessed(1'000'000 * state.iterations());
  PeakMemory(state);
}
BENCHMARK(BM_Lg1ExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Lg1AnchorFileCopy(benchmark::State& state) {
  const std::string source = MillionRecords();
  for (auto _ : state)
    fs::copy_file(source, Folder() / "copy.LG1", fs::copy_options::overwrite_existing);
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_Lg1AnchorFileCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The drawing of the DXF reader's benchmark, made by ezdxf's r12writer.
std::string LargeDxf() {
  // This file lies outside Folder(), directly in the temporary directory. The size limit is set a
  // little below the 100 MB asked for, so that a drawing cut short is made again.
  fs::path path = fs::temp_directory_path() / "pelo-bench-100mb.dxf";
  if (!fs::exists(path) || fs::file_size(path) < 90'000'000)
    Spawn({"/usr/bin/python3", std::string(PELO_BENCH_DIR) + "make_large_dxf.py", path.string(),
           "100"});
  // The result of Spawn is not used: an empty name, when no file came about, is what tells the
  // callers to skip.
  return fs::exists(path) ? path.string() : std::string();
}

void ClearLayers() {
  for (const auto& e : fs::directory_iterator(Folder()))
    if (e.path().filename().string().rfind("Layer", 0) == 0) fs::remove(e.path());
}

void BM_DxfImport100MB(benchmark::State& state) {
  const std::string dxf = LargeDxf();
  if (dxf.empty()) {
    state.SkipWithError("no python3-ezdxf to make the drawing");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Beside emptying the folder, the first call reaches Folder(), which sets the working
    // directory and allocates the settings image before the import needs them. Deleting is kept
    // out of the measured time.
    ClearLayers();
    state.ResumeTiming();
    pelo::DxfImportFile(dxf, false);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(dxf)) * state.iterations());
  PeakMemory(state);
}
BENCHMARK(BM_DxfImport100MB)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DxfAnchorReadBytes(benchmark::State& state) {
  const std::string dxf = LargeDxf();
  if (dxf.empty()) {
    state.SkipWithError("no drawing");
    return;
  }
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    std::ifstream in(dxf, std::ios::binary);
    std::size_t lines = 0;
    // The last, short read fails but still delivers bytes, hence the test of gcount. With 100,000
    // bytes the reads give 65,536, then 34,464, then 0, which ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount())
      for (std::streamsize i = 0; i < in.gcount(); ++i) lines += buffer[i] == '\n';
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(dxf)) * state.iterations());
}
BENCHMARK(BM_DxfAnchorReadBytes)->Unit(benchmark::kMillisecond)->Iterations(2);

std::string LargeHpgl() {
  const std::string name = (Folder() / "large.plt").string();
  if (!fs::exists(name)) {
    std::string text = "IN;SP1;";
    std::FILE* f = std::fopen(name.c_str(), "wb");
    std::size_t bytes = 0;
    // The size is tested before a line is built, so the file ends with a whole line, slightly past
    // 50,000,000 bytes.
    for (long i = 0; bytes < 50'000'000; ++i) {
      // Round 0 begins PU0,0;PD13,1,26,2 and goes on to 20 pairs, then adds a circle, as rounds
      // divisible by 97 do.
      text = "PU" + std::to_string(i % 40000) + "," + std::to_string((i * 7) % 40000) + ";PD";
      for (int k = 1; k <= 20; ++k)
        text += std::to_string((i + k * 13) % 40000) + "," + std::to_string((i * 3 + k) % 40000) +
                (k < 20 ? "," : ";\n");
      if (i % 97 == 0) text += "CI400;";
      std::fwrite(text.data(), 1, text.size(), f);
      bytes += text.size();
    }
    std::fclose(f);
  }
  return name;
}

void BM_HpglImport50MB(benchmark::State& state) {
  const std::string plt = LargeHpgl();
  for (auto _ : state) {
    state.PauseTiming();
    ClearLayers();
    state.ResumeTiming();
    pelo::ReadHpglFile((Folder() / "Target.TMP").string(), plt);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(plt)) * state.iterations());
  PeakMemory(state);
}
BENCHMARK(BM_HpglImport50MB)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_HpglAnchorHp2xx(benchmark::State& state) {
  const std::string plt = LargeHpgl();
  if (access("/usr/bin/hp2xx", X_OK) != 0) {
    state.SkipWithError("no hp2xx");
    return;
  }
  // The work is the child's: its wall time is the iteration's, and its CPU
  // time (user and system) is reported beside it.
  double childCpu = 0;
  // 2 s and 500,000 µs become 2.5.
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  for (auto _ : state) {
    rusage before{}, after{};
    // RUSAGE_CHILDREN adds up the children already waited for, among them a Python run that made
    // the DXF drawing, so the difference of two readings is needed. The second one must follow the
    // waitpid in Spawn.
    getrusage(RUSAGE_CHILDREN, &before);
    const auto start = std::chrono::steady_clock::now();
    // xfig is a vector output, like the path file of the import; the preview
    // mode would open a window wherever a display is set and wait on it.
    const bool converted =
        Spawn({"/usr/bin/hp2xx", "-q", "-m", "fig", "-f", (Folder() / "anchor.fig").string(), plt});
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    getrusage(RUSAGE_CHILDREN, &after);
    childCpu += seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                seconds(before.ru_stime);
    if (!converted) {
      state.SkipWithError("hp2xx did not convert the file");
      return;
    }
  }
  state.counters["child_cpu_s"] = childCpu / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(plt)) * state.iterations());
}
BENCHMARK(BM_HpglAnchorHp2xx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
