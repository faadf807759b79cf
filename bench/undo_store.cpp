// The undo store and the selection moves on a drawing of one million
// records (13 MB): capturing the current layer, writing it back by undo, and
// moving a selection of one million records. The plain copy of the same
// bytes through the test file helpers is the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/selection_state.h"
#include "vector/selection_transform.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace {

using pelo::PathRecord;

constexpr int kRecords = 1000000;

std::vector<PathRecord> MillionRecords() {
  std::vector<PathRecord> records;
  records.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    const double a = i * 0.01;
    records.push_back({i % 200 == 0 ? pelo::kPathMove : pelo::kPathDraw,
                       static_cast<float>(50 + 40 * std::cos(a)),
                       static_cast<float>(50 + 40 * std::sin(a)), 0});
  }
  return records;
}

struct Folder {
  pelo::test::TempProgramFolder folder;
  Folder() {
    pelo::ParCheck();
    pelo::CurrentLayer = 0;
    pelo::UndoFree();
    pelo::UndoInit();
    pelo::test::WritePathRecords(pelo::LayerFileName(0), MillionRecords());
  }
  ~Folder() {
    pelo::UndoFree();
    pelo::SelectionActive = false;
  }
};

void BM_CaptureMillionRecordLayer(benchmark::State& state) {
  Folder f;
  for (auto _ : state) pelo::UndoSaveState(pelo::kUndoCurrentLayer);
  state.SetBytesProcessed(state.iterations() * kRecords * 13);
}
BENCHMARK(BM_CaptureMillionRecordLayer)->Unit(benchmark::kMillisecond);

// Each undo also keeps the state it replaces for redo, so one iteration is
// a capture of the current files and a write-back of the stored ones.
void BM_UndoMillionRecordLayer(benchmark::State& state) {
  Folder f;
  for (auto _ : state) {
    state.PauseTiming();
    pelo::UndoSaveState(pelo::kUndoCurrentLayer);
    state.ResumeTiming();
    pelo::UndoRestore();
  }
  state.SetBytesProcessed(state.iterations() * kRecords * 13);
}
BENCHMARK(BM_UndoMillionRecordLayer)->Unit(benchmark::kMillisecond);

void BM_MoveMillionRecordSelection(benchmark::State& state) {
  Folder f;
  pelo::test::WritePathRecords(pelo::kSelectionFileName, MillionRecords());
  pelo::SelectionActive = true;
  for (auto _ : state) pelo::MoveSelectionFile(false, 0.5f, -0.25f);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_MoveMillionRecordSelection)->Unit(benchmark::kMillisecond);

// The reference: the same file read and written whole.
void BM_PlainCopyOfTheSameFile(benchmark::State& state) {
  Folder f;
  for (auto _ : state) {
    const auto records = pelo::test::ReadPathRecords(pelo::LayerFileName(0));
    pelo::test::WritePathRecords("Copy.TMP", records);
  }
  state.SetBytesProcessed(state.iterations() * kRecords * 13);
}
BENCHMARK(BM_PlainCopyOfTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
