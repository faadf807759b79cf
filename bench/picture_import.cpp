// Importing a 4000 x 3000 colour JPEG as a 12 M-cell relief, without the
// scale dialog, beside decoding the same picture into grey rows alone (the
// part of the import that the picture library does) as the anchor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/cancel.h"
#include "relief/picture_bitmap.h"
#include "relief/picture_grey.h"
#include "relief/ui/picture_import.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / "pelo-bench-picture-import";
    fs::create_directories(dir);
    fs::current_path(dir);
    pelo::PictureBitmap b;
    pelo::AllocPictureBitmap(b, pelo::PixelFormat::k24Bit, 4000, 3000);
    for (int y = 0; y < 3000; ++y) {
      std::uint8_t* line = &b.pixels[static_cast<std::size_t>(y) * b.stride];
      for (int x = 0; x < 4000; ++x) {
        line[3 * x] = static_cast<std::uint8_t>(128 + 100 * std::sin(x / 200.0));
        line[3 * x + 1] = static_cast<std::uint8_t>(128 + 100 * std::cos(y / 150.0));
        line[3 * x + 2] = static_cast<std::uint8_t>((x + y) / 32);
      }
    }
    std::vector<std::uint8_t> jpeg;
    pelo::EncodeJpeg(b, 90, jpeg);
    pelo::WritePictureFile("BIG.JPG", jpeg);
    return dir;
  }();
  return folder;
}

void BM_ImportJpegAsRelief(benchmark::State& state) {
  Folder();
  pelo::ScopedEscAbortCheck esc{[] { return false; }};
  for (auto _ : state) benchmark::DoNotOptimize(pelo::ImportGreyPicture("BIG.JPG", 2, "OUT.TMR"));
}

void BM_DecodeJpegToGreyRows(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    std::int32_t w = 0, h = 0;
    pelo::GreyRows rows = nullptr;
    pelo::LoadJpegAsGrey("BIG.JPG", 1, w, h, rows);
    pelo::FreeGreyRows(w, h, rows);
  }
}

}  // namespace

BENCHMARK(BM_ImportJpegAsRelief)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpegToGreyRows)->Unit(benchmark::kMillisecond);
