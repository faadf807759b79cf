#pragma once
// The milling run of a machine job: once, as repetitions or as a grid of
// copies, each copy streamed by StreamJobCopy, with the run window, the
// optional 3D preview and the report of the run's state at the end.
#include <cstdint>

namespace pelo {

struct ParMachine;
struct MachineJob;

// The Z offset value when the Z offset is on, else 0.
float GetZOffset(const ParMachine& machine);

// Runs the job from its start fields; with send off nothing reaches the
// machine and only the preview is drawn. Writes the last machine position
// into the machine record (also for a preview) and reports MachineJobState.
void DriveMachineJob(MachineJob& job, bool send, ParMachine& machine);

// How often the machine tool number changes over the job's tool blocks from
// the start tool up to the end record, counted from tool number 0.
int CountJobMachineTools(const MachineJob& job);

}  // namespace pelo
