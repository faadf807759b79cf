// Reading a million-line DIN/ISO program, against the C library scanning the
// same lines and converting their numbers with strtod as the anchor.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/din_iso_import.h"
#include "platform/general_options.h"
#include "platform/settings_image.h"

namespace {

// Counts the generated motion lines only; four opening lines and the closing M30 come on top.
constexpr int kLines = 1'000'000;

// The program and the work files live in one temporary folder, the current
// folder of the reader.
std::string Program() {
  // The static runs the lambda once per process; later calls just return the name.
  static const std::string name = [] {
    auto dir = std::filesystem::temp_directory_path() / "pelo-bench-nc-import";
    std::filesystem::create_directories(dir);
    // This changes the folder of the whole process, so Program() must run before the relative
    // TARGET.TMP is opened.
    std::filesystem::current_path(dir);
    const std::string file = (dir / "MILLION.NC").string();
    // A file from an earlier run is reused as it is. After a change to the lines generated below,
    // delete it, or the old program is still measured.
    if (!std::filesystem::exists(file)) {
      std::FILE* f = std::fopen(file.c_str(), "wb");
      std::fprintf(f, "%%\nN1 G90 G21\nN2 T1 M6 S12000 F1500\nN3 G0 X0 Y0 Z5\n");
      for (int i = 0; i < kLines; ++i) {
        // For i = 1234 this gives x = 29.25, y = 0.37 and z = -1.52, written as N1238 G1.
        const double x = (i % 1000) * 0.125, y = (i / 1000) * 0.37, z = -1.5 - (i % 7) * 0.01;
        // Tested before the arc case, so a multiple of both 50 and 97, such as 0 or 4850, becomes
        // G0.
        if (i % 50 == 0)
          std::fprintf(f, "N%d G0 X%.3f Y%.3f Z2.000\n", i + 4, x, y);
        else if (i % 97 == 0)
          std::fprintf(f, "N%d G2 X%.3f Y%.3f I0.500 J0.000\n", i + 4, x, y);
        else
          std::fprintf(f, "N%d G1 X%.3f Y%.3f Z%.3f\n", i + 4, x, y, z);
      }
      std::fprintf(f, "M30\n");
      std::fclose(f);
    }
    return file;
  }();
  return name;
}

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(Program())) *
                          state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(kLines) * state.iterations());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kilobytes. It is the peak of the whole process and never falls, so
  // the benchmark that runs second also shows the first one's peak.
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_DinIsoImportMillionLines(benchmark::State& state) {
  const std::string program = Program();
  if (!pelo::ParImageLoaded()) pelo::ParImageAllocate();
  // The record is read, changed and put back so that the other options survive; the import flags
  // themselves are replaced, not combined.
  auto options = pelo::ParGetRecord<pelo::ParGeneralOptions>(pelo::kParGeneralSection);
  options.DinIsoImportFlags = pelo::kDinIsoIjAbsolute;
  pelo::ParPutRecord(pelo::kParGeneralSection, options);
  for (auto _ : state) {
    // Empties the target, so no pass starts with the records of the one before.
    std::FILE* f = std::fopen("TARGET.TMP", "wb");
    std::fclose(f);
    const auto r = pelo::ReadDinIsoProgram(program, "TARGET.TMP");
    benchmark::DoNotOptimize(r.appended);
  }
  Finish(state);
}
BENCHMARK(BM_DinIsoImportMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor: every line read with fgets and each address's number
// converted with strtod, nothing written.
void BM_LineScanAnchor(benchmark::State& state) {
  const std::string program = Program();
  for (auto _ : state) {
    std::FILE* f = std::fopen(program.c_str(), "rb");
    char line[256];
    double sum = 0;
    while (std::fgets(line, sizeof line, f)) {
      // strtod moves p to the first character after the number, and --p cancels the loop's ++p so
      // that this character is looked at too. With no number after a letter, p ends up back on the
      // letter and the scan still advances.
      for (char* p = line; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') sum += std::strtod(p + 1, &p), --p;
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
  Finish(state);
}
BENCHMARK(BM_LineScanAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
