/*
 * Writes each input under three names, then runs the SLD reader twice and the vector loader twice
 * on these files, in a temporary folder entered once per process.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/settings_image.h"
#include "vector/sld_file.h"
#include "vector/vector_loader.h"

// The drawing reader (new drawing and insert) and the vector loader on the
// same input file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    const bool ok = mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
    pelo::ParImageAllocate();
    return ok;
  }();
  if (!inFolder) return 0;
  using namespace pelo;
  for (const char* name : {"IN.SLD", "IN.LG1", "IN.H2R"}) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ReadSldFile("IN.SLD", 0);
  ReadSldFile("IN.SLD", 1);
  LoadVectorFile("IN.LG1", kLoadNewDrawing | kLoadNoClosingMessage);
  LoadVectorFile("IN.H2R", kLoadNoClosingMessage);
  // These globals outlive the call, so they are set back to fixed values; otherwise what one input
  // left behind could change how the next one runs.
  PenMaxIndex = 15;
  CurrentLayer = 0;
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
