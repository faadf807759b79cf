// The DXF writer on a million records in both element styles, against a
// plain writer of the identical bytes: a loop over the same records that
// formats with std::to_chars into one buffer and writes it with fwrite. The
// LINE/ARC style fits arcs first; its anchor runs the same fitting and then
// writes, so that the ratio is the writing alone. Each anchor checks that
// its file equals the writer's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_files.h"
#include "formats/dxf_writer.h"
#include "formats/export_arc_fitting.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace {

// Shared start of the four benchmarks below. The output folder is entered before a relative file
// name is used, and the settings image is allocated and filled with defaults just once per
// process, since a later benchmark finds it already loaded.
std::string MillionRecords() {
  pelo::bench::EnterOutputFolder();
  if (!pelo::ParImageLoaded()) {
    pelo::ParImageAllocate();
    pelo::ParDefaults();
  }
  return pelo::bench::WriteBenchRecords("dxf-million.TMP",
                                        pelo::bench::MillionContourRecords({}, -0.5f));
}

// Copies the file's raw bytes straight into records, so the file must have the same layout as
// PathRecord in memory. The integer division drops an incomplete record at the end, which keeps
// the copy inside the bytes read.
std::vector<pelo::PathRecord> ReadRecords(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<pelo::PathRecord> records(bytes.size() / sizeof(pelo::PathRecord));
  std::memcpy(records.data(), bytes.data(), records.size() * sizeof(pelo::PathRecord));
  return records;
}

// CPU seconds per iteration of the last writer benchmark, for the ratio
// its anchor reports.
double gWriterCpu = 0;

// The plain writer: text into a 1 MB buffer, numbers by to_chars.
class PlainText {
 public:
  explicit PlainText(const std::string& file) : f_(std::fopen(file.c_str(), "wb")) {
    buffer_.resize(1 << 20);
  }
  // Writes what is still buffered, then closes. The anchors create their PlainText inside the
  // timed lambda, so this last write counts in the CPU time and the file is complete before
  // SameFileBytes compares it.
  ~PlainText() {
    std::fwrite(buffer_.data(), 1, used_, f_);
    std::fclose(f_);
  }
  void text(std::string_view s) {
    room(s.size());
    std::memcpy(buffer_.data() + used_, s.data(), s.size());
    used_ += s.size();
  }
  void number(double v, int decimals) {
    // Fixed notation of the largest double has 309 digits before the point; with sign, point and
    // four decimals that is 315 characters, so to_chars cannot run out of its 400.
    room(400);
    char* p = buffer_.data() + used_;
    const auto r = std::to_chars(p, p + 400, v, std::chars_format::fixed, decimals);
    // Keeps at most the first 20 characters of a number: 12.5 with three decimals advances by the
    // 6 of 12.500, while a longer text is cut because the next write starts over its tail.
    used_ += std::min<std::size_t>(static_cast<std::size_t>(r.ptr - p), 20);
  }
  // The code string brings its own line end, so just the value's is added here.
  void pair(std::string_view code, double v, int decimals) {
    text(code);
    number(v, decimals);
    text("\r\n");
  }

 private:
  // Makes space for n more bytes by writing out the whole buffer when they would not fit; an exact
  // fit stays buffered. The buffer never grows, so n must not exceed its 1 MB.
  void room(std::size_t n) {
    if (used_ + n <= buffer_.size()) return;
    std::fwrite(buffer_.data(), 1, used_, f_);
    used_ = 0;
  }
  std::FILE* f_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

// Leaves gWriterCpu and million-poly.dxf behind for the anchor that follows; the LINE/ARC
// benchmark overwrites gWriterCpu, so the order of registration matters.
void BM_DxfWritePolylinesMillion(benchmark::State& state) {
  const std::string source = MillionRecords();
  gWriterCpu = pelo::bench::CpuPerIteration(
      state, [&] { pelo::WriteDxfFile(source, "million-poly.dxf", 3, pelo::kDxfPolylines, 0); });
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("million-poly.dxf"));
}
BENCHMARK(BM_DxfWritePolylinesMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DxfPolylinesPlainAnchor(benchmark::State& state) {
  const std::string source = MillionRecords();
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    const std::vector<pelo::PathRecord> records = ReadRecords(source);
    PlainText out("plain-poly.dxf");
    out.text("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    // 0 before the first move, 11 after a move that has no draw yet, 10 while a polyline is open.
    // Move, draw, draw, move gives one POLYLINE with three vertices and then its SEQEND; a move
    // followed by another move writes nothing.
    int state10 = 0;
    double x = 0, y = 0;
    for (const pelo::PathRecord& r : records) {
      if (r.type == pelo::kPathMove) {
        if (state10 == 10) out.text("  0\r\nSEQEND\r\n  8\r\n0\r\n");
        state10 = 11;
        x = r.x;
        y = r.y;
      } else if (r.type == pelo::kPathDraw) {
        // The POLYLINE header and the start vertex wait for the first draw, which is why the
        // move's x and y are remembered. The start vertex gets a literal 0.0 as its height, the
        // later ones their record's z.
        if (state10 == 11) {
          out.text(
              "  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n"
              "0.0\r\n  0\r\nVERTEX\r\n  8\r\n0\r\n");
          out.pair(" 10\r\n", x, 3);
          out.pair(" 20\r\n", y, 3);
          out.text(" 30\r\n0.0\r\n");
        }
        state10 = 10;
        out.text("  0\r\nVERTEX\r\n  8\r\n0\r\n");
        out.pair(" 10\r\n", r.x, 3);
        out.pair(" 20\r\n", r.y, 3);
        out.pair(" 30\r\n", r.z, 3);
      }
    }
    // The last contour has no move after it to close it.
    if (state10 == 10) out.text("  0\r\nSEQEND\r\n  8\r\n0\r\n");
    out.text("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  });
  state.counters["identical"] =
      pelo::bench::SameFileBytes("plain-poly.dxf", "million-poly.dxf") ? 1 : 0;
  state.counters["writer_ratio"] = gWriterCpu / cpu;
}
BENCHMARK(BM_DxfPolylinesPlainAnchor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DxfWriteLinesMillion(benchmark::State& state) {
  const std::string source = MillionRecords();
  gWriterCpu = pelo::bench::CpuPerIteration(
      state, [&] { pelo::WriteDxfFile(source, "million-lines.dxf", 3, pelo::kDxfLinesArcs, 0); });
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("million-lines.dxf"));
}
BENCHMARK(BM_DxfWriteLinesMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DxfLinesPlainAnchor(benchmark::State& state) {
  const std::string source = MillionRecords();
  const double cpu = pelo::bench::CpuPerIteration(state, [&] {
    // The fitting stays inside the timed part because the writer's time includes it too.
    const std::vector<pelo::PathRecord> records =
        ReadRecords(pelo::FitArcsForExport(source, 6.2831855f));
    PlainText out("plain-lines.dxf");
    out.text("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    double x = 0, y = 0;
    bool arc = false;
    for (const pelo::PathRecord& r : records) {
      if (r.type == pelo::kPathMove) {
        x = r.x;
        y = r.y;
      } else if (r.type == pelo::kPathDraw || r.type == pelo::kPathDraw3D) {
        // The first draw after an arc is dropped if both coordinates lie within 0.001 of the
        // current point, as it would be a line of no length. The skip leaves x and y at the
        // computed arc end, from which the next line starts.
        if (arc) {
          arc = false;
          if (std::fabs(r.x - x) < 0.001 && std::fabs(r.y - y) < 0.001) continue;
        }
        out.text("  0\r\nLINE\r\n  8\r\n0\r\n");
        out.pair(" 10\r\n", x, 3);
        out.pair(" 20\r\n", y, 3);
        out.pair(" 11\r\n", r.x, 3);
        out.pair(" 21\r\n", r.y, 3);
        x = r.x;
        y = r.y;
      } else if (r.type == pelo::kPathArc) {
        // An arc record holds radius, start angle and sweep in radians in x, y and z, and starts
        // at the current point. From (10, 0) with radius 5, angle 0 and sweep pi/2 the centre is
        // (5, 0), the angles are 0 and 90 degrees and the new point is (5, 5).
        const double radius = r.x, a = r.y, s = r.z;
        const double cx = x - radius * std::cos(a), cy = y - radius * std::sin(a);
        double start = a * 180 / std::numbers::pi, end = (a + s) * 180 / std::numbers::pi;
        // A DXF arc runs counterclockwise from code 50 to code 51, so a negative sweep has its
        // ends exchanged: 90 to 0 is written as 0 to 90.
        if (start > end) std::swap(start, end);
        out.text("  0\r\nARC\r\n  8\r\n0\r\n");
        out.pair(" 10\r\n", cx, 4);
        out.pair(" 20\r\n", cy, 4);
        out.text(" 30\r\n0.0\r\n");
        out.pair(" 40\r\n", radius, 4);
        out.pair(" 50\r\n", start, 4);
        out.pair(" 51\r\n", end, 4);
        // Uses the signed sweep, not the exchanged angles, so that the path also goes on from the
        // right end after a clockwise arc.
        x = cx + radius * std::cos(a + s);
        y = cy + radius * std::sin(a + s);
        arc = true;
      }
    }
    out.text("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  });
  state.counters["identical"] =
      pelo::bench::SameFileBytes("plain-lines.dxf", "million-lines.dxf") ? 1 : 0;
  // Above 1 the writer needs more CPU time than the plain loop.
  state.counters["writer_ratio"] = gWriterCpu / cpu;
}
BENCHMARK(BM_DxfLinesPlainAnchor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
