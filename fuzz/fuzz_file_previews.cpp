#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/device_context.h"
#include "host/framebuffer.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "relief/ui/file_previews.h"

// Every preview drawer on the same input, headless: the file dialog's form
// onto its own paint box and the library browser's framed form onto the
// drawing context.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    return mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
  }();
  if (!inFolder) return 0;
  using namespace pelo;
  static Framebuffer frame(180, 124, 0);
  static DeviceContext dc(&frame);
  for (const char* name :
       {"f.RLF", "f.LG1", "f.HRL", "f.HRS", "f.PCX", "f.SLD", "f.H2R", "f.PRO", "f.STL", "f.HRP"}) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    FilePreviewCallback(dc, FormRect{0, 0, 173, 129}, name);
    DeviceContext* saved = DrawDC;
    DrawDC = &dc;
    DrawFramedPreview(name, PreviewBox{0, 0, 179, 123});
    DrawDC = saved;
    std::remove(name);
  }
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
