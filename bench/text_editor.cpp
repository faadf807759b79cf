// The text editor on an NC program of 20 MB: loading it into the edit
// control, and scrolling it page by page and far through it with every page
// drawn. The reference is reading the same file line by line with the
// standard library (std::getline into a vector of lines), which any editor
// must at least do; a page drawn has to stay well below a frame of the
// screen (16 ms) for the scrolling to show no wait.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "dialogs/form_text_edit.h"
#include "platform/main_window.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace {

constexpr std::size_t kFileBytes = 20u << 20;

// An NC program of moves, written once per run.
const std::string& NcProgramFile() {
  static pelo::test::TempProgramFolder* folder = nullptr;
  static std::string name;
  if (folder) return name;
  folder = new pelo::test::TempProgramFolder();
  name = folder->dir() + "big.nc";
  std::ofstream out(name, std::ios::binary);
  std::size_t written = 0;
  char line[96];
  for (int n = 1; written < kFileBytes; ++n) {
    const int len = std::snprintf(line, sizeof line, "N%d G01 X%.3f Y%.3f Z%.3f F1200\r\n", n * 10,
                                  (n % 4000) * 0.025, (n % 3000) * 0.033, -(n % 50) * 0.01);
    out.write(line, len);
    written += static_cast<std::size_t>(len);
  }
  return name;
}

void BM_ReferenceGetlineInto20MBOfLines(benchmark::State& state) {
  const std::string& name = NcProgramFile();
  for (auto _ : state) {
    std::ifstream in(name, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_ReferenceGetlineInto20MBOfLines)->Unit(benchmark::kMillisecond);

void BM_EditorOpens20MBNcProgram(benchmark::State& state) {
  const std::string& name = NcProgramFile();
  for (auto _ : state) {
    pelo::FormTextEdit edit;
    benchmark::DoNotOptimize(edit.LoadFromFile(name));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_EditorOpens20MBNcProgram)->Unit(benchmark::kMillisecond);

// One iteration: a page down (or a jump far into the file) and the page
// drawn, as the editor does on every key.
void BM_EditorScrollsAndDrawsAPage(benchmark::State& state) {
  pelo::test::HeadlessScreen screen(1024, 768);
  pelo::FormTextEdit edit;
  edit.SetBounds(0, 0, 1000, 700);
  edit.LoadFromFile(NcProgramFile());
  const int lines = static_cast<int>(edit.Lines.size());
  const bool jump = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    if (jump) {
      edit.TopLine = static_cast<int>((static_cast<long long>(step) * 7919 * 997) % lines);
      edit.LeftCol = step % 3 == 0 ? 10 : 0;
    } else {
      edit.KeyExtended(81);  // page down
      if (edit.TopLine + edit.VisibleLines() >= lines) edit.TopLine = 0;
    }
    ++step;
    edit.Paint(*pelo::DrawDC, edit.ScreenRect());
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_EditorScrollsAndDrawsAPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
