/*
 * Feeds each input to the APT reader as IN.APT inside a temporary folder that is made and entered
 * once per process.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/apt_cl_import.h"
#include "platform/settings_image.h"

// The APT CL-data import, appended to an empty target path file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    const bool ok = mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
    pelo::ParImageAllocate();
    return ok;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("IN.APT", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // Opening for writing empties the file, so points appended for one input do not pile up under
  // the next.
  f = std::fopen("TARGET.TMP", "wb");
  if (f) std::fclose(f);
  pelo::ReadAptFile("IN.APT", "TARGET.TMP");
  return 0;
}
