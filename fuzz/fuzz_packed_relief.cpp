#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/error_state.h"
#include "relief/lang_relief.h"
#include "relief/packed_relief.h"

// The packed relief reader and the LANG import on the same input file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    return mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("IN.HRP", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  using namespace pelo;
  // A header may name a relief of 65535 x 65535 cells, which the reader
  // fills as cells without height; only small ones are worth the disk here.
  ReliefHeader header;
  if (ReadPackedReliefHeader("IN.HRP", header) &&
      static_cast<std::uint64_t>(header.rows) * header.columns <= (1u << 20))
    ReadPackedRelief("IN.HRP", "OUT.HRL");
  ImportLangRelief("IN.HRP", "LANG.HRL");
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
