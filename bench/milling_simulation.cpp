// Milling simulation of a finishing path of one million segments with a
// 1 mm ball on a 1000 x 1000 grid: the row bands on all cores against the
// plain one-thread stamp on the same input, and all six resolutions in turn
// (the finest on the 1000 x 1000 grid).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "reliefmill/milling_simulation.h"
#include "tests/support/temp_program_folder.h"

namespace {

using namespace pelo;

constexpr int kCells = 1000;
constexpr float kPitch = 0.05f;  // 50 x 50 mm
constexpr int kLines = 1000;
constexpr int kSegmentsPerLine = 1000;

// A zigzag over the area whose depth follows a gentle surface.
const std::vector<PathRecord>& FinishingPath() {
  static const std::vector<PathRecord> path = [] {
    std::vector<PathRecord> p;
    p.reserve(static_cast<std::size_t>(kLines) * (kSegmentsPerLine + 2));
    const float length = (kCells - 1) * kPitch;
    for (int line = 0; line < kLines; ++line) {
      const float y = length * line / (kLines - 1);
      for (int k = 0; k <= kSegmentsPerLine; ++k) {
        const int along = line % 2 == 0 ? k : kSegmentsPerLine - k;
        const float x = length * along / kSegmentsPerLine;
        const float z = 0.6f + 0.3f * std::sin(x * 0.2f) * std::cos(y * 0.15f);
        p.push_back(PathRecord{
            static_cast<std::uint8_t>(k == 0 && line == 0 ? kPathMove : kPathDraw3D), x, y, z});
      }
    }
    return p;
  }();
  return path;
}

const ToolProfileTable& Ball() {
  static const ToolProfileTable table = [] {
    ToolRecord tool{};
    tool.BallRadius = 0.5f;
    tool.ShankRadius = 0.5f;
    tool.PlungeDepth = 1;
    tool.ChangeStation = 1;
    // The profile goes through work files of the program folder.
    test::TempProgramFolder folder;
    ToolProfileTable t;
    float reference = 0;
    BuildToolProfileTable(tool, t, reference);
    return t;
  }();
  return table;
}

ReliefGrid Grid(int columns, int rows, float pitch) {
  ReliefGrid g;
  ReliefHeaderInit(g.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns),
                   0, 1000, pitch, pitch, 0.001f, 0, 0, 0, "Bench");
  ReliefGridAllocRows(g);
  ReliefGridFill(g, kReliefNoHeight);
  return g;
}

void Stamp(benchmark::State& state, unsigned threads) {
  const std::vector<PathRecord>& path = FinishingPath();
  const StampTool tool{&Ball(), ProfileCurveMax(Ball())};
  for (auto _ : state) {
    ReliefGrid g = Grid(kCells, kCells, kPitch);
    StampToolAlongPaths(g, tool, path.data(), path.size(), threads);
    benchmark::DoNotOptimize(g.rows[kCells / 2][kCells / 2]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(path.size()));
}

void AllResolutions(benchmark::State& state, unsigned threads) {
  const std::vector<PathRecord>& path = FinishingPath();
  const StampTool tool{&Ball(), ProfileCurveMax(Ball())};
  const float size = (kCells - 1) * kPitch;
  for (auto _ : state) {
    for (int index = 5; index >= 0; --index) {
      const float pitch = kPitch * SimulationFactor(index) / SimulationFactor(0);
      const int cells = static_cast<int>(std::lround(size / pitch)) + 1;
      ReliefGrid g = Grid(cells, cells, pitch);
      StampToolAlongPaths(g, tool, path.data(), path.size(), threads);
      benchmark::DoNotOptimize(g.rows[0][0]);
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(Stamp, all_cores, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Stamp, one_thread, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(AllResolutions, all_cores, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
