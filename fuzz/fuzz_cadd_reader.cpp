#include <cstdint>

#include "formats/cadd_mcr.h"
#include "fuzz/fuzz_input.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    // The settings image with an arc factor, so that circles and arcs are
    // written as polylines.
    if (!pelo::fuzz::EnterFuzzFolderWithSettings()) return false;
    auto view = pelo::ParGetRecord<pelo::ParViewSettings>(pelo::kParViewSection);
    view.ArcSmoothness = 26;
    pelo::ParPutRecord(pelo::kParViewSection, view);
    return true;
  }();
  if (!ready || !pelo::fuzz::WriteFuzzInput("in.mcr", data, size)) return 0;
  pelo::fuzz::CreateEmptyFile("VekAR2.TMP");
  pelo::ReadCaddMcr("in.mcr", "VekAR2.TMP");
  return 0;
}
