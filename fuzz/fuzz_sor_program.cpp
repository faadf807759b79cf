#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/sor_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.SOR", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // The preview's limits keep each input short; the caps themselves are
  // the same code as the import's.
  std::string text;
  std::int16_t error = 0;
  pelo::ImportSorFile("in.SOR", "VekAR2.TMP", text, error, pelo::kSorUnknownChars,
                      pelo::SorPreviewLimits());
  return 0;
}
