#pragma once
// Probe and mill: engraving onto an uneven workpiece on a LANG MCG machine.
// The job's path file is split into engraving tasks and probing profiles by
// the change-station codes of its tool blocks (9000 + n: profile n, not
// milled; 100 * n + s: a task on profile n milled with station s), the
// probe measures the surface under each task, on a grid around its paths
// or along its profile line, and the task's paths are rewritten as 3D
// paths that follow the measured surface into "VekAR10.TMP".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/digitise_settings.h"
#include "platform/path_record.h"

namespace pelo {

struct ParMachine;

inline constexpr const char* kProbeProjectionFileName = "VekAR10.TMP";
inline constexpr int kProbeMaxTasks = 100;
inline constexpr int kProbeMaxProfileRecords = 10000;
inline constexpr int kProbeMaxPoints = 10000;
inline constexpr std::int16_t kDefaultProfile = 999;
inline constexpr int kProfileCodeBase = 9000;

// Entry i holds task i and profile i; the two halves are independent.
struct ProbeAndMillTask {
  std::int16_t TaskProfile = 0;    // code div 100
  std::int32_t TaskFirst = 0;      // record index of the block's bounds record
  std::int32_t TaskLast = 0;       // record index of the block's type-9 record
  std::int16_t ProfileNumber = 0;  // code - 9000
  std::uint16_t ProfileFirst = 0;  // into ProfileRecords
  std::uint16_t ProfileEnd = 0;
};

struct ProbeAndMillTaskTable {
  std::array<ProbeAndMillTask, kProbeMaxTasks> Entries{};
  int TaskCount = 0;
  int ProfileCount = 0;
  std::vector<PathRecord> ProfileRecords;  // at most kProbeMaxProfileRecords
};

// Point i is (X[i], Y[i], Z[i]); Z is the probed depth below the first
// start height (positive downwards).
struct ProbePointList {
  int Count = 0;
  std::vector<float> X = std::vector<float>(kProbeMaxPoints);
  std::vector<float> Y = std::vector<float>(kProbeMaxPoints);
  std::vector<float> Z = std::vector<float>(kProbeMaxPoints);
  // False (and nothing stored) when the list is full.
  bool append(float x, float y, float z = 0) {
    if (Count >= kProbeMaxPoints) return false;
    X[Count] = x;
    Y[Count] = y;
    Z[Count] = z;
    ++Count;
    return true;
  }
  void clear();
};

// Splits pathName into tasks and profiles and copies it to its ".BAK" name
// with each task's real change station; false when the file cannot be
// read or the copy written.
bool ProbeAndMillSplitTasks(const std::string& pathName, const std::string& bakName,
                            ProbeAndMillTaskTable& table);
// The profile a task is probed along: its own number, else the last
// profile 999; -1 for a grid task.
int ProbeTaskProfile(const ProbeAndMillTaskTable& table, int task);
// Probes every task of the table from input (the ".BAK" copy) and writes
// the projected paths into "VekAR10.TMP"; minHeight is the lowest probed
// height of the last profile task.
void ProbeAndMillRunTasks(const std::string& input, ProbeAndMillTaskTable& table,
                          ParMachine& machine, float& minHeight);
// The whole cycle: on return pathName names the file to mill.
void ProbeAndProject(std::string& pathName, ParMachine& machine, float& minHeight);

// Probes every point of the list on a LANG MCG machine; the start height
// follows the surface between the settings' travels, and a travel no
// surface can give stops the run as an interface error.
void ProbePointListRun(const ParMachine& machine, ParDigitise& settings, ProbePointList& points);

// Records first..last (inclusive) of a path file; fewer when it ends.
std::vector<PathRecord> ReadPathRange(const std::string& name, std::int32_t first,
                                      std::int32_t last);

}  // namespace pelo
