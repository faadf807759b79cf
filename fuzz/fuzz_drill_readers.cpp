#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/drill_import.h"
#include "platform/layer_files.h"

// The same bytes through the Excellon reader (into a path file) and the NC
// drill reader (into the layer files of the folder).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.ncd", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (std::FILE* t = std::fopen("VekAR2.TMP", "wb")) std::fclose(t);
  pelo::ReadExcellonDrill("in.ncd", "VekAR2.TMP");
  pelo::ReadNcDrill("in.ncd");
  // The layer files start empty for every input, so that they stay small.
  for (int layer = 0; layer <= pelo::PenMaxIndex; ++layer)
    std::remove(pelo::LayerFileName(layer).c_str());
  return 0;
}
