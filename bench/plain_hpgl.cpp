// The plain HP-GL export of a million records against a plain writer of the
// identical bytes: the same records read whole, each line formatted with
// std::to_chars into one buffer and written with fwrite. The anchor checks
// that its file equals the export's and reports the export's CPU time as a
// multiple of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "formats/plain_hpgl.h"
#include "nc/plotter_output.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace {

// Both benchmarks work on the same million records and share this global: the export stores its
// CPU time per iteration here and leaves million.plt behind, and the anchor then compares
// plain.plt with that file and divides the stored time by its own. The export is registered first
// because the anchor needs both results. Run alone, the anchor reports a ratio of 0.
double gExportCpu = 0;

// Makes the output folder current, so the relative names used by both benchmarks land there.
// Defaults are filled in only when no settings image is loaded yet, which keeps settings already
// in memory.
std::string MillionRecords() {
  std::filesystem::current_path(pelo::bench::OutputFolder());
  if (!pelo::ParImageLoaded()) {
    pelo::ParImageAllocate();
    pelo::ParDefaults();
  }
  return pelo::bench::WriteBenchRecords("hpgl-million.TMP", pelo::bench::MillionContourRecords({}));
}

void BM_PlainHpglExportMillion(benchmark::State& state) {
  const std::string source = MillionRecords();
  gExportCpu =
      pelo::bench::CpuPerIteration(state, [&] { pelo::WritePlainHpgl(source, "million.plt"); });
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("million.plt"));
}
BENCHMARK(BM_PlainHpglExportMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

// Rounds to whole units and limits them to plus or minus 1000000, which fits 32 bits and takes at
// most 8 characters. NaN is caught first because the clamp would let it through to an undefined
// integer conversion.
std::int32_t Units(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), -1e6, 1e6));
}

void BM_PlainHpglPlainAnchor(benchmark::State& state) {
  const std::string source = MillionRecords();
  const auto settings = pelo::ParGetRecord<pelo::ParPlotter>(pelo::kParPlotterSection);
  // A resolution of zero or less falls back to 0.025, which keeps the divisions below away from
  // zero.
  const double res = settings.Resolution > 0 ? settings.Resolution : 0.025f;
  const char sep = static_cast<char>(settings.Separator);
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<pelo::PathRecord> records(bytes.size() / sizeof(pelo::PathRecord));
    std::memcpy(records.data(), bytes.data(), records.size() * sizeof(pelo::PathRecord));
    // The longest point line takes 22 bytes: 2 for the command, 8 for each number, 1 separator and
    // 3 for the ending. With 40 per record and 64 for the opening, pen and closing lines, the
    // unchecked copies stay inside the buffer.
    std::vector<char> out(40 * records.size() + 64);
    char* p = out.data();
    const auto line = [&](const char* text) { p = std::copy(text, text + std::strlen(text), p); };
    const auto point = [&](const char* op, float x, float y) {
      *p++ = op[0];
      *p++ = op[1];
      p = std::to_chars(p, out.data() + out.size(), Units(double(x) / res + settings.OffsetX)).ptr;
      *p++ = sep;
      p = std::to_chars(p, out.data() + out.size(), Units(double(y) / res + settings.OffsetY)).ptr;
      line(";\r\n");
    };
    line("IN;\r\nVS");
    p = std::to_chars(p, out.data() + out.size(), Units(settings.PenSpeed)).ptr;
    line(";\r\n");
    bool pen = false;
    for (const pelo::PathRecord& r : records) {
      // The pen is selected once, before the first move; record types other than move and draw
      // write nothing.
      if (r.type == pelo::kPathMove) {
        if (!pen) line("SP1;\r\n");
        pen = true;
        point("PU", r.x, r.y);
      } else if (r.type == pelo::kPathDraw) {
        point("PD", r.x, r.y);
      }
    }
    *p++ = 'P';
    *p++ = 'U';
    *p++ = '0';
    *p++ = sep;
    line("0;\r\nSP0;\r\n");
    std::FILE* f = std::fopen("plain.plt", "wb");
    std::fwrite(out.data(), 1, static_cast<std::size_t>(p - out.data()), f);
    std::fclose(f);
  });
  state.counters["identical"] = pelo::bench::SameFileBytes("plain.plt", "million.plt") ? 1 : 0;
  state.counters["export_ratio"] = gExportCpu / cpu;
}
BENCHMARK(BM_PlainHpglPlainAnchor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
