#pragma once
// The job builder's routines that the milling run calls, until the job
// builder of the set-up screen provides them.
#include <cstdint>

namespace pelo {

struct MachineJob;

// Scans the job's path file into its tables; until the builder exists the
// tables stay as the set-up screen built them.
void BuildMachinePathTable(MachineJob& job, bool includeBoundsRecords, float zOffset);
// Puts the start point at the beginning of the job.
void ResetJobStart(MachineJob& job);
// 1 + the index of the first tool record (type 157) among the first 5000
// records of the path file, or 12 when there is none.
std::int32_t FindFirstToolEnd(const MachineJob& job);

}  // namespace pelo
