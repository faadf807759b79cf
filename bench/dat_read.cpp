// Sequential reading of a path file of one million records in blocks of
// 5000, the way every engine walks its work files.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/file_slots.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr std::int32_t kRecords = 1000000;

void BM_DatReadSequential(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::test::writeFileBytes("Bench.TMP", std::string(std::size_t{kRecords} * 13, '\x0A'));
  pelo::DatBuffers(1, true);
  std::int64_t records = 0;
  for (auto _ : state) {
    std::int16_t slot = 0;
    pelo::DatOpen("Bench.TMP", pelo::kDatPathOpen, slot, 0);
    std::int32_t done = 0;
    do {
      pelo::DatRead(slot, pelo::kDatBlockRecords, done);
      records += done;
      benchmark::DoNotOptimize(pelo::PathBlockBuffer[0]);
    } while (done == pelo::kDatBlockRecords);
    pelo::DatClose(slot);
  }
  pelo::DatBuffers(1, false);
  state.SetItemsProcessed(records);
  state.SetBytesProcessed(records * 13);
}
BENCHMARK(BM_DatReadSequential)->Unit(benchmark::kMillisecond);

}  // namespace
