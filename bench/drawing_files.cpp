// The drawing files: loading a vector file of one million records into the
// layer files (as a new drawing, pen records spreading it over 16 layers)
// and saving that drawing as an .SLD file. The plain copy of the same bytes
// through the file wrappers is the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/sld_file.h"
#include "vector/vector_loader.h"

namespace {

using pelo::PathRecord;

constexpr int kRecords = 1000000;

std::vector<PathRecord> MillionRecords() {
  std::vector<PathRecord> records;
  records.reserve(kRecords);
  for (int i = 0; records.size() < static_cast<std::size_t>(kRecords); ++i) {
    if (i % 62500 == 0) records.push_back({pelo::kPathPen, static_cast<float>(i / 62500), 0, 0});
    const double a = i * 0.01;
    const float x = static_cast<float>(50 + 40 * std::cos(a)),
                y = static_cast<float>(50 + 40 * std::sin(a));
    records.push_back({i % 200 == 0 ? pelo::kPathMove : pelo::kPathDraw, x, y, 0});
  }
  return records;
}

struct Folder {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen{640, 480};
  Folder() {
    pelo::ParCheck();
    pelo::PenMaxIndex = 15;
    pelo::test::WritePathRecords("Big.LG1", MillionRecords());
  }
};

void BM_LoadMillionRecordLg1(benchmark::State& state) {
  Folder f;
  for (auto _ : state)
    pelo::LoadVectorFile("Big.LG1", pelo::kLoadNewDrawing | pelo::kLoadNoClosingMessage);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LoadMillionRecordLg1)->Unit(benchmark::kMillisecond);

void BM_SaveMillionRecordDrawing(benchmark::State& state) {
  Folder f;
  pelo::LoadVectorFile("Big.LG1", pelo::kLoadNewDrawing | pelo::kLoadNoClosingMessage);
  for (auto _ : state) pelo::WriteSldFile("", "Big.SLD", pelo::kSldWholeDrawing);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SaveMillionRecordDrawing)->Unit(benchmark::kMillisecond);

// The reference: the same file copied whole, record blocks in and out.
void BM_PlainCopyOfTheSameFile(benchmark::State& state) {
  Folder f;
  for (auto _ : state) {
    const auto records = pelo::test::ReadPathRecords("Big.LG1");
    pelo::test::WritePathRecords("Copy.LG1", records);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainCopyOfTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
