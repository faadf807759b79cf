#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nc/module_init.h"
#include "nc/nc_program_writer.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace {

using pelo::PathRecord;

// One tool, then pieces of one move and nine cuts over a 300 x 200 mm sheet.
void WriteJob(const std::string& name, int records) {
  std::vector<PathRecord> job;
  job.reserve(records);
  job.push_back({pelo::kPathTool156, 2.0f, 1.5f, 5.0f});
  job.push_back({pelo::kPathTool157, 18000.0f, 0.0f, 1.0f});
  for (int i = 0; static_cast<int>(job.size()) < records; ++i) {
    const float x = static_cast<float>(i % 3000) * 0.1f;
    const float y = static_cast<float>(i % 2000) * 0.1f;
    if (i % 10 == 0) {
      job.push_back({pelo::kPathMove, x, y, 0.0f});
    } else {
      job.push_back({pelo::kPathDraw3D, x + 0.013f * (i % 7), y, 0.25f * (i % 5)});
    }
  }
  pelo::test::writeFileBytes(name, std::string(reinterpret_cast<const char*>(job.data()),
                                               job.size() * sizeof(PathRecord)));
}

void BM_WriteNcProgramDialect0(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  const int records = static_cast<int>(state.range(0));
  WriteJob("job.tmp", records);
  pelo::InitNcModule();
  pelo::ParImageAllocate();
  pelo::ParDefaults();
  pelo::ParNcOutput rec{};
  pelo::ParGet(pelo::kNcOutputSection, &rec, sizeof rec);
  rec.Dialect = 0;
  rec.BlockNumbering = 1;
  pelo::ParPut(pelo::kNcOutputSection, &rec, sizeof rec);
  for (auto _ : state) {
    pelo::WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records),
                                                   benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("job.nc"));
  pelo::ParImageFree();
}
BENCHMARK(BM_WriteNcProgramDialect0)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
