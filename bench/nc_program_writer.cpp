#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_files.h"
#include "host/clock.h"
#include "nc/module_init.h"
#include "nc/nc_program_writer.h"
#include "platform/general_options.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace {

using pelo::PathRecord;

void Save(const std::string& name, const std::vector<PathRecord>& job) {
  pelo::test::writeFileBytes(name, std::string(reinterpret_cast<const char*>(job.data()),
                                               job.size() * sizeof(PathRecord)));
}

// One tool, then pieces of one move and nine cuts over a 300 x 200 mm sheet.
void WriteJob(const std::string& name, int records) {
  std::vector<PathRecord> job;
  job.reserve(records);
  job.push_back({pelo::kPathTool156, 2.0f, 1.5f, 5.0f});
  job.push_back({pelo::kPathTool157, 18000.0f, 0.0f, 1.0f});
  for (int i = 0; static_cast<int>(job.size()) < records; ++i) {
    const float x = static_cast<float>(i % 3000) * 0.1f;
    const float y = static_cast<float>(i % 2000) * 0.1f;
    if (i % 10 == 0) {
      job.push_back({pelo::kPathMove, x, y, 0.0f});
    } else {
      job.push_back({pelo::kPathDraw3D, x + 0.013f * (i % 7), y, 0.25f * (i % 5)});
    }
  }
  Save(name, job);
}

// One tool, then pieces of a move, straight cuts and fitted arcs (an arc
// mark and its end point): the 2D road of the writer.
std::vector<PathRecord> CutsAndArcs(int records) {
  std::vector<PathRecord> job;
  job.reserve(records);
  job.push_back({pelo::kPathBoundsMin, 0, 0, 0});
  job.push_back({pelo::kPathBoundsMax, 300, 200, 1.5f});
  job.push_back({pelo::kPathTool156, 2.0f, 1.5f, 5.0f});
  job.push_back({pelo::kPathTool157, 18000.0f, 0.0f, 1.0f});
  for (int piece = 0; static_cast<int>(job.size()) < records; ++piece) {
    const float x = static_cast<float>(piece % 290) + 0.5f;
    const float y = static_cast<float>((piece / 290) % 190) + 0.25f;
    job.push_back({pelo::kPathMove, x, y, 0});
    for (int k = 1; k <= 10; ++k) {
      job.push_back({pelo::kPathDraw, x + 0.05f * k, y + 0.013f * k, 0});
    }
    // A half circle of radius 0.5 about a point above the last cut.
    const float ex = x + 0.5f, ey = y + 0.13f;
    job.push_back({pelo::kPathArcMark, ex, ey + 0.5f, 0});
    job.push_back({pelo::kPathDraw, ex, ey + 1.0f, 0});
    job.push_back({pelo::kPathDraw, x, ey + 1.0f, 0});
  }
  job.resize(static_cast<std::size_t>(records));
  return job;
}

void PrepareSettings(int dialect, float wrapDiameter, std::int16_t pieceMode) {
  pelo::InitNcModule();
  pelo::ParImageAllocate();
  pelo::ParDefaults();
  pelo::ParNcOutput rec{};
  pelo::ParGet(pelo::kNcOutputSection, &rec, sizeof rec);
  rec.Dialect = static_cast<std::int16_t>(dialect);
  rec.BlockNumbering = 1;
  rec.WrapDiameter = wrapDiameter;
  rec.NcMindPieceMode = pieceMode;
  pelo::ParPut(pelo::kNcOutputSection, &rec, sizeof rec);
  // The path holds its arcs already: the fitting before the run stays off.
  pelo::ParGeneralOptions general =
      pelo::ParGetRecord<pelo::ParGeneralOptions>(pelo::kParGeneralSection);
  general.ExportArcTolerance = 0;
  pelo::ParPutRecord(pelo::kParGeneralSection, general);
}

void BM_WriteNcProgramDialect0(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  const int records = static_cast<int>(state.range(0));
  WriteJob("job.tmp", records);
  pelo::InitNcModule();
  pelo::ParImageAllocate();
  pelo::ParDefaults();
  pelo::ParNcOutput rec{};
  pelo::ParGet(pelo::kNcOutputSection, &rec, sizeof rec);
  rec.Dialect = 0;
  rec.BlockNumbering = 1;
  pelo::ParPut(pelo::kNcOutputSection, &rec, sizeof rec);
  for (auto _ : state) {
    pelo::WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records),
                                                   benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("job.nc"));
  pelo::ParImageFree();
}
BENCHMARK(BM_WriteNcProgramDialect0)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The cuts-and-arcs path in dialect 0, in 46 (turned first) and in 55
// (pieces marked first, wrapped onto the rotary axis).
void BM_WriteCutsAndArcs(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::ManualClock clock;  // the pause after a turned run passes at once
  pelo::HostSetClock(&clock);
  const int dialect = static_cast<int>(state.range(0));
  Save("job.tmp", CutsAndArcs(1000000));
  PrepareSettings(dialect, dialect == 55 ? 40.0f : 0.0f, dialect == 55 ? 1 : 0);
  for (auto _ : state) {
    pelo::WriteNcProgram("job.tmp", "job.nc", "job", 1, static_cast<std::uint8_t>(dialect));
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("job.nc"));
  pelo::ParImageFree();
  pelo::HostSetClock(nullptr);
}
BENCHMARK(BM_WriteCutsAndArcs)->Arg(0)->Arg(46)->Arg(55)->Unit(benchmark::kMillisecond);

// The anchor: a plain writer of the same kind of lines (one G1 or G2 block
// per record, coordinates by std::to_chars), without modal words, tool
// changes or approaches.
void BM_PlainWriterAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  const std::vector<PathRecord> job = CutsAndArcs(1000000);
  Save("job.tmp", job);
  for (auto _ : state) {
    std::FILE* in = std::fopen("job.tmp", "rb");
    std::FILE* out = std::fopen("plain.nc", "wb");
    std::vector<PathRecord> block(5000);
    std::string text;
    char number[32];
    auto word = [&](char letter, float v) {
      text += ' ';
      text += letter;
      auto r = std::to_chars(number, number + sizeof number, std::round(double(v) * 1000) / 1000,
                             std::chars_format::general);
      text.append(number, r.ptr);
    };
    std::size_t n = 0;
    bool arc = false;
    while ((n = std::fread(block.data(), sizeof(PathRecord), block.size(), in)) > 0) {
      for (std::size_t i = 0; i < n; ++i) {
        const PathRecord r = block[i];
        if (r.type == pelo::kPathArcMark) {
          arc = true;
          continue;
        }
        if (r.type != pelo::kPathDraw && r.type != pelo::kPathMove) continue;
        text += r.type == pelo::kPathMove ? "G0" : arc ? "G2" : "G1";
        word('X', r.x);
        word('Y', r.y);
        text += "\r\n";
        arc = false;
      }
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
    std::fclose(in);
    std::fclose(out);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("plain.nc"));
}
BENCHMARK(BM_PlainWriterAnchor)->Unit(benchmark::kMillisecond);

// The anchor for the identical bytes: the program of a dialect is read once
// and split into its numbers (a sign, digits, a point and decimals, kept as
// an integer of the last decimal when that gives them back as they stand)
// and the text between them. The anchor then writes that file again from
// the parts, each number by integer std::to_chars with its point set in,
// into one buffer, in one fwrite: the formatting and writing of the same
// bytes without any of the writer's decisions.
struct ProgramPart {
  std::int64_t scaled;  // the number times 10^decimals
  int decimals;         // -1: text
  bool negative;        // also "-0.000"
  std::string text;
};

// The number scaled by 10^decimals, by integer to_chars and a point set in.
char* WriteScaled(char* out, std::int64_t scaled, int decimals, bool negative) {
  if (negative) *out++ = '-';
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, scaled).ptr;
  const auto n = static_cast<int>(end - digits);
  if (decimals == 0) return std::copy(static_cast<const char*>(digits), end, out);
  if (n <= decimals) {
    *out++ = '0';
    *out++ = '.';
    for (int k = n; k < decimals; ++k) *out++ = '0';
    return std::copy(static_cast<const char*>(digits), end, out);
  }
  const char* point = end - decimals;
  out = std::copy(static_cast<const char*>(digits), point, out);
  *out++ = '.';
  return std::copy(point, end, out);
}

std::vector<ProgramPart> SplitProgram(const std::string& bytes) {
  std::vector<ProgramPart> parts;
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t j = i;
    const bool negative = bytes[j] == '-';
    if (negative) ++j;
    const std::size_t digits = j;
    while (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j]))) ++j;
    int decimals = 0;
    if (j > digits && j + 1 < bytes.size() && bytes[j] == '.' &&
        std::isdigit(static_cast<unsigned char>(bytes[j + 1]))) {
      ++j;
      const std::size_t first = j;
      while (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j]))) ++j;
      decimals = static_cast<int>(j - first);
    }
    if (j > digits && j - digits < 17) {
      const std::string number = bytes.substr(i, j - i);
      std::string plain;
      for (char c : number.substr(negative ? 1 : 0))
        if (c != '.') plain += c;
      const std::int64_t scaled = std::strtoll(plain.c_str(), nullptr, 10);
      char buffer[40];
      const std::string again(buffer, WriteScaled(buffer, scaled, decimals, negative));
      if (again == number) {
        if (!text.empty()) parts.push_back({0, -1, false, std::move(text)});
        text.clear();
        parts.push_back({scaled, decimals, negative, {}});
        i = j;
        continue;
      }
    }
    text += bytes[i++];
  }
  if (!text.empty()) parts.push_back({0, -1, false, text});
  return parts;
}

// The writer of the cuts-and-arcs path in the dialects of the speed goal,
// run in turn with its anchor: the plain writer of the identical bytes,
// which reads the same path file once, writes the program from its parts
// into one buffer and syncs the file as the writer's safe replacing does.
void BM_WriteCutsAndArcsGoal(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  const int dialect = static_cast<int>(state.range(0));
  const std::vector<PathRecord> job = CutsAndArcs(1000000);
  Save("job.tmp", job);
  PrepareSettings(dialect, 0.0f, 0);
  auto writer = [&] {
    pelo::WriteNcProgram("job.tmp", "job.nc", "job", 1, static_cast<std::uint8_t>(dialect));
  };
  writer();
  const std::string bytes = pelo::test::readFileBytes("job.nc");
  const std::vector<ProgramPart> parts = SplitProgram(bytes);
  auto anchor = [&] {
    std::vector<PathRecord> records(job.size());
    std::FILE* in = std::fopen("job.tmp", "rb");
    const std::size_t got = std::fread(records.data(), sizeof(PathRecord), records.size(), in);
    std::fclose(in);
    benchmark::DoNotOptimize(got);
    std::vector<char> out(bytes.size() + 64);
    char* p = out.data();
    for (const ProgramPart& part : parts) {
      if (part.decimals < 0)
        p = std::copy(part.text.begin(), part.text.end(), p);
      else
        p = WriteScaled(p, part.scaled, part.decimals, part.negative);
    }
    std::FILE* f = std::fopen("plain.nc", "wb");
    std::fwrite(out.data(), 1, static_cast<std::size_t>(p - out.data()), f);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
  };
  const pelo::bench::PairedRatio r = pelo::bench::MedianPairedRatio(state, writer, anchor);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["identical"] = pelo::test::readFileBytes("plain.nc") == bytes ? 1 : 0;
  state.counters["writer_ms"] = r.workCpu * 1e3;
  state.counters["plain_ms"] = r.anchorCpu * 1e3;
  state.counters["writer_ratio"] = r.cpu;
  state.counters["wall_ratio"] = r.wall;
  pelo::ParImageFree();
}
BENCHMARK(BM_WriteCutsAndArcsGoal)
    ->Arg(0)
    ->Arg(1)
    ->Arg(22)
    ->Arg(72)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
