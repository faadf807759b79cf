/*
 * Hands each input to the ASCII path reader as a file in a temporary folder, made and entered once
 * per process; without that folder, inputs are ignored.
 */
#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/ascii_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.txt", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  pelo::ReadAsciiPathFile("in.txt", "VekAR2.TMP");
  return 0;
}
