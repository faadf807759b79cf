// Sequential reading of a path file of one million records in blocks of
// 5000, the way every engine walks its work files, against fread of the
// same blocks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/file_slots.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr std::int32_t kRecords = 1000000;

double gDatCpu = 0;

void BM_DatReadSequential(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::test::writeFileBytes("Bench.TMP", std::string(std::size_t{kRecords} * 13, '\x0A'));
  pelo::DatBuffers(1, true);
  std::int64_t records = 0;
  gDatCpu = pelo::bench::CpuPerIteration(state, [&] {
    std::int16_t slot = 0;
    pelo::DatOpen("Bench.TMP", pelo::kDatPathOpen, slot, 0);
    std::int32_t done = 0;
    do {
      pelo::DatRead(slot, pelo::kDatBlockRecords, done);
      records += done;
      benchmark::DoNotOptimize(pelo::PathBlockBuffer[0]);
    } while (done == pelo::kDatBlockRecords);
    pelo::DatClose(slot);
  });
  pelo::DatBuffers(1, false);
  state.SetItemsProcessed(records);
  state.SetBytesProcessed(records * 13);
}
BENCHMARK(BM_DatReadSequential)->Unit(benchmark::kMillisecond);

// The anchor: the same file read by fread in the same blocks of 5000
// records into one buffer.
void BM_FreadOfTheSameBlocksAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::test::writeFileBytes("Bench.TMP", std::string(std::size_t{kRecords} * 13, '\x0A'));
  std::vector<char> block(5000 * 13);
  std::int64_t records = 0;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::FILE* f = std::fopen("Bench.TMP", "rb");
    for (std::size_t got; (got = std::fread(block.data(), 13, 5000, f)) > 0;) {
      records += static_cast<std::int64_t>(got);
      benchmark::DoNotOptimize(block[0]);
    }
    std::fclose(f);
  });
  state.counters["read_ratio"] = gDatCpu / cpu;
  state.SetItemsProcessed(records);
}
BENCHMARK(BM_FreadOfTheSameBlocksAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
