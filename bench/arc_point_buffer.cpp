// The point buffer with its arc fitting, as the vhf driver runs it in file
// mode: one million feed points of full circles and straight runs become
// arcs and lines in MKontr_vhf.DAT. The anchors write the same points as one
// line command each through one buffered file, without any fitting, and the
// driver's own command lines each by an open, a write and a close.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "host/clock.h"
#include "machine/arc_point_buffer.h"
#include "machine/machine_record.h"
#include "machine/vhf_driver.h"
#include "machine/vhf_state.h"
#include "platform/general_options.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace {

struct Move {
  bool rapid;
  float x, y, z;
};

// Pieces of a rapid, a plunge, a full circle of radius 5 in 1-degree steps
// and a straight run of 100 points 0.1 mm apart, over a 300 x 200 mm sheet,
// until there are a million feed points.
std::vector<Move> Job() {
  constexpr int kFeedPoints = 1000000;
  std::vector<Move> job;
  job.reserve(kFeedPoints + kFeedPoints / 400);
  int feeds = 0;
  for (int piece = 0; feeds < kFeedPoints; ++piece) {
    const float cx = 10.0f + static_cast<float>(piece % 28) * 10.0f;
    const float cy = 10.0f + static_cast<float>((piece / 28) % 18) * 10.0f;
    job.push_back({true, cx + 5.0f, cy, -2.0f});
    for (int a = 0; a <= 360 && feeds < kFeedPoints; ++a, ++feeds) {
      const double r = a * std::numbers::pi / 180.0;
      job.push_back({false, static_cast<float>(cx + 5.0 * std::cos(r)),
                     static_cast<float>(cy + 5.0 * std::sin(r)), 1.0f});
    }
    for (int k = 1; k <= 100 && feeds < kFeedPoints; ++k, ++feeds)
      job.push_back({false, cx + 5.0f, cy - 0.04f * static_cast<float>(k), 1.0f});
  }
  return job;
}

std::size_t LinesOf(const char* name) {
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return 0;
  std::size_t n = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
  std::fclose(f);
  return n;
}

void ReportMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The command lines the driver wrote, for the anchor of its file mode.
std::vector<std::string> gCommandLines;

void BM_VhfFileModeArcFitting(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  pelo::ParImageAllocate();
  pelo::ParDefaults();  // arc tolerance 0.01
  pelo::ManualClock clock;
  pelo::HostSetClock(&clock);
  const bool savedPending = pelo::VhfInitPending;
  pelo::VhfInitPending = false;
  pelo::ParMachine m;
  pelo::MachineRecordDefaults(m);
  m.MachineType = 4;
  m.Serial.Port = 0;
  const std::vector<Move> job = Job();
  for (auto _ : state) {
    pelo::VhfBeginJob(m);
    for (const Move& mv : job) pelo::VhfMove(m, mv.rapid, mv.x, mv.y, mv.z);
    pelo::VhfFlushPending(m);
    state.PauseTiming();
    pelo::VhfFinishJob(m);
    state.ResumeTiming();
  }
  state.counters["feed_points/s"] =
      benchmark::Counter(1.0e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["commands"] = static_cast<double>(LinesOf(pelo::kVhfCommandFileName));
  gCommandLines.clear();
  if (std::FILE* f = std::fopen(pelo::kVhfCommandFileName, "rb")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) gCommandLines.emplace_back(line);
    std::fclose(f);
  }
  ReportMemory(state);
  pelo::VhfInitPending = savedPending;
  pelo::HostSetClock(nullptr);
  pelo::ParImageFree();
}
BENCHMARK(BM_VhfFileModeArcFitting)->Unit(benchmark::kMillisecond);

// The fitting alone: the same points through the point buffer into a sink
// that only counts, without the command file the driver opens, extends and
// closes for every command.
void BM_ArcFittingAlone(benchmark::State& state) {
  struct Counting final : pelo::ArcPointSink {
    std::size_t lines = 0, arcs = 0;
    void line(const pelo::PathRecord&, bool) override { ++lines; }
    void arc(const pelo::FittedArc&, const pelo::PathRecord&) override { ++arcs; }
  };
  const std::vector<Move> job = Job();
  Counting sink;
  for (auto _ : state) {
    sink = Counting{};
    pelo::ArcPointBuffer b;
    pelo::ArcBufferStart(b, 0.01f, pelo::ArcFitCheck::StepFactor);
    for (const Move& mv : job) {
      const pelo::PathRecord r{mv.rapid ? pelo::kPathMove : pelo::kPathDraw3D, mv.x, mv.y, mv.z};
      pelo::ArcBufferAdd(b, r, sink);
    }
    pelo::ArcBufferFlushPending(b, sink);
  }
  state.counters["feed_points/s"] =
      benchmark::Counter(1.0e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["lines"] = static_cast<double>(sink.lines);
  state.counters["arcs"] = static_cast<double>(sink.arcs);
}
BENCHMARK(BM_ArcFittingAlone)->Unit(benchmark::kMillisecond);

void BM_OneLinePerPointAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  const std::vector<Move> job = Job();
  for (auto _ : state) {
    std::FILE* out = std::fopen("plain.dat", "wb");
    char line[96];
    for (const Move& mv : job) {
      const int n = std::snprintf(line, sizeof line, "A3%ld,%ld,%ld;\r\n", std::lround(mv.x / 0.01),
                                  std::lround(mv.y / 0.01), std::lround(mv.z / 0.01));
      std::fwrite(line, 1, static_cast<std::size_t>(n), out);
    }
    std::fclose(out);
  }
  state.counters["commands"] = static_cast<double>(LinesOf("plain.dat"));
  ReportMemory(state);
}
BENCHMARK(BM_OneLinePerPointAnchor)->Unit(benchmark::kMillisecond);

// The floor of the file mode as the driver must work it: the same command
// lines, each appended by opening the file, writing the line and closing it
// again, with nothing else done.
void BM_OpenAppendClosePerCommandAnchor(benchmark::State& state) {
  pelo::test::TempProgramFolder folder;
  for (auto _ : state) {
    const int created = ::open("plain.dat", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (created >= 0) ::close(created);
    for (const std::string& line : gCommandLines) {
      const int fd = ::open("plain.dat", O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd < 0) continue;
      if (::write(fd, line.data(), line.size()) < 0) state.SkipWithError("write failed");
      ::close(fd);
    }
  }
  state.counters["commands"] = static_cast<double>(gCommandLines.size());
}
BENCHMARK(BM_OpenAppendClosePerCommandAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
