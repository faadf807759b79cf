#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/cadd_mcr.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
    // The settings image with an arc factor, so that circles and arcs are
    // written as polylines.
    pelo::ParImageAllocate();
    pelo::ParDefaults();
    auto view = pelo::ParGetRecord<pelo::ParViewSettings>(pelo::kParViewSection);
    view.ArcSmoothness = 26;
    pelo::ParPutRecord(pelo::kParViewSection, view);
    return true;
  }();
  if (!ready) return 0;
  std::FILE* f = std::fopen("in.mcr", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (std::FILE* t = std::fopen("VekAR2.TMP", "wb")) std::fclose(t);
  pelo::ReadCaddMcr("in.mcr", "VekAR2.TMP");
  return 0;
}
