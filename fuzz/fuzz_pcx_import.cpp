/*
 * Writes the input bytes to a file and runs the PCX import on it, then clears the global error
 * states for the next call.
 */
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/error_state.h"
#include "relief/ui/picture_import.h"

// A PCX picture imported as a relief file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = pelo::fuzz::EnterFuzzFolderWithSettings();
  if (!ready || !pelo::fuzz::WriteFuzzInput("IN.PCX", data, size)) return 0;
  pelo::ImportPcxPicture("IN.PCX", "OUT.TMR");
  pelo::ErrorState = 0;
  pelo::OperationState = 0;
  return 0;
}
