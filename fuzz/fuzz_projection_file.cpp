#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "machine/machine_job.h"
#include "machine/projection_file.h"
#include "platform/error_state.h"

// The projection file as the probe-and-mill menu loads it, renews its
// header and writes it as a drawing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = pelo::fuzz::EnterFuzzFolderWithSettings();
  using namespace pelo;
  if (!ready || !fuzz::WriteFuzzInput(kProjectionFileName, data, size)) return 0;
  MachineJob job;
  job.PathFileName = "VekAR1.TMP";
  float offset = 0;
  ProjectionLoad(job, offset);
  std::string header;
  ProjectionReadHeader(header);
  ProjectionDisplayText(header, true);
  ProjectionWriteDrawing("OUT.SLD", ProjectionDisplayText(header));
  ProjectionSetOffset(1.5f);
  ErrorState = 0;
  return 0;
}
