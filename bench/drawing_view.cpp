// The drawing view on a headless 1280 by 1024 screen: a full redraw of the
// drawing (one million records in 16 layers), a tool track of one million
// segments, the fill of a 100 000-record layer over 1000 pixel rows (fast
// scan against the plain walk over every edge on the same layer), and the
// record nearest to a click in a file of one million records after the
// first click. The anchors: the same files drawn plainly into a pixel
// buffer, cairo stroking the same track, one pass over the records for the
// nearest one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <cairo.h>

#include "bench/bench_files.h"
#include "platform/drawing.h"
#include "platform/layer_files.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/layer_fill.h"
#include "vector/tool_track.h"

namespace {

using pelo::PathRecord;

// Closed contours of 200 segments on circles around (cx, cy).
std::vector<PathRecord> Rings(int segments, float cx, float cy, double r0, double dr, int rings) {
  std::vector<PathRecord> records;
  records.reserve(segments + segments / 200 + 1);
  int done = 0;
  for (int contour = 0; done < segments; ++contour) {
    const double r = r0 + (contour % rings) * dr;
    auto point = [&](int k) {
      const double a = k * 2 * std::numbers::pi / 200;
      return std::pair{static_cast<float>(cx + r * std::cos(a)),
                       static_cast<float>(cy + r * std::sin(a))};
    };
    const auto [x0, y0] = point(0);
    records.push_back({pelo::kPathMove, x0, y0, 0});
    for (int k = 1; k <= 200 && done < segments; ++k, ++done) {
      const auto [x, y] = point(k);
      records.push_back({pelo::kPathDraw, x, y, 0});
    }
  }
  return records;
}

void Write(const std::string& name, const std::vector<PathRecord>& records) {
  std::string bytes(records.size() * sizeof(PathRecord), '\0');
  std::memcpy(bytes.data(), records.data(), bytes.size());
  pelo::test::writeFileBytes(name, bytes);
}

struct View {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen{1280, 1024};
  View() {
    pelo::ParCheck();
    pelo::ViewRect = {1, 35, 65, 1103, 1023};
    pelo::WorkArea = {{0, 0, 0}, {0, 100, 100}};
    pelo::SetWorldWindow(pelo::PathBounds2D{{0, 0, 0}, {0, 100, 100}});
  }
};

// CPU seconds per iteration of the view's benchmarks, for their anchors.
double gRedrawCpu = 0, gTrackCpu = 0, gNearestCpu = 0;

void BM_RedrawDrawingSixteenLayers(benchmark::State& state) {
  View view;
  pelo::PenMaxIndex = 15;
  for (int n = 0; n < 16; ++n) {
    Write(pelo::LayerFileName(n), Rings(1000000 / 16, 50, 50, 5 + n * 2.5, 0.05, 50));
    pelo::LayerRecordCount[n] = 1000000 / 16;
    pelo::LayerVisible[n] = 1;
  }
  gRedrawCpu = pelo::bench::CpuPerIteration(state, [] { pelo::RedrawCurrentView("", 2); });
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_RedrawDrawingSixteenLayers)->Unit(benchmark::kMillisecond);

// The anchor of the redraw: the same sixteen layer files drawn plainly into
// a pixel buffer of the screen's size.
void BM_PlainDrawOfTheSameLayers(benchmark::State& state) {
  View view;
  for (int n = 0; n < 16; ++n)
    Write(pelo::LayerFileName(n), Rings(1000000 / 16, 50, 50, 5 + n * 2.5, 0.05, 50));
  pelo::bench::PlainCanvas canvas;
  canvas.minX = pelo::WorldMinX, canvas.minY = pelo::WorldMinY;
  canvas.scaleX = pelo::ScaleX, canvas.scaleY = pelo::ScaleY;
  canvas.left = pelo::ViewRect.left, canvas.bottom = pelo::ViewRect.bottom;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0xFFFFFF);
    for (int n = 0; n < 16; ++n) canvas.drawFile(pelo::LayerFileName(n), 0x101010u * n);
    benchmark::DoNotOptimize(canvas.pixels.data());
  });
  state.counters["redraw_ratio"] = gRedrawCpu / cpu;
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_PlainDrawOfTheSameLayers)->Unit(benchmark::kMillisecond);

void BM_ToolTrackMillionSegments(benchmark::State& state) {
  View view;
  std::vector<PathRecord> records = Rings(1000000, 50, 50, 5, 0.1, 450);
  pelo::PathList list;
  list.records = records.data();
  list.count = list.capacity = static_cast<std::int32_t>(records.size());
  pelo::ToolRecord tool = pelo::DefaultTrackTool();
  tool.TipRadius = 0.3f;
  gTrackCpu = pelo::bench::CpuPerIteration(
      state, [&] { pelo::DrawToolTrackList(list, 1, pelo::kRopCopyPen, tool, 9); });
  state.counters["track_px"] = 2.0 * tool.TipRadius * pelo::ScaleX;
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ToolTrackMillionSegments)->Unit(benchmark::kMillisecond);

// The anchor of the tool track: cairo stroking the same million segments
// with the tool's width, round caps and joins, onto an image of the
// screen's size.
void BM_CairoStrokeOfTheSameTrack(benchmark::State& state) {
  View view;
  const std::vector<PathRecord> records = Rings(1000000, 50, 50, 5, 0.1, 450);
  const pelo::ToolRecord tool = [] {
    pelo::ToolRecord t = pelo::DefaultTrackTool();
    t.TipRadius = 0.3f;
    return t;
  }();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 2.0 * tool.TipRadius * pelo::ScaleX);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double left = pelo::ViewRect.left, bottom = pelo::ViewRect.bottom;
  const double minX = pelo::WorldMinX, minY = pelo::WorldMinY, scale = pelo::ScaleX;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    for (const PathRecord& r : records) {
      const double x = left + (r.x - minX) * scale, y = bottom - (r.y - minY) * scale;
      if (r.type == pelo::kPathMove) {
        cairo_stroke(cr);
        cairo_move_to(cr, x, y);
      } else {
        cairo_line_to(cr, x, y);
      }
    }
    cairo_stroke(cr);
    cairo_surface_flush(surface);
  });
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.counters["track_ratio"] = gTrackCpu / cpu;
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_CairoStrokeOfTheSameTrack)->Unit(benchmark::kMillisecond);

// Nested rings fill the sheet's middle with 100 000 records; the view is
// fitted so that they span about 1000 pixel rows.
void FillLayer(benchmark::State& state, bool plain) {
  View view;
  pelo::ViewRect = {1, 0, 0, 1279, 1023};
  pelo::SetWorldWindow(pelo::PathBounds2D{{0, 5, 5}, {0, 95, 95}});
  std::vector<PathRecord> fill = Rings(100000, 50, 50, 10, 0.08, 500);
  for (std::size_t i = 0; i < fill.size(); ++i)
    if (fill[i].type == pelo::kPathMove && i > 0)
      fill[i - 1] = {pelo::kPathDraw, fill[i - 201].x, fill[i - 201].y, 0};
  for (auto _ : state) pelo::ScanFillRecords(fill, 4, 1.0 / pelo::ScaleY, plain);
  state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_FillLayerSortedCrossings(benchmark::State& state) {
  FillLayer(state, false);
}
BENCHMARK(BM_FillLayerSortedCrossings)->Unit(benchmark::kMillisecond);

void BM_FillLayerPlainScan(benchmark::State& state) {
  FillLayer(state, true);
}
BENCHMARK(BM_FillLayerPlainScan)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindNearestRecordAfterTheFirstClick(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  Write("Near.TMP", Rings(1000000, 50, 50, 5, 0.1, 450));
  pelo::PathRecord2D p{0, 12.3f, 45.6f};
  std::int32_t index = 0;
  pelo::FindNearestRecord("Near.TMP", p, index, 0);
  gNearestCpu = pelo::bench::CpuPerIteration(state, [&] {
    p = pelo::PathRecord2D{0, 12.3f, 45.6f};
    pelo::FindNearestRecord("Near.TMP", p, index, 0);
    benchmark::DoNotOptimize(index);
  });
  pelo::ForgetNearestRecordCache();
  state.counters["index"] = index;
}
BENCHMARK(BM_FindNearestRecordAfterTheFirstClick)->Unit(benchmark::kMillisecond);

// The anchor of the search: one pass over the same records in memory for
// the smallest squared distance to the click.
void BM_PlainNearestRecordScan(benchmark::State& state) {
  const std::vector<PathRecord> records = Rings(1000000, 50, 50, 5, 0.1, 450);
  std::size_t best = 0;
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    double nearest = 1e300;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const double dx = records[i].x - 12.3, dy = records[i].y - 45.6;
      const double d = dx * dx + dy * dy;
      if (d < nearest) nearest = d, best = i;
    }
    benchmark::DoNotOptimize(best);
  });
  state.counters["index"] = static_cast<double>(best);
  state.counters["nearest_ratio"] = gNearestCpu / cpu;
}
BENCHMARK(BM_PlainNearestRecordScan)->Unit(benchmark::kMillisecond);

}  // namespace
