#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "formats/baublys_formats.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

// The same bytes read as a QZ3 file and as a DIG file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
    pelo::ParImageAllocate();
    pelo::ParDefaults();
    return true;
  }();
  if (!ready) return 0;
  std::FILE* f = std::fopen("in.bin", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (std::FILE* t = std::fopen("LAYER.TMP", "wb")) std::fclose(t);
  pelo::ReadBaublysQz3("in.bin", "LAYER.TMP");
  if (std::FILE* t = std::fopen("LAYER.TMP", "wb")) std::fclose(t);
  pelo::ReadBaublysDig("in.bin", "LAYER.TMP");
  return 0;
}
