// The redraw of 4000 text objects of 20 characters in the default font,
// half straight and half on arcs, on a headless 1280 by 1024 screen, against
// drawing the same outlines from a layer file (the plain reference: the
// vectors without the layout). The redraw after the first draws what the
// first laid out.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <string>

#include "bench/bench_files.h"
#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_drawing.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/hze_font.h"
#include "vector/text_objects.h"

namespace {

struct TextView {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen{1280, 1024};
  bool font = false;
  TextView() {
    pelo::ParCheck();
    pelo::bench::UseBuiltProgramFolder();
    font = folder.copyFromProgramDir(pelo::kDefaultFontName);
    pelo::ViewRect = {1, 35, 65, 1103, 1023};
    pelo::WorkArea = {{0, 0, 0}, {0, 1000, 1000}};
    pelo::SetWorldWindow(pelo::PathBounds2D{{0, 0, 0}, {0, 1000, 1000}});
    pelo::HzeFontStateInit();
    pelo::PenMaxIndex = 15;
    for (int n = 0; n < 16; ++n) pelo::LayerVisible[n] = 1;
    pelo::SldHeaderRecord h{};
    pelo::SldHeaderDefaults(h);
    h.TextCount = 4000;
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    for (int i = 0; i < 4000; ++i) {
      pelo::TextObjectRecord t{};
      pelo::TextParamsDefaults(t);
      t.X = 50.0f + (i % 10) * 100;
      t.Y = 20.0f + (i / 10) % 40 * 25;
      t.LetterHeight = 8;
      t.Text.set("Gravur 0123 ABC \x8E\x94\x81\xE1");
      t.LayerNumber = static_cast<std::uint16_t>(i % 16);
      if (i % 2) {
        t.ArcRadius = 40;
        t.Side = 'N';
      }
      bytes.append(reinterpret_cast<const char*>(&t), sizeof t);
      bytes.append(pelo::kTextFrameSize, '\0');
    }
    pelo::test::writeFileBytes(pelo::kTextObjectFileName, bytes);
  }
  ~TextView() { pelo::HzeFontFree(); }
};

// CPU seconds of one redraw, for the anchor's ratio.
double gRedrawCpu = 0;

// The first draw lays the objects out (its time is a counter); the redraws
// timed after it draw what it kept.
void BM_RedrawTextObjects(benchmark::State& state) {
  TextView view;
  if (!view.font) state.SkipWithError("the default font is missing from the program folder");
  const std::clock_t start = std::clock();
  pelo::DrawAllTextObjects();
  state.counters["first_draw_ms"] =
      1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  gRedrawCpu = pelo::bench::CpuPerIteration(state, [] { pelo::DrawAllTextObjects(); });
  state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_RedrawTextObjects)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DrawSameOutlinesFromLayerFiles(benchmark::State& state) {
  TextView view;
  if (!view.font) state.SkipWithError("the default font is missing from the program folder");
  for (int n = 0; n < 16; ++n) pelo::DeleteFileIfExists(pelo::LayerFileName(n));
  pelo::TextObjectsToLayers(false);
  std::int64_t bytes = 0;
  for (int n = 0; n < 16; ++n) bytes += pelo::FileSizeByName(pelo::LayerFileName(n));
  state.counters["layer_bytes"] = static_cast<double>(bytes);
  const double cpu = pelo::bench::CpuPerIteration(state, [] {
    for (int n = 0; n < 16; ++n) pelo::DrawPathFile(pelo::LayerFileName(n), 13, 3, 0);
  });
  state.counters["redraw_ratio"] = gRedrawCpu / cpu;
  state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_DrawSameOutlinesFromLayerFiles)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
