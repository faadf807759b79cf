// The light-rendered view of a 4000 by 3000 relief: the plan render (the
// relief thinned to 1000 by 750 first) and the perspective render, whose
// reprojection runs in bands of rows against the one-band run on the same
// input as the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "reliefmill/relief_render.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr int kRows = 3000, kColumns = 4000;

pelo::ReliefRaster Relief() {
  pelo::ReliefRaster r;
  pelo::ReliefHeaderInit(r.header, kRows, kColumns, -2000, 2000, 0.05f, 0.05f, 0.001f, 0, 0, 0,
                         "BENCH");
  pelo::AllocReliefRows(r);
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kColumns; ++i)
      r.rows[j][i] =
          static_cast<std::int16_t>(1000 * std::sin(j / 150.0) + 1000 * std::cos(i / 210.0));
  return r;
}

const pelo::RenderLight kLight = pelo::LightFromAngles(-30, 30, 5000);

void PlanRender(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::SaveRelief16(Relief(), "RELAR0.BAK", false);
  for (auto _ : state) pelo::RenderReliefImage(2, 1, 3, 0, 0, kLight, -1);
}
BENCHMARK(PlanRender)->Unit(benchmark::kMillisecond);

void PerspectiveRender(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::SaveRelief16(Relief(), "RELAR0.BAK", false);
  for (auto _ : state) pelo::RenderReliefImage(2, 1, 3, 0.6f, 0.3f, kLight, -1);
}
BENCHMARK(PerspectiveRender)->Unit(benchmark::kMillisecond);

// The reprojection alone, in one band (the reference) and in parallel bands.
void Reproject(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  const pelo::ReliefRaster source = Relief();
  for (auto _ : state) {
    pelo::ReliefRaster result;
    pelo::ReprojectRelief(source, 0.6f, 0.3f, 1, 1, result, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(result.rows.data());
  }
}
BENCHMARK(Reproject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
