// QZ3, DIG and LDP export of a million records; the anchor is the C library
// writing records of the same size (fwrite of a converted buffer), measured
// in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "formats/baublys_formats.h"
#include "formats/lang_ldp.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace {

// A tool block around contours of 50 points.
std::string MillionRecords() {
  // Called for its effect on the folder, the returned path being dropped here, before the relative
  // name below is used.
  pelo::bench::EnterOutputFolder();
  // The braced records are the tool block handed over to stand around the contours.
  auto records = pelo::bench::MillionContourRecords({{pelo::kPathTool150, 2, 0.1f, 30},
                                                     {pelo::kPathTool155, 0, 0, 0.5f},
                                                     {pelo::kPathTool156, 2, 1.5f, 5},
                                                     {pelo::kPathTool157, 12000, 0, 3}});
  // The last record is overwritten instead of one being appended, so the closing mark leaves the
  // record count unchanged.
  records.back() = {pelo::kPathBlockEnd, 0, 0, 0};
  return pelo::bench::WriteBenchRecords("laser-million.TMP", records);
}

// Each export benchmark calls this first; an image that is already loaded is kept as it stands.
// Allocation has to come before the defaults, which need an image to fill.
void Settings() {
  if (pelo::ParImageLoaded()) return;
  pelo::ParImageAllocate();
  pelo::ParDefaults();
}

void BM_Qz3ExportMillion(benchmark::State& state) {
  Settings();
  const std::string source = MillionRecords();
  const std::string out = (pelo::bench::EnterOutputFolder() / "million.QZ3").string();
  // Settings and source file are made before the loop, so only the export is timed. Each pass
  // writes to the same name.
  for (auto _ : state) pelo::WriteBaublysQz3(source, out, true);
  // The literal must match the number of records in the source, or the reported rate is wrong:
  // three iterations count as 3,000,000 records.
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_Qz3ExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DigExportMillion(benchmark::State& state) {
  Settings();
  const std::string source = MillionRecords();
  const std::string out = (pelo::bench::EnterOutputFolder() / "million.DIG").string();
  // Declared outside the loop, so the passes share one variable that is not reset between them.
  bool had3D = false;
  for (auto _ : state) pelo::WriteBaublysDig(source, out, had3D);
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_DigExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LdpExportMillion(benchmark::State& state) {
  Settings();
  const std::string source = MillionRecords();
  const std::string out = (pelo::bench::EnterOutputFolder() / "million.LDP").string();
  for (auto _ : state) pelo::WriteLangLdp(source, out);
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_LdpExportMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor: a million records read with fread, converted to 30-byte
// points and written with fwrite.
void BM_AnchorFreadFwriteMillion(benchmark::State& state) {
  const std::string source = MillionRecords();
  const std::string out = (pelo::bench::EnterOutputFolder() / "million-anchor.DIG").string();
  // Both buffers are allocated before timing starts. fread is limited to in.size(), so n cannot
  // pass the end of points.
  std::vector<pelo::PathRecord> in(1'000'000);
  std::vector<pelo::DigRecord> points(1'000'000);
  for (auto _ : state) {
    std::FILE* f = std::fopen(source.c_str(), "rb");
    const std::size_t n = std::fread(in.data(), sizeof(pelo::PathRecord), in.size(), f);
    std::fclose(f);
    for (std::size_t i = 0; i < n; ++i) {
      // Clearing the whole record on each pass leaves every field not set below at its initial
      // value.
      points[i] = pelo::DigRecord{};
      points[i].mark = 'G';
      // The cast cuts towards zero instead of rounding: 0.129 times 100 is 12.9 and is stored as
      // 12, and -0.129 gives -12.
      points[i].x = static_cast<std::int32_t>(in[i].x * 100);
      points[i].y = static_cast<std::int32_t>(in[i].y * 100);
    }
    std::FILE* o = std::fopen(out.c_str(), "wb");
    std::fwrite(points.data(), sizeof(pelo::DigRecord), n, o);
    std::fclose(o);
  }
  state.SetItemsProcessed(1'000'000 * state.iterations());
}
BENCHMARK(BM_AnchorFreadFwriteMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
