#pragma once
// Choosing where a run of a machine job begins: moving the start record
// along the path by records, contours or a distance, picking the nearest
// path record to a point, starting after a path length, and one tool object
// milled alone. Everything works on the start fields of the MachineJob.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

struct MachineJob;

inline constexpr std::int32_t kJobNoEndRecord = 0x7FFFFFFF;

// How the start-point dialog moves the start record.
enum class JobStartStep : std::uint8_t {
  RecordBack,
  RecordForward,
  ContourBack,
  ContourForward,
  DistanceBack,
  DistanceForward,
};

// Reads up to count records from index first on; false when the file cannot
// be opened or read. Fewer records near the end of the file.
bool ReadPathWindow(const std::string& name, std::int32_t first, std::int32_t count,
                    std::vector<PathRecord>& out);

// The index of the first path record of tool block `tool` (1-based): the
// record after its twelve header records.
std::int32_t ToolFirstPathRecord(const MachineJob& job, int tool);

// 1 + the item's depth steps 1 to 4 that lie below the block's maximum
// depth.
int CountDepthPasses(const MachineJob& job, int tool);

// The stored start fields become the start fields; no end record.
void RestoreJobStartFields(MachineJob& job);

// Moves the start record; true when it moved. The distance is in mm.
bool StepJobStart(MachineJob& job, JobStartStep step, double distance);

// The contour of the start tool in which the start record lies.
void CountContoursToStart(MachineJob& job);

// The start at the path record of the start tool nearest to (x, y): the
// record itself, or in contour mode the move that begins its contour.
void FindNearestPathRecord(MachineJob& job, float x, float y, bool contourMode);

// The start at the first draw record at which the path length from the
// start of the file reaches `length` (the last draw record when the file
// is shorter); the start tool becomes the block that holds it.
void StartFromPathLength(MachineJob& job, double length);

// One tool object of the job milled alone: start tool index + 1 from its
// first path record to the last record before the next block's header.
void StartAtToolObject(MachineJob& job, int index);

}  // namespace pelo
