// The offset engine on a traced contour of 50 000 segments, 30 rings inward,
// against Clipper's ClipperOffset on the same contour in the same run.

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/error_state.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/contour_simplify.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_passes.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

constexpr int kSegments = 50000;
constexpr int kRings = 30;
constexpr float kStep = 0.5f;

struct Point {
  double x, y;
};

// A wavy outline like one traced from a picture: lobes with a ripple on them.
std::vector<Point> TracedContour(int segments = kSegments) {
  std::vector<Point> c;
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * std::numbers::pi * i / segments;
    const double r = 40 * (1 + 0.08 * std::sin(12 * a) + 0.01 * std::sin(97 * a));
    c.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  return c;
}

std::vector<PathRecord> ToRecords(const std::vector<Point>& c) {
  std::vector<PathRecord> out;
  const int n = static_cast<int>(c.size());
  for (int i = 0; i <= n; ++i) {
    const Point& p = c[i % n];
    out.push_back(PathRecord{i == 0 ? kPathMove : kPathDraw, float(p.x), float(p.y), 0});
  }
  return out;
}

double clipperSeconds = 0;

ClipperLib::Path ToClipper(const std::vector<Point>& contour) {
  ClipperLib::Path path;
  for (const Point& p : contour)
    path.push_back(ClipperLib::IntPoint(std::llround(p.x * 1000), std::llround(p.y * 1000)));
  return path;
}

// Clipper on the contour as the engine's preparation sees it after thinning.
std::vector<Point> SimplifiedContour() {
  std::vector<PathRecord> simplified;
  SimplifyContourRecords(ToRecords(TracedContour()), simplified, OffsetToleranceForStep(kStep), -5,
                         1);
  std::vector<Point> out;
  for (std::size_t i = 0; i + 1 < simplified.size(); ++i)
    out.push_back({simplified[i].x, simplified[i].y});
  return out;
}

// Ring i either straight from the contour (delta -i x) or, step by step,
// from ring i - 1 (delta -x): inward offsets compose, and the second way
// keeps Clipper's self-intersection work small on a dense contour.
void RunClipper(benchmark::State& state, const ClipperLib::Path& path, bool stepwise, bool anchor) {
  std::size_t points = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    points = 0;
    ClipperLib::Paths previous{path};
    for (int i = 1; i <= kRings; ++i) {
      ClipperLib::ClipperOffset offset(2.0, 5.0);  // arc tolerance 0.005 mm
      offset.AddPaths(stepwise ? previous : ClipperLib::Paths{path}, ClipperLib::jtRound,
                      ClipperLib::etClosedPolygon);
      ClipperLib::Paths rings;
      offset.Execute(rings, -(stepwise ? 1 : i) * kStep * 1000.0);
      for (const auto& r : rings) points += r.size();
      previous.swap(rings);
    }
    benchmark::DoNotOptimize(points);
  }
  if (anchor)
    clipperSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        state.iterations();
  state.counters["ring_points"] = static_cast<double>(points);
  state.counters["input_points"] = static_cast<double>(path.size());
}

// The anchor: the 50 000-point contour, ring by ring. (Every ring straight
// from it takes Clipper minutes.)
void BM_ClipperOffsetPocket(benchmark::State& state) {
  RunClipper(state, ToClipper(TracedContour()), true, true);
}

// The thinned contour that the engine offsets, every ring straight from it.
void BM_ClipperOffsetThinnedPocket(benchmark::State& state) {
  RunClipper(state, ToClipper(SimplifiedContour()), false, false);
}

// One preparation for the whole depth, then 30 levels from it.
void BM_OffsetEnginePocket(benchmark::State& state) {
  test::TempProgramFolder folder;
  OffsetWriteRecords("SOURCE.TMP", ToRecords(TracedContour()));
  const float reach = OffsetStepAllowance(kRings * kStep);
  std::size_t records = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ErrorState = -2;
    // Contours of more than 32765 points are thinned out first, as every
    // batch of the clearing does.
    SimplifyContourFile("SOURCE.TMP", kOffsetSimplifiedFile, 0, OffsetToleranceForStep(kStep), -5,
                        reach, kStep);
    BuildOffsetCells(kOffsetSimplifiedFile, 0, reach, 25 * std::numbers::pi_v<float> / 180,
                     std::numbers::pi_v<float>);
    if (ErrorState < 0) ErrorState = 0;
    records = 0;
    for (int i = 1; i <= kRings && ErrorState == 0; ++i) {
      OffsetPassWithRetry("PASS.TMP", 0, 12, reach, i * kStep);
      records += OffsetFileRecords("PASS.TMP", sizeof(PathRecord));
    }
    if (ErrorState != 0) state.SkipWithError("offset failed");
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      state.iterations();
  state.counters["ring_records"] = static_cast<double>(records);
  state.counters["prepared_segments"] =
      static_cast<double>(OffsetFileRecords(kOffsetVerticesFile, sizeof(CellPointRecord)) - 1);
  if (clipperSeconds > 0) state.counters["vs_clipper"] = seconds / clipperSeconds;
}

// The engine alone on a contour that it takes as it is: 30 000 segments, the
// most one contour may hold, prepared once and offset 30 times.
void BM_OffsetEngineDense(benchmark::State& state) {
  test::TempProgramFolder folder;
  OffsetWriteRecords("SOURCE.TMP", ToRecords(TracedContour(30000)));
  const float reach = OffsetStepAllowance(kRings * kStep);
  std::size_t records = 0;
  for (auto _ : state) {
    ErrorState = -2;
    BuildOffsetCells("SOURCE.TMP", 0, reach, 25 * std::numbers::pi_v<float> / 180,
                     std::numbers::pi_v<float>);
    if (ErrorState < 0) ErrorState = 0;
    records = 0;
    for (int i = 1; i <= kRings && ErrorState == 0; ++i) {
      OffsetPassWithRetry("PASS.TMP", 0, 12, reach, i * kStep);
      records += OffsetFileRecords("PASS.TMP", sizeof(PathRecord));
    }
    if (ErrorState != 0) state.SkipWithError("offset failed");
  }
  state.counters["ring_records"] = static_cast<double>(records);
}

// The full clearing driver: batches of 5 rings until the pocket is empty.
void BM_ClearAreaPocket(benchmark::State& state) {
  test::TempProgramFolder folder;
  const std::vector<PathRecord> source = ToRecords(TracedContour());
  std::size_t records = 0;
  for (auto _ : state) {
    OffsetWriteRecords(kClearingSourceFile, source);
    OffsetDeleteFile("RESULT.TMP");
    ClearingParameters clearing{};
    clearing.A2 = 25;
    clearing.PN = 1;
    ErrorState = 0;
    ClearAreaByRepeatedOffsets("RESULT.TMP", 5, 12, kStep, clearing);
    if (ErrorState != 0) state.SkipWithError("clearing failed");
    records = OffsetFileRecords("RESULT.TMP", sizeof(PathRecord));
  }
  state.counters["result_records"] = static_cast<double>(records);
}

BENCHMARK(BM_ClipperOffsetPocket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperOffsetThinnedPocket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetEnginePocket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetEngineDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAreaPocket)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelo
