#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/contour_joining.h"

namespace {

using namespace pelo;

// Rings of radius 4 on a 10 mm grid, each cut into ten pieces of four
// points, with gaps of 0, 0.005, 0.03 or 0.1 between neighbours; the pieces
// of all rings stand in a shuffled order and every third runs backwards.
std::string LoosePieces(int pieces) {
  struct Piece {
    PathRecord p[4];
  };
  std::vector<Piece> all;
  all.reserve(static_cast<std::size_t>(pieces));
  const int rings = pieces / 10;
  const int columns = static_cast<int>(std::ceil(std::sqrt(double(rings))));
  const double gaps[] = {0.0, 0.005, 0.03, 0.1};
  constexpr double kRadius = 4.0, kStep = 6.283185307179586 / 10;
  for (int ring = 0; ring < rings; ++ring) {
    const double cx = 10.0 * (ring % columns), cy = 10.0 * (ring / columns);
    for (int k = 0; k < 10; ++k) {
      const double from = k * kStep + gaps[(ring + k) % 4] / kRadius, to = (k + 1) * kStep;
      Piece piece;
      for (int j = 0; j < 4; ++j) {
        const double a = from + (to - from) * j / 3;
        piece.p[j] = PathRecord{j == 0 ? kPathMove : kPathDraw,
                                static_cast<float>(cx + kRadius * std::cos(a)),
                                static_cast<float>(cy + kRadius * std::sin(a)), 0.0f};
      }
      all.push_back(piece);
    }
  }
  std::mt19937 rng(7);
  std::shuffle(all.begin(), all.end(), rng);
  std::string bytes;
  bytes.reserve(all.size() * sizeof(Piece));
  for (std::size_t n = 0; n < all.size(); ++n) {
    Piece piece = all[n];
    if (n % 3 == 0) {
      std::reverse(piece.p, piece.p + 4);
      piece.p[0].type = kPathMove;
      piece.p[3].type = kPathDraw;
    }
    bytes.append(reinterpret_cast<const char*>(piece.p), sizeof piece.p);
  }
  return bytes;
}

void ReportMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The whole command on 100 000 pieces: four passes, the split and the
// classification of the closed rings.
void BM_JoinPictureContours(benchmark::State& state) {
  test::TempProgramFolder folder;
  const std::string bytes = LoosePieces(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    test::writeFileBytes("P.TMP", bytes);
    state.ResumeTiming();
    JoinPictureContours("P.TMP");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // What came out: the contours, and of them the closed (classified) ones.
  const std::string out = test::readFileBytes("P.TMP");
  double contours = 0, closed = 0;
  for (std::size_t k = 0; k + sizeof(PathRecord) <= out.size(); k += sizeof(PathRecord)) {
    PathRecord r;
    std::memcpy(&r, out.data() + k, sizeof r);
    if (r.type != kPathMove) continue;
    ++contours;
    if (r.z == -4.0f || r.z == -5.0f) ++closed;
  }
  state.counters["contours"] = contours;
  state.counters["closed"] = closed;
  ReportMemory(state);
}
BENCHMARK(BM_JoinPictureContours)->Arg(100000)->Unit(benchmark::kMillisecond);

// One pass at 0.16, with the grid over the contour ends and with the plain
// search of every later contour (quadratic, so on fewer pieces).
void JoinPass(benchmark::State& state, bool indexed) {
  test::TempProgramFolder folder;
  test::writeFileBytes("P.TMP", LoosePieces(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    ErrorState = 0;
    benchmark::DoNotOptimize(JoinContoursPass("P.TMP", "OUT.TMP", 0.16, {.indexed = indexed}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ReportMemory(state);
}
void BM_JoinContoursPassGrid(benchmark::State& state) {
  JoinPass(state, true);
}
void BM_JoinContoursPassPlain(benchmark::State& state) {
  JoinPass(state, false);
}
BENCHMARK(BM_JoinContoursPassGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinContoursPassPlain)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
