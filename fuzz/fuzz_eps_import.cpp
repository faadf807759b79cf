#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/eps_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.EPS", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // An empty target each time, so that it does not grow over the run.
  if (std::FILE* t = std::fopen("target.TMP", "wb")) std::fclose(t);
  // The first byte picks flattened curves or Bezier records.
  pelo::ReadPostScriptPaths("in.EPS", "target.TMP", size > 0 && (data[0] & 1) ? 0 : 10);
  return 0;
}
