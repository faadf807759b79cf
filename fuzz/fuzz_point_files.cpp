#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/error_state.h"
#include "vector/lg1_file.h"
#include "vector/vector_loader.h"

// The same bytes as a 9-byte point file (H2R, PLI) converted into a vector
// file, and as a 13-byte LG1 file through the header test and the in-place
// conversions of the path files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = pelo::fuzz::EnterFuzzFolderWithSettings();
  if (!ready || !pelo::fuzz::WriteFuzzInput("IN.H2R", data, size)) return 0;
  using namespace pelo;
  PointFileToVectorFile("IN.H2R", "V.TMP", false);
  OperationState = 0;
  if (!fuzz::WriteFuzzInput("IN.LG1", data, size)) return 0;
  IsPathFileWithHeader("IN.LG1");
  UpdateFileHeaderRecords("IN.LG1", true);
  AddDepthToVectorFile("IN.LG1", true, 0.5f);
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
