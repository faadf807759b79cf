#include <cstdint>

#include "formats/baublys_formats.h"
#include "fuzz/fuzz_input.h"

// The same bytes read as a QZ3 file and as a DIG file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = pelo::fuzz::EnterFuzzFolderWithSettings();
  if (!ready || !pelo::fuzz::WriteFuzzInput("in.bin", data, size)) return 0;
  pelo::fuzz::CreateEmptyFile("LAYER.TMP");
  pelo::ReadBaublysQz3("in.bin", "LAYER.TMP");
  pelo::fuzz::CreateEmptyFile("LAYER.TMP");
  pelo::ReadBaublysDig("in.bin", "LAYER.TMP");
  return 0;
}
