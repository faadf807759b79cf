// A binary STL of 2 million facets (100 MB, a wavy plate of 3000 x 2000 mm):
// read into a triangle file, rasterised onto a 3000 x 2000 grid and into the
// 400 x 400 orientation preview. The reader's anchor is a plain reader that
// writes the identical triangle file; the raster's is a plain one-thread
// z-buffer rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/path_record.h"
#include "relief/mesh_raster.h"
#include "relief/relief_grid.h"
#include "relief/relief_header.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_work_files.h"
#include "relief/stl_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuadsX = 1000, kQuadsY = 1000;  // two facets each
constexpr float kWidth = 3000, kHeight = 2000;

float Height(float x, float y) {
  return 20 + 15 * std::sin(x / 170.0f) * std::cos(y / 130.0f);
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / "pelo-bench-mesh";
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream out("MESH.STL", std::ios::binary);
    char header[80] = "bench plate";
    out.write(header, sizeof header);
    const std::uint32_t count = 2u * kQuadsX * kQuadsY;
    out.write(reinterpret_cast<const char*>(&count), 4);
    std::vector<char> row(static_cast<std::size_t>(kQuadsX) * 100);
    for (int j = 0; j < kQuadsY; ++j) {
      char* p = row.data();
      for (int i = 0; i < kQuadsX; ++i) {
        const float x0 = kWidth * i / kQuadsX, x1 = kWidth * (i + 1) / kQuadsX;
        const float y0 = kHeight * j / kQuadsY, y1 = kHeight * (j + 1) / kQuadsY;
        const float a[3] = {x0, y0, Height(x0, y0)}, b[3] = {x1, y0, Height(x1, y0)},
                    c[3] = {x1, y1, Height(x1, y1)}, d[3] = {x0, y1, Height(x0, y1)};
        const float* tris[2][3] = {{a, b, c}, {a, c, d}};
        for (const auto& tri : tris) {
          std::memset(p, 0, 50);
          for (int k = 0; k < 3; ++k) std::memcpy(p + 12 + 12 * k, tri[k], 12);
          p += 50;
        }
      }
      out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    out.close();
    pelo::PathBounds box;
    std::string title;
    pelo::ImportStl("MESH.STL", "MESH.TRI", box, title);
    return dir;
  }();
  return folder;
}

void BM_ReadStl(benchmark::State& state) {
  Folder();
  pelo::PathBounds box;
  std::string title;
  for (auto _ : state) pelo::ImportStl("MESH.STL", "READ.TRI", box, title);
}

// The anchor: a plain reader of the same STL that writes the identical
// triangle file (three corner records of type 12 per facet) and the box,
// by fread and fwrite of 1 MB blocks.
void BM_ReadStlPlainAnchor(benchmark::State& state) {
  Folder();
  std::vector<char> in(50 * 20000);
  std::vector<pelo::PathRecord> out(3 * 20000);
  float low[3], high[3];
  for (auto _ : state) {
    std::FILE* f = std::fopen("MESH.STL", "rb");
    std::FILE* o = std::fopen("PLAIN.TRI", "wb");
    std::fseek(f, 84, SEEK_SET);
    std::fill(low, low + 3, 1e30f);
    std::fill(high, high + 3, -1e30f);
    std::size_t got = 0;
    while ((got = std::fread(in.data(), 50, 20000, f)) > 0) {
      for (std::size_t t = 0; t < got; ++t)
        for (int k = 0; k < 3; ++k) {
          float v[3];
          std::memcpy(v, &in[50 * t + 12 + 12 * k], 12);
          out[3 * t + k] = {pelo::kPathDraw3D, v[0], v[1], v[2]};
          for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], v[a]);
            high[a] = std::max(high[a], v[a]);
          }
        }
      std::fwrite(out.data(), sizeof(pelo::PathRecord), 3 * got, o);
    }
    std::fclose(f);
    std::fclose(o);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
  const auto bytes = [](const char* name) {
    std::ifstream s(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(s)), std::istreambuf_iterator<char>());
  };
  state.counters["identical"] = bytes("PLAIN.TRI") == bytes("READ.TRI") ? 1 : 0;
}

// Wall seconds per raster on 1, 4 and all threads, CPU seconds per preview,
// for the anchors' ratios.
double gRasterWall[3] = {0, 0, 0};
double gPreviewCpu = 0;

// On one worker thread (argument 1) and on every core (0).
void BM_RasteriseOnto3000x2000(benchmark::State& state) {
  Folder();
  pelo::ReliefWorkerThreads = static_cast<unsigned>(state.range(0));
  pelo::ReliefGrid grid;
  pelo::ReliefHeaderInit(grid.header, 2000, 3000, -32766, 32767, 1, 1, 0.001f, 0, 0, 20, "BENCH");
  pelo::ReliefGridAllocRows(grid);
  const pelo::PathRecord centre{12, kWidth / 2, kHeight / 2, 20};
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pelo::ReliefGridFill(grid, pelo::kReliefNoHeight);
    pelo::RasteriseTrianglesToRelief("MESH.TRI", grid, centre, 0, 0, 0, false);
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int slot = state.range(0) == 1 ? 0 : state.range(0) == 4 ? 1 : 2;
  gRasterWall[slot] = wall / static_cast<double>(state.iterations());
  pelo::ReliefGridFree(grid);
  pelo::ReliefWorkerThreads = 0;
}

// An independent one-thread z-buffer rasteriser of the triangle file onto a
// grid of kColumns x kRows cells, each corner first mapped by `map`: each row
// at its cell centre, the cells between the two edge crossings of the row
// taking the interpolated height when it is higher.
template <class Map>
void PlainRasterise(std::vector<float>& cells, int columns, int rows, Map&& map) {
  std::vector<pelo::PathRecord> block(3 * 10000);
  std::fill(cells.begin(), cells.end(), -1e30f);
  std::FILE* in = std::fopen("MESH.TRI", "rb");
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 3 * sizeof(pelo::PathRecord), 10000, in)) > 0) {
    for (std::size_t t = 0; t < got; ++t) {
      pelo::PathRecord c[3] = {block[3 * t], block[3 * t + 1], block[3 * t + 2]};
      for (pelo::PathRecord& p : c) map(p);
      const float low = std::min({c[0].y, c[1].y, c[2].y});
      const float high = std::max({c[0].y, c[1].y, c[2].y});
      const int r0 = std::max(0, static_cast<int>(std::ceil(low - 0.5f)));
      const int r1 = std::min(rows - 1, static_cast<int>(std::floor(high - 0.5f)));
      for (int r = r0; r <= r1; ++r) {
        const float y = r + 0.5f;
        float xs[2], zs[2];
        int n = 0;
        for (int e = 0; e < 3 && n < 2; ++e) {
          const pelo::PathRecord& a = c[e];
          const pelo::PathRecord& b = c[(e + 1) % 3];
          if ((a.y <= y) == (b.y <= y)) continue;
          const float f = (y - a.y) / (b.y - a.y);
          xs[n] = a.x + f * (b.x - a.x);
          zs[n++] = a.z + f * (b.z - a.z);
        }
        if (n < 2) continue;
        if (xs[1] < xs[0]) std::swap(xs[0], xs[1]), std::swap(zs[0], zs[1]);
        const int c0 = std::max(0, static_cast<int>(std::ceil(xs[0] - 0.5f)));
        const int c1 = std::min(columns - 1, static_cast<int>(std::floor(xs[1] - 0.5f)));
        const float slope = xs[1] > xs[0] ? (zs[1] - zs[0]) / (xs[1] - xs[0]) : 0;
        float* row = &cells[static_cast<std::size_t>(r) * columns];
        for (int col = c0; col <= c1; ++col)
          row[col] = std::max(row[col], zs[0] + slope * (col + 0.5f - xs[0]));
      }
    }
  }
  std::fclose(in);
}

// The anchor of the raster: the plain rasteriser onto the same 3000 x 2000
// grid of 1 mm cells.
void BM_PlainRasteriserAnchor(benchmark::State& state) {
  Folder();
  std::vector<float> cells(std::size_t{3000} * 2000);
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    PlainRasterise(cells, 3000, 2000, [](pelo::PathRecord&) {});
    benchmark::DoNotOptimize(cells.data());
  });
  state.counters["raster_ratio_1"] = gRasterWall[0] / cpu;
  state.counters["raster_ratio_4"] = gRasterWall[1] / cpu;
}

// The raster on every core and the anchor in turn, once each per
// iteration: the ratio of the raster's wall time to the anchor's, median of
// the pairs, so that the machine's changing speed meets both alike.
void BM_RasteriseAllCoresAgainstTheAnchor(benchmark::State& state) {
  Folder();
  pelo::ReliefGrid grid;
  pelo::ReliefHeaderInit(grid.header, 2000, 3000, -32766, 32767, 1, 1, 0.001f, 0, 0, 20, "BENCH");
  pelo::ReliefGridAllocRows(grid);
  const pelo::PathRecord centre{12, kWidth / 2, kHeight / 2, 20};
  std::vector<float> cells(std::size_t{3000} * 2000);
  const pelo::bench::PairedRatio r = pelo::bench::MedianPairedRatio(
      state,
      [&] {
        pelo::ReliefGridFill(grid, pelo::kReliefNoHeight);
        pelo::RasteriseTrianglesToRelief("MESH.TRI", grid, centre, 0, 0, 0, false);
      },
      [&] {
        PlainRasterise(cells, 3000, 2000, [](pelo::PathRecord&) {});
        benchmark::DoNotOptimize(cells.data());
      });
  state.counters["raster_ms"] = r.workWall * 1e3;
  state.counters["anchor_ms"] = r.anchorWall * 1e3;
  state.counters["raster_ratio_all"] = r.wall;
  pelo::ReliefGridFree(grid);
}

void BM_Preview400(benchmark::State& state) {
  Folder();
  const pelo::PathRecord centre{12, kWidth / 2, kHeight / 2, 20};
  const float r = 1.04f * std::sqrt(1500.0f * 1500 + 1000.0f * 1000 + 15.0f * 15);
  const pelo::PathBounds cube{{1, centre.x - r, centre.y - r, centre.z - r},
                              {5, centre.x + r, centre.y + r, centre.z + r}};
  fs::copy_file("MESH.TRI", "VekAR2.TMP", fs::copy_options::overwrite_existing);
  gPreviewCpu = pelo::bench::CpuPerIteration(
      state, [&] { pelo::MeshToReliefRaster("VekAR2.TMP", cube, centre, 10, 20, 30, 400, 400); });
}

// The anchor of the preview: the plain rasteriser onto 400 x 400 cells of
// the same cube, each corner turned about the plate's middle by the same
// three angles first.
void BM_PlainPreviewAnchor(benchmark::State& state) {
  Folder();
  const double r = 1.04 * std::sqrt(1500.0 * 1500 + 1000.0 * 1000 + 15.0 * 15);
  const double cell = 2 * r / 400;
  const double rad = std::numbers::pi / 180;
  const double ca = std::cos(10 * rad), sa = std::sin(10 * rad), cb = std::cos(20 * rad),
               sb = std::sin(20 * rad), cc = std::cos(30 * rad), sc = std::sin(30 * rad);
  std::vector<float> cells(400 * 400);
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    PlainRasterise(cells, 400, 400, [&](pelo::PathRecord& p) {
      double x = p.x - kWidth / 2, y = p.y - kHeight / 2, z = p.z - 20;
      double t = ca * x - sa * y;
      y = sa * x + ca * y, x = t;
      t = cb * y - sb * z;
      z = sb * y + cb * z, y = t;
      t = cc * x - sc * z;
      z = sc * x + cc * z, x = t;
      p.x = static_cast<float>((x + r) / cell), p.y = static_cast<float>((y + r) / cell);
      p.z = static_cast<float>(z);
    });
    benchmark::DoNotOptimize(cells.data());
  });
  state.counters["preview_ratio"] = gPreviewCpu / cpu;
}

}  // namespace

BENCHMARK(BM_ReadStl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStlPlainAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseOnto3000x2000)
    ->Arg(1)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainRasteriserAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseAllCoresAgainstTheAnchor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Preview400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPreviewAnchor)->Unit(benchmark::kMillisecond);
