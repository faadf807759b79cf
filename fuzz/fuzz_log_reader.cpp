/*
 * Passes each input to the Nill-Ritz log reader as a file, with a freshly emptied layer file as
 * target, in a scratch folder made on the first call.
 */
#include <cstdint>

#include "formats/nill_ritz_log.h"
#include "formats/nill_ritz_log_state.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    if (!pelo::fuzz::EnterFuzzFolderWithSettings()) return false;
    pelo::NillRitzUnknownPauseMs = 0;
    return true;
  }();
  if (!ready || !pelo::fuzz::WriteFuzzInput("in.log", data, size)) return 0;
  pelo::fuzz::CreateEmptyFile("LAYER.TMP");
  pelo::ReadNillRitzLog("in.log", "LAYER.TMP");
  return 0;
}
