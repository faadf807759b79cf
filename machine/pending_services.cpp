/*
 * Sets a job's start fields back to the beginning of its path, taking the start record from a
 * search of the path file.
 */
#include "machine/job_start.h"
#include "machine/job_table_stand_ins.h"
#include "machine/machine_job.h"

namespace pelo {

void BuildMachinePathTable(MachineJob&, bool, float) {}

// Gives the one-based number of the first kPathTool157 record: found at index 13, it returns 14. A
// failed read and a window without such a record both give 12.
std::int32_t FindFirstToolEnd(const MachineJob& job) {
  std::vector<PathRecord> r;
  if (!ReadPathWindow(job.PathFileName, 0, 5000, r)) return 12;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].type == kPathTool157) return static_cast<std::int32_t>(i) + 1;
  return 12;
}

void ResetJobStart(MachineJob& job) {
  job.StartTool = 1;
  job.StartDepthPass = 1;
  job.StartContour = 1;
  job.StartRecord = FindFirstToolEnd(job);
  job.EndRecord = kJobNoEndRecord;
  job.StartCopyColumn = 1;
  job.StartCopyRow = 1;
  job.StoredStartTool = 1;
  job.StoredStartDepthPass = 1;
  job.StoredStartContour = 1;
  job.StoredStartCopyColumn = 1;
  job.StoredStartCopyRow = 1;
  job.StoredStartRecord = 12;
}

}  // namespace pelo
