#include <cstdint>

#include "formats/hpgl_vhf_import.h"
#include "fuzz/fuzz_input.h"
#include "platform/error_state.h"

// The HP-GL import with tool comments, its two targets emptied by the
// reader itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = pelo::fuzz::EnterFuzzFolderWithSettings();
  if (!ready || !pelo::fuzz::WriteFuzzInput("IN.PLT", data, size)) return 0;
  pelo::ReadHpglVhfFile("IN.PLT", "B.TMP", "A.TMP");
  pelo::ErrorState = 0;
  return 0;
}
