#pragma once
// Building the machine job from its path file: one entry per tool block
// with the tool's data from the block's header records, its contour count,
// its largest depth and its path length; the job's extent; and the start
// point of the next run. A file without any tool can be given one, whose
// header is then written in front of the file.
#include <cstdint>
#include <string>

#include "machine/machine_job.h"
#include "platform/tool_record.h"

namespace pelo {

// The job's tables hold this many tool blocks.
inline constexpr int kJobToolBlocks = 200;

// Status values of a job besides 0 (valid), -2 (no drawn point) and -3 (no
// tool): the file holds more tool blocks than the tables do.
inline constexpr std::int16_t kJobTooManyTools = -4;

// Scans job.PathFileName (set by the caller) and fills the job. With
// includeBounds the bounds records (types 1 and 5) widen the extent too. A
// zOffset above 0 becomes every tool's fly height. Status tells the
// outcome; the messages and the question of a file without tool are shown
// here.
void BuildMachinePathTable(MachineJob& job, bool includeBounds, float zOffset);

// Releases both tables.
void FreeMachinePathTable(MachineJob& job);

// The start point at the beginning of the job, the stored start with it.
void ResetJobStart(MachineJob& job);

// 1 + the index of the first tool record 157 among the first 5000 records
// of the job's path file; 12 when there is none.
std::int32_t FindFirstToolEnd(const MachineJob& job);

// Rewrites pathFile with the header block of tool (as tool 1) in front of
// its records and the block's end record after them. The new file replaces
// the old one only once it is written complete; on any failure the file
// stays as it was and false comes back.
bool PrependToolHeader(const std::string& pathFile, const ToolRecord& tool);

}  // namespace pelo
