#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/wmf_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.WMF", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // An empty target each time, so that it does not grow over the run.
  if (std::FILE* t = std::fopen("target.TMP", "wb")) std::fclose(t);
  pelo::ReadWmfFile("in.WMF", "target.TMP");
  return 0;
}
