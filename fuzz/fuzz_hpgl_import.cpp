#include <cstdint>

#include "formats/hpgl_import.h"
#include "fuzz/fuzz_input.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"

// The plotter file import into a target and, after pen selections, into the
// layer files; every file is emptied first so that none grows from run to
// run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    if (!pelo::fuzz::EnterFuzzFolderWithSettings()) return false;
    pelo::PenMaxIndex = 15;
    return true;
  }();
  if (!ready || !pelo::fuzz::WriteFuzzInput("IN.PLT", data, size)) return 0;
  using namespace pelo;
  fuzz::CreateEmptyFile("TARGET.TMP");
  for (int layer = 0; layer <= PenMaxIndex; ++layer)
    fuzz::CreateEmptyFile(LayerFileName(layer).c_str());
  ReadHpglFile("TARGET.TMP", "IN.PLT");
  ErrorState = 0;
  return 0;
}
