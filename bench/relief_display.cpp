// The light-shaded relief image of a 4000 by 3000 relief in the view of a
// headless 1280 by 1024 screen: the plain painter loads and shades the relief
// on every paint; the cached painter shades once per state of the file and
// repaints from the shaded raster.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/main_window.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/screen_palette.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Each benchmark builds its own scene, which writes the relief file and sets the global view,
// window and palette before anything is painted. The cached benchmarks differ in when they drop
// the shaded raster: before every paint, or only after the last one. Both drop it at the end, so
// nothing shaded is carried into a later benchmark.
constexpr int kRows = 3000, kColumns = 4000;

// Builds the file in memory as the header followed by the rows of 16-bit cells, 24000000 bytes of
// cells in all. The two waves add up to at most 2000 either way, which matches the raw limits
// given to the header.
std::string ReliefFile() {
  pelo::ReliefHeader header;
  std::memset(&header, 0, sizeof header);
  pelo::ReliefHeaderInit(header, kRows, kColumns, -2000, 2000, 0.05f, 0.05f, 0.001f, 0, 0, 0,
                         "BENCH");
  std::string bytes(sizeof header + std::size_t{kRows} * kColumns * 2, '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  auto* cells = reinterpret_cast<std::int16_t*>(bytes.data() + sizeof header);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      cells[std::size_t{static_cast<unsigned>(r)} * kColumns + c] =
          static_cast<std::int16_t>(1000 * std::sin(r / 150.0) + 1000 * std::cos(c / 210.0));
  return bytes;
}

struct Scene {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen{1280, 1024};
  Scene() {
    pelo::test::writeFileBytes(pelo::kWorkReliefName, ReliefFile());
    pelo::ViewRect = {1, 35, 65, 1103, 1023};
    // The window covers the whole relief: 4000 x 0.05 = 200 wide and 3000 x 0.05 = 150 high.
    pelo::SetWorldWindow(pelo::PathBounds2D{{0, 0, 0}, {0, kColumns * 0.05f, kRows * 0.05f}});
    pelo::ResetScreenPalette();
  }
};

void PlainPainter(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) pelo::DrawReliefRendered(pelo::kWorkReliefName);
}
BENCHMARK(PlainPainter)->Unit(benchmark::kMillisecond);

void CachedFirstPaint(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // The timer stands still while the raster is dropped, so the time covers just the paint that
    // has to shade again.
    state.PauseTiming();
    pelo::ForgetShadedRelief();
    state.ResumeTiming();
    pelo::DrawReliefRenderedCached(pelo::kWorkReliefName);
  }
  pelo::ForgetShadedRelief();
}
BENCHMARK(CachedFirstPaint)->Unit(benchmark::kMillisecond);

void CachedRepaint(benchmark::State& state) {
  Scene scene;
  // This untimed paint does the shading, which leaves repaints alone in the loop.
  pelo::DrawReliefRenderedCached(pelo::kWorkReliefName);
  for (auto _ : state) pelo::DrawReliefRenderedCached(pelo::kWorkReliefName);
  pelo::ForgetShadedRelief();
}
BENCHMARK(CachedRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
