#pragma once
// What the format benchmarks share: their scratch folder, path files of a
// million records in contours of 50 points, and the C library's reading of
// a text of numbers, the anchor of the readers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo::bench {

inline std::filesystem::path OutputFolder() {
  auto dir = std::filesystem::temp_directory_path() / "pelo-bench-out";
  std::filesystem::create_directories(dir);
  return dir;
}

// The program folder of this build, for what copies files from it, unless
// PELO_PROGRAM_DIR names another.
inline void UseBuiltProgramFolder() {
  setenv("PELO_PROGRAM_DIR", PELO_BENCH_PROGRAM_DIR, 0);
}

// The output folder, made the current one.
inline std::filesystem::path EnterOutputFolder() {
  const auto dir = OutputFolder();
  std::filesystem::current_path(dir);
  return dir;
}

// CPU seconds of the whole process (every thread) per iteration of work,
// for the ratios the anchors report.
template <class F>
double CpuPerIteration(benchmark::State& state, F&& work) {
  const std::clock_t start = std::clock();
  for (auto _ : state) work();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
         static_cast<double>(state.iterations());
}

// The medians of a work and its anchor run in turn, once each per
// iteration: pairs run back to back, so the load of a shared machine falls
// on both alike. Ratios are work over anchor, of CPU seconds (every thread)
// and of wall seconds.
struct PairedRatio {
  double cpu = 0, wall = 0;             // median of the pairs' ratios
  double workCpu = 0, anchorCpu = 0;    // median seconds
  double workWall = 0, anchorWall = 0;  // median seconds
};

inline double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F, class G>
PairedRatio MedianPairedRatio(benchmark::State& state, F&& work, G&& anchor) {
  std::vector<double> cpu, wall, workCpu, anchorCpu, workWall, anchorWall;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  for (auto _ : state) {
    const std::clock_t c0 = std::clock();
    const Clock::time_point w0 = Clock::now();
    work();
    const std::clock_t c1 = std::clock();
    const Clock::time_point w1 = Clock::now();
    anchor();
    const std::clock_t c2 = std::clock();
    const Clock::time_point w2 = Clock::now();
    workCpu.push_back(static_cast<double>(c1 - c0) / CLOCKS_PER_SEC);
    anchorCpu.push_back(static_cast<double>(c2 - c1) / CLOCKS_PER_SEC);
    workWall.push_back(seconds(w1 - w0));
    anchorWall.push_back(seconds(w2 - w1));
    cpu.push_back(workCpu.back() / std::max(anchorCpu.back(), 1e-6));
    wall.push_back(workWall.back() / std::max(anchorWall.back(), 1e-6));
  }
  return {MedianOf(cpu),       MedianOf(wall),     MedianOf(workCpu),
          MedianOf(anchorCpu), MedianOf(workWall), MedianOf(anchorWall)};
}

// The two files hold the same bytes.
inline bool SameFileBytes(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// A million records: head first, then from its end contours of 50 points
// (a move every 50th record) over a 125 x 370 mm sheet at depth z.
inline std::vector<PathRecord> MillionContourRecords(const std::vector<PathRecord>& head,
                                                     float z = 0) {
  std::vector<PathRecord> records(1'000'000);
  std::copy(head.begin(), head.end(), records.begin());
  for (std::size_t i = head.size(); i < records.size(); ++i)
    records[i] = {static_cast<std::uint8_t>(i % 50 ? kPathDraw : kPathMove),
                  static_cast<float>(i % 1000) * 0.125f, static_cast<float>(i / 1000) * 0.37f, z};
  return records;
}

// Writes the records as the path file name in the output folder; its path.
inline std::string WriteBenchRecords(const std::string& name,
                                     const std::vector<PathRecord>& records) {
  const std::string path = (OutputFolder() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(records.data(), sizeof(PathRecord), records.size(), f);
  std::fclose(f);
  return path;
}

// Every number of every line of file read by fgets and strtod; their sum.
inline double SumNumbersByFgetsStrtod(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return 0;
  char line[256];
  double sum = 0;
  while (std::fgets(line, sizeof line, f)) {
    char* p = line;
    for (char* end = nullptr;; p = end) {
      const double v = std::strtod(p, &end);
      if (end == p) break;
      sum += v;
    }
  }
  std::fclose(f);
  return sum;
}

// The plain drawing of path files, the anchor of the view's drawing: the
// records read in blocks with fread, each move starting and each draw
// continuing a polyline in one colour, mapped as the view maps them and
// put into a pixel buffer by Bresenham's line with a clip test per pixel.
struct PlainCanvas {
  int width = 1280, height = 1024;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(1280 * 1024);
  // Screen x = left + round((x - minX) * scaleX), y = bottom - ...
  double minX = 0, minY = 0, scaleX = 1, scaleY = 1;
  int left = 0, bottom = 0;

  void line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      if (x0 >= 0 && x0 < width && y0 >= 0 && y0 < height)
        pixels[static_cast<std::size_t>(y0) * width + x0] = colour;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void drawFile(const std::string& name, std::uint32_t colour) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return;
    std::vector<PathRecord> block(5000);
    int px = 0, py = 0;
    for (std::size_t got; (got = std::fread(block.data(), sizeof(PathRecord), 5000, f)) > 0;)
      for (std::size_t i = 0; i < got; ++i) {
        const PathRecord& r = block[i];
        const int x = left + static_cast<int>(std::nearbyint((r.x - minX) * scaleX));
        const int y = bottom - static_cast<int>(std::nearbyint((r.y - minY) * scaleY));
        if (r.type == kPathDraw) line(px, py, x, y, colour);
        px = x, py = y;
      }
    std::fclose(f);
  }
};

}  // namespace pelo::bench
