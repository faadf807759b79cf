#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "formats/nill_ritz_log.h"
#include "formats/nill_ritz_log_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
    pelo::ParImageAllocate();
    pelo::ParDefaults();
    pelo::NillRitzUnknownPauseMs = 0;
    return true;
  }();
  if (!ready) return 0;
  std::FILE* f = std::fopen("in.log", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (std::FILE* t = std::fopen("LAYER.TMP", "wb")) std::fclose(t);
  pelo::ReadNillRitzLog("in.log", "LAYER.TMP");
  return 0;
}
