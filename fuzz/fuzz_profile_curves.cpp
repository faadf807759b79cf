#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/error_state.h"
#include "reliefmill/milling_simulation.h"

// The same bytes as a cutter profile of 13-byte and of 9-byte records,
// sampled as the milling simulation samples it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = pelo::fuzz::EnterFuzzFolderWithSettings();
  using namespace pelo;
  for (const char* name : {"IN.LG1", "IN.PLI"}) {
    if (!ready || !fuzz::WriteFuzzInput(name, data, size)) return 0;
    static ToolProfileTable table;
    LoadProfileCurve(name, table);
    ProfileCurveMax(table);
  }
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
