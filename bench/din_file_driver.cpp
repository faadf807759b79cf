#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "machine/din_file_driver.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr int kMoves = 1'000'000;

// Move i of the job: rows of 49 cuts and a travel over a 300 x 200 mm sheet.
void MoveOf(int i, bool& rapid, float& x, float& y, float& z) {
  rapid = i % 50 == 0;
  x = static_cast<float>(i % 3000) * 0.1f;
  y = static_cast<float>(i / 3000 % 2000) * 0.1f;
  z = rapid ? -2.0f : 1.0f;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A million moves streamed through the dispatcher into a dialect-0 file.
void BM_DinFileMillionMoves(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::ParMachine m;
  pelo::MachineRecordDefaults(m);
  m.MachineType = pelo::kMachineDinIso;
  pelo::MachineJob job;
  job.Items.resize(1);
  pelo::InitToolRecord(job.Items[0], 1);
  job.Items[0].ChangeStation = 1;
  job.Items[0].SpindleSpeed = 18000;
  pelo::IsoRegisterDriver();
  const double rssBefore = PeakRssMb();
  for (auto _ : state) {
    pelo::MachineBeginJob(m, &job);
    pelo::MachineSetSpeedXY(m, 25);
    bool rapid;
    float x, y, z;
    for (int i = 0; i < kMoves; ++i) {
      MoveOf(i, rapid, x, y, z);
      pelo::MachineMove(m, rapid, x, y, z);
    }
    pelo::MachineEndJob(m);
  }
  state.counters["moves/s"] =
      benchmark::Counter(kMoves, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("AUSGABE.TXT"));
  state.counters["peak_rss_growth_mb"] = PeakRssMb() - rssBefore;
  pelo::MachineUnregisterDrivers();
}
BENCHMARK(BM_DinFileMillionMoves)->Unit(benchmark::kMillisecond);

// The anchor: the same moves as "G0"/"G1" lines with all three axes by
// stdio's fprintf, without the driver's skipping of unchanged words.
void BM_PlainGcodeAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  for (auto _ : state) {
    std::FILE* out = std::fopen("plain.nc", "wb");
    bool rapid;
    float x, y, z;
    for (int i = 0; i < kMoves; ++i) {
      MoveOf(i, rapid, x, y, z);
      std::fprintf(out, "%s X%.3f Y%.3f Z%.3f\r\n", rapid ? "G0" : "G1", x, y, -z);
    }
    std::fclose(out);
  }
  state.counters["moves/s"] =
      benchmark::Counter(kMoves, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainGcodeAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
