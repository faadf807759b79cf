// A page of the library browser, twelve previews of a 4000 by 3000 relief,
// against the plain reference of reading one such relief whole; and the 3D
// wire preview of a tool-path layer of one million records against reading
// the same records through the block buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/world_view.h"
#include "relief/relief_header.h"
#include "relief/ui/file_library_browser.h"
#include "relief/ui/file_previews.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/path_preview_3d.h"

namespace {

// At two bytes a sample the relief holds 3000 * 4000 * 2 = 24 000 000 bytes after its header.
constexpr int kRows = 3000, kColumns = 4000;
constexpr int kRecords = 1'000'000;

// Writes the header and then 3000 rows of 4000 samples through one reused row buffer. The sine and
// cosine waves add up to at most 2000 either way, which matches the limits given to the header and
// fits 16 bits.
void WriteRelief(const std::string& name) {
  pelo::ReliefHeader header;
  // Gives a fixed value to bytes that the initialisation might leave alone, since the struct is
  // written out raw.
  std::memset(&header, 0, sizeof header);
  pelo::ReliefHeaderInit(header, kRows, kColumns, -2000, 2000, 0.05f, 0.05f, 0.001f, 0, 0, 0,
                         "BENCH");
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  std::vector<std::int16_t> row(kColumns);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c)
      row[c] = static_cast<std::int16_t>(1000 * std::sin(r / 150.0) + 1000 * std::cos(c / 210.0));
    out.write(reinterpret_cast<const char*>(row.data()), sizeof(std::int16_t) * kColumns);
  }
}

// The folder is the first member, so it exists before the screen and before the constructor body
// writes its files; destruction runs the other way round.
struct BrowserScene {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen{1280, 1024};
  BrowserScene() {
    // The one file with data of its own; the names after it are hard links, so a page of previews
    // needs the disk space of a single relief.
    WriteRelief("r00.hrl");
    // Twelve names of one file: the page reads each as if it were its own.
    for (int i = 1; i < pelo::kLibraryPageSize; ++i)
      std::filesystem::create_hard_link(
          "r00.hrl", "r" + std::to_string(i / 10) + std::to_string(i % 10) + ".hrl");
  }
};

void BrowserPageOfTwelveReliefs(benchmark::State& state) {
  BrowserScene scene;
  pelo::WorkTop = 51;
  const pelo::LibraryBrowserLayout l = pelo::LayOutLibraryBrowser();
  for (auto _ : state)
    for (int k = 0; k < pelo::kLibraryPageSize; ++k) {
      // Box k shows file k. The name must be put together as in BrowserScene: two digits, so k =
      // 11 gives r11.hrl.
      const pelo::ClickArea& a = l.boxes[k];
      pelo::DrawFramedPreview("r" + std::to_string(k / 10) + std::to_string(k % 10) + ".hrl",
                              pelo::PreviewBox{a.x1, a.y1, a.x2, a.y2});
    }
}
BENCHMARK(BrowserPageOfTwelveReliefs)->Unit(benchmark::kMillisecond);

// One iteration reads a single relief, while one of the page benchmark draws a full page of them;
// keep this in mind when setting the times side by side.
void ReferenceReadOneReliefWhole(benchmark::State& state) {
  BrowserScene scene;
  std::vector<char> bytes(sizeof(pelo::ReliefHeader) + std::size_t{kRows} * kColumns * 2);
  for (auto _ : state) {
    std::ifstream in("r00.hrl", std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(ReferenceReadOneReliefWhole)->Unit(benchmark::kMillisecond);

struct PathScene {
  pelo::test::TempProgramFolder folder;
  pelo::test::HeadlessScreen screen{1280, 1024};
  // A thousand contours of 1000 records: i = 2500 is a draw at x = 50.0, y = 0.2. Both coordinates
  // end at 99.9 and z stays between -1 and 0, so the path fits the box that the preview benchmark
  // passes.
  PathScene() {
    std::vector<pelo::PathRecord> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      const float x = static_cast<float>(i % 1000) * 0.1f, y = static_cast<float>(i / 1000) * 0.1f;
      records.push_back(
          {static_cast<std::uint8_t>(i % 1000 == 0 ? pelo::kPathMove : pelo::kPathDraw3D), x, y,
           -std::fabs(std::sin(x) * std::cos(y))});
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a benchmark opens it.
    std::ofstream("PLayer0.TMP", std::ios::binary)
        .write(reinterpret_cast<const char*>(records.data()),
               static_cast<std::streamsize>(records.size() * sizeof(pelo::PathRecord)));
    pelo::ViewRect = {1, 35, 65, 1103, 1023};
  }
};

void PathPreviewOfAMillionRecords(benchmark::State& state) {
  PathScene scene;
  const pelo::PathBounds box{{pelo::kPathBoundsMin, 0, 0, -1}, {pelo::kPathBoundsMax, 100, 100, 0}};
  auto c = std::make_unique<pelo::Preview3DContext>();
  // Setup, drawing and finish are all timed, and the context is set up anew for each pass.
  for (auto _ : state) {
    pelo::Preview3DSetup(box, *c, false, true, 'J', 30, 20);
    pelo::Preview3DDrawFile(*c, "PLayer0.TMP", 0, 1);
    pelo::Preview3DFinish(*c);
  }
}
BENCHMARK(PathPreviewOfAMillionRecords)->Unit(benchmark::kMillisecond);

void ReferenceReadTheRecords(benchmark::State& state) {
  PathScene scene;
  for (auto _ : state) {
    // The block buffers are switched on before the file is opened and off again after it is
    // closed, as the loop takes its records from PathBlockBuffer.
    pelo::DatBuffers(pelo::kDatPathOpen, true);
    std::int16_t slot = 0;
    pelo::DatOpen("PLayer0.TMP", pelo::kDatPathOpen, slot, 0);
    double sum = 0;
    // The count starts at a full block to enter the loop, and a shorter or empty block ends it. A
    // file that is an exact multiple of the block size therefore takes one more read.
    for (std::int32_t got = pelo::kDatBlockRecords; got == pelo::kDatBlockRecords;) {
      pelo::DatRead(slot, pelo::kDatBlockRecords, got);
      for (std::int32_t i = 0; i < got; ++i) sum += pelo::PathBlockBuffer[i].x;
    }
    pelo::DatClose(slot);
    pelo::DatBuffers(pelo::kDatPathOpen, false);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(ReferenceReadTheRecords)->Unit(benchmark::kMillisecond);

}  // namespace
