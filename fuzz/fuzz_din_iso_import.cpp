#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/din_iso_import.h"
#include "platform/general_options.h"
#include "platform/settings_image.h"

// The DIN/ISO program import: the first byte is the options byte, the rest
// the program, read through the work files into a target path file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    const bool ok = mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
    pelo::ParImageAllocate();
    return ok;
  }();
  if (!inFolder || size == 0) return 0;
  using namespace pelo;
  auto options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  options.DinIsoImportFlags = data[0];
  ParPutRecord(kParGeneralSection, options);
  std::FILE* f = std::fopen("IN.NC", "wb");
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  f = std::fopen("TARGET.TMP", "wb");
  if (f) std::fclose(f);
  ReadDinIsoProgram("IN.NC", "TARGET.TMP");
  return 0;
}
