#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "machine/machine_job_table.h"
#include "machine/machine_record.h"
#include "machine/module_init.h"
#include "machine/ui/machine_files_dialog.h"
#include "platform/error_state.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

// A .PAM machine file loaded as the machine files page loads it, and the
// machine job of a small tool path built with the record it left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelo;
  static const bool ready = [] {
    if (!fuzz::EnterFuzzFolder()) return false;
    InitMachineModule();
    ParImageAllocate();
    // A move and a cut below the surface.
    const PathRecord path[] = {{kPathMove, 1, 2, 0}, {kPathDraw3D, 10, 2, -0.5f}};
    return fuzz::WriteFuzzInput("PATH.TMP", reinterpret_cast<const std::uint8_t*>(path),
                                sizeof path);
  }();
  if (!ready || !fuzz::WriteFuzzInput("IN.PAM", data, size)) return 0;
  ParDefaults();
  ParMachine machine;
  ParGet(kMachineSection, &machine, sizeof machine);
  LoadMachineFile(machine, "IN.PAM");
  MachineJob job;
  job.PathFileName = "PATH.TMP";
  BuildMachinePathTable(job, false, 0.25f);
  ErrorState = 0;
  return 0;
}
