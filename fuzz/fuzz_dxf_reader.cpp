#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/dxf_reader.h"

// Every input is a DXF file; the reader must end on each of them without a
// crash, a leak or a hang, whatever its result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.dxf", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::uint8_t flags, result;
  pelo::ParseDxf("in.dxf", "VekAR3.TMP", "VekAR2.TMP", "Linetype.TMP", flags, result);
  return 0;
}
