// The filled rendering of a path file of one million records into a
// 4000 x 4000 picture, against cairo filling the same closed contours
// (even-odd, without antialiasing) into an image surface of that size.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "formats/ui/bitmap_export.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "relief/ui/picture_output.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kSides = 24;
constexpr int kPicture = 4000;

// Small closed polygons of 24 sides over a 100 x 100 mm work area, laid
// out row by row as the letters of an engraving are, a new pen every 25
// rows, so that the fill runs once per pen over neighbouring contours.
std::vector<pelo::PathRecord> ContourRecords(bool pens) {
  std::vector<pelo::PathRecord> records;
  records.reserve(kRecords + 64);
  records.push_back({pelo::kPathPen, 1, 0, 0});
  constexpr int kPerRow = 200;
  for (int contour = 0; static_cast<int>(records.size()) + kSides + 2 <= kRecords; ++contour) {
    const int row = contour / kPerRow, column = contour % kPerRow;
    if (pens && column == 0 && row > 0 && row % 25 == 0)
      records.push_back({pelo::kPathPen, static_cast<float>(1 + row / 25 % 8), 0, 0});
    const double cx = 0.25 + 0.5 * column;
    const double cy = 0.25 + 0.5 * row;
    const double r = 0.1 + 0.02 * (contour % 7);
    for (int k = 0; k <= kSides; ++k) {
      const double a = k * 2 * std::numbers::pi / kSides;
      records.push_back({k == 0 ? pelo::kPathMove : pelo::kPathDraw,
                         static_cast<float>(cx + r * std::cos(a)),
                         static_cast<float>(cy + r * std::sin(a)), 0});
    }
  }
  return records;
}

// The anchor: the same records as cairo paths, each pen's contours filled
// in one cairo_fill, even-odd like the scan-line fill.
void CairoFill(const std::vector<pelo::PathRecord>& records) {
  const double scale = (kPicture - 8) / 100.0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPicture, kPicture);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const auto& r : records) {
    if (r.type == pelo::kPathPen) {
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, r.x / 8, 0);
    } else if (r.type == pelo::kPathMove) {
      cairo_move_to(cr, r.x * scale, kPicture - r.y * scale);
    } else {
      cairo_line_to(cr, r.x * scale, kPicture - r.y * scale);
    }
  }
  cairo_fill(cr);
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Argument 1: a new pen every 25 rows; 0: all in one pen, one fill file of
// a million records. The picture and cairo's fill run in turn.
void BM_FilledPathsPicture(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen(640, 480);
  const auto records = ContourRecords(state.range(0) != 0);
  std::string bytes(records.size() * sizeof(pelo::PathRecord), '\0');
  std::memcpy(bytes.data(), records.data(), bytes.size());
  pelo::test::writeFileBytes("VekAR1.TMP", bytes);
  pelo::WorkArea = {{0, 0, 0}, {0, 100, 100}};
  pelo::ParPrint settings = pelo::ParGetRecord<pelo::ParViewSettings>(pelo::kParViewSection).Print;
  settings.PictureWidth = kPicture;
  settings.PictureHeight = kPicture;
  settings.Mode = 'J';
  settings.ColourPrint = 'J';
  const pelo::bench::PairedRatio r = pelo::bench::MedianPairedRatio(
      state,
      [&] {
        pelo::DrawingBitmap* bitmap = nullptr;
        pelo::DeviceContext* previous = nullptr;
        pelo::DrawPathsPicture("VekAR1.TMP", settings, bitmap, previous);
        benchmark::DoNotOptimize(bitmap->pixels.Pixel(kPicture / 2, kPicture / 2));
        pelo::DrawDC = previous;
        delete bitmap;
      },
      [&] { CairoFill(records); });
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
  state.counters["picture_MB"] = 4.0 * kPicture * kPicture / 1e6;
  state.counters["picture_ms"] = r.workCpu * 1e3;
  state.counters["cairo_ms"] = r.anchorCpu * 1e3;
  state.counters["picture_ratio"] = r.cpu;
}
BENCHMARK(BM_FilledPathsPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
