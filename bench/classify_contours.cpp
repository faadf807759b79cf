#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/file_slots.h"
#include "tests/support/temp_program_folder.h"
#include "vector/contour_classify.h"
#include "vector/contour_files.h"

namespace {

using namespace pelo;

// 100 000 records in 10 000 contours: 5 000 cells of an outer octagon with a
// hole in it, each contour a move and nine draws.
std::vector<PathRecord> NestedOctagons() {
  std::vector<PathRecord> f;
  f.reserve(100000);
  for (int row = 0; row < 50; ++row) {
    for (int col = 0; col < 100; ++col) {
      for (float r : {4.0f, 2.0f}) {
        float cx = col * 10.0f, cy = row * 10.0f;
        for (int k = 0; k <= 9; ++k) {
          double a = 6.283185307179586 * (k % 9) / 9 + 0.1;
          f.push_back(PathRecord{k == 0 ? kPathMove : kPathDraw,
                                 static_cast<float>(cx + r * std::cos(a)),
                                 static_cast<float>(cy + r * std::sin(a)), 0.0f});
        }
      }
    }
  }
  return f;
}

void Classify(benchmark::State& state, bool indexed) {
  std::vector<PathRecord> f = NestedOctagons();
  std::vector<PathRecord> out;
  out.reserve(f.size());
  ContourClassifyOptions options{.markZ = true, .careful = false, .indexed = indexed};
  for (auto _ : state) {
    out.clear();
    ClassifyContourRecords(f.data(), f.size(), options,
                           [&](const PathRecord* r, std::size_t n, bool) {
                             out.insert(out.end(), r, r + n);
                             return true;
                           });
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * f.size());
}

void BM_ClassifyContoursIndexed(benchmark::State& state) {
  Classify(state, true);
}
void BM_ClassifyContoursPlainSearch(benchmark::State& state) {
  Classify(state, false);
}

// The whole command: the source loaded from its file, the classified
// contours appended to the destination file.
void BM_ClassifyContoursInOutFile(benchmark::State& state) {
  test::TempProgramFolder folder;
  std::vector<PathRecord> f = NestedOctagons();
  test::writeFileBytes("SRC.TMP", std::string(reinterpret_cast<const char*>(f.data()),
                                              f.size() * sizeof(PathRecord)));
  for (auto _ : state) {
    CreateEmptyFile("DST.TMP");
    ClassifyContoursInOut("SRC.TMP", "DST.TMP", true, false, false);
  }
  state.SetItemsProcessed(state.iterations() * f.size());
}

BENCHMARK(BM_ClassifyContoursInOutFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyContoursIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyContoursPlainSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
