#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/mastercam_nci.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.NCI", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // The first byte picks the mode, so both halves of the reader are reached.
  const int mode = size > 0 && (data[0] & 1) ? pelo::kNciImport2D : pelo::kNciImport3D;
  pelo::ReadNciFile("in.NCI", "VekAR2.TMP", mode);
  return 0;
}
