/*
 * Times the HPGL export of a million-record job, once through the library's writer and once
 * through a bare loop over the same records. Both benchmarks create their own temporary folder and
 * job file, so neither depends on the other having run. The library's run also sets up the modules
 * and the settings image before its loop and frees the image at the end. Both report the size of
 * their output, which shows how much text each time stands for.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/hpgl_writer.h"
#include "formats/module_init.h"
#include "nc/module_init.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace {

using pelo::PathRecord;

// A million records: one tool, then pieces of a travel and 49 cuts over a
// 300 x 200 mm sheet.
void WriteMillion(const std::string& name) {
  std::vector<PathRecord> job(1'000'000);
  job[0] = {pelo::kPathTool156, 2.0f, -1.0f, 2.0f};
  job[1] = {pelo::kPathTool157, 18000.0f, 0.0f, 1.0f};
  // Every index divisible by 50 is a move; x steps by 0.1 and starts again after 3000 records,
  // when y goes up by 0.1. So i = 3050 is a move to (5.0, 0.1).
  for (std::size_t i = 2; i < job.size(); ++i)
    job[i] = {static_cast<std::uint8_t>(i % 50 ? pelo::kPathDraw : pelo::kPathMove),
              static_cast<float>(i % 3000) * 0.1f, static_cast<float>(i / 3000 % 2000) * 0.1f, 0};
  pelo::test::writeFileBytes(name, std::string(reinterpret_cast<const char*>(job.data()),
                                               job.size() * sizeof(PathRecord)));
}

void BM_WriteHpglPlainMillion(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  WriteMillion("job.TMP");
  pelo::InitNcModule();
  pelo::InitFormatsModule();
  pelo::ParImageAllocate();
  pelo::ParDefaults();
  for (auto _ : state) pelo::WriteHpglFamily("job.TMP", "job.plt", -1);
  // The rate counter multiplies the million by the iterations and divides by the time.
  state.counters["records/s"] =
      benchmark::Counter(1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("job.plt"));
  pelo::ParImageFree();
}
BENCHMARK(BM_WriteHpglPlainMillion)->Unit(benchmark::kMillisecond);

// The anchor: a plain writer of the same lines ("PU" or "PD", the rounded
// device units by std::to_chars) through stdio, without the writer's
// skipping, speeds, tool changes or park moves.
void BM_PlainHpglAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  WriteMillion("job.TMP");
  for (auto _ : state) {
    std::FILE* in = std::fopen("job.TMP", "rb");
    std::FILE* out = std::fopen("plain.plt", "wb");
    std::vector<PathRecord> block(5000);
    std::string text;
    char number[16];
    // Converts millimetres to units of 0.025 mm, 40 to the millimetre: 5.0 becomes 200 and 12.34,
    // which is 493.6 units, becomes 494.
    auto unit = [&](float v) {
      auto r = std::to_chars(number, number + sizeof number,
                             static_cast<long>(std::nearbyint(double(v) / 0.025)));
      text.append(number, r.ptr);
    };
    std::size_t n = 0;
    while ((n = std::fread(block.data(), sizeof(PathRecord), block.size(), in)) > 0) {
      for (std::size_t i = 0; i < n; ++i) {
        const PathRecord r = block[i];
        // Leaves out the two tool records at the head of the job.
        if (r.type != pelo::kPathDraw && r.type != pelo::kPathMove) continue;
        text += r.type == pelo::kPathMove ? "PU" : "PD";
        unit(r.x);
        text += ' ';
        unit(r.y);
        text += ";\r\n";
      }
      // One write per block of up to 5000 records. The last, shorter block is written here as
      // well, so no text is left over after the loop.
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
    std::fclose(in);
    std::fclose(out);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("plain.plt"));
}
BENCHMARK(BM_PlainHpglAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
