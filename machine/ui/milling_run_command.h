#pragma once
// The run commands of the machine set-up screen: the checks of a job
// against the machine, the choice of the start and the run itself, and the
// store of the machine record after a real run.
namespace pelo {

struct ParMachine;
struct MachineJob;

// Mode 1 runs the whole job on the machine, 2 resumes it from a chosen
// start, 3 shows the whole job as a 3D preview, 4 the preview from a chosen
// start, 5 is the manual tool change.
void RunMachineJob(ParMachine& machine, MachineJob& job, int mode);

}  // namespace pelo
