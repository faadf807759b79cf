/*
 * Stores the input as one relief file and runs the loaders, filters and geometry operations over
 * it by name. The operations share one output file, so each result replaces or follows the last
 * and none is examined; the run only shows whether the code gets through the input.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/error_state.h"
#include "relief/relief_filters.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_grid.h"
#include "relief/relief_reduce.h"
#include "relief/relief_work_files.h"

// Every reader of relief files on the same input file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    return mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("RELAR0.TMR", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  // The file must be closed here, since buffered bytes would otherwise be missing when the readers
  // open it by name.
  std::fclose(f);
  using namespace pelo;
  ReliefRaster raster;
  LoadReliefRaster("RELAR0.TMR", raster);
  ReliefGrid grid;
  ReliefGridLoad("RELAR0.TMR", grid);
  ReliefMirrorOrInvertFile("RELAR0.TMR", "OUT.TMR", kReliefInvertMirrorX);
  ReliefRotateFile("RELAR0.TMR", "OUT.TMR", true);
  ReliefSmoothFile("RELAR0.TMR", "OUT.TMR", 7);
  std::int32_t count = 0;
  ReliefRemoveSpikes("RELAR0.TMR", "OUT.TMR", count, 0.01f);
  ReliefMedianFilter("RELAR0.TMR", "OUT.TMR", count);
  ReliefBallFilter("RELAR0.TMR", "OUT.TMR", 1.0f);
  ReliefReduceFile("RELAR0.TMR", "OUT.TMR", 0.5f);
  ReliefPadBorder("RELAR0.TMR", "OUT.TMR", 'J', 0.0f, 0.0f);  // one cell each side
  ReliefZClampCopy("RELAR0.TMR", "OUT.TMR", 0, 100, true);
  ReliefGrid work;
  int counter = 0;
  // The commit takes the grid and counter that were passed to the allocation, so this order
  // matters.
  ReliefGridAlloc(work, counter);
  ReliefGridCommit(work, counter, 0);
  ReliefRecountMinMax("RELAR0.TMR");
  ValidateWorkRelief();
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
